/*
 * Sounds the beep as the desktop's default bell, through QApplication.
 */
#include "desktop/widgets/beep.h"

#include <QApplication>

namespace trumbel {

void SoundBeep() {
    QApplication::beep();
}

} // namespace trumbel
