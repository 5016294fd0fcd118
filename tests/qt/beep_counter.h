// The tests' beep (desktop/widgets/beep.h): it counts instead of sounding.
#pragma once

namespace trumbel::testing_support {

// The beeps since the last ResetBeeps.
int BeepCount();
void ResetBeeps();

} // namespace trumbel::testing_support
