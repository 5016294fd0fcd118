/*
 * Keeps the beeps in one file-local counter, which SoundBeep raises and tests reset.
 */
#include "beep_counter.h"

#include "desktop/widgets/beep.h"

namespace trumbel {

namespace {

int beeps = 0;

} // namespace

void SoundBeep() {
    ++beeps;
}

int testing_support::BeepCount() {
    return beeps;
}

void testing_support::ResetBeeps() {
    beeps = 0;
}

} // namespace trumbel
