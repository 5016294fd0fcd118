// The sound of a field that refuses a key or a paste. Each executable links
// one definition: the program that ships the desktop's own (desktop_beep.cpp,
// the library trumbel_desktop_beep), the tests one that counts the beeps
// instead, so nothing of the tests' is in the program.
#pragma once

namespace trumbel {

void SoundBeep();

} // namespace trumbel
