/*
 * Supplies a ProgramHooks built from empty braces, setting nothing itself.
 */
#include "desktop/app/program_hooks.h"

namespace trumbel {

ProgramHooks HooksOfThisBuild() {
    return {};
}

} // namespace trumbel
