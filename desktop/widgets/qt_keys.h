// Qt's key events in the session's words: which key, with which
// modifiers, typing what. The session decides what the key does.
#pragma once

#include <QKeyEvent>

#include "form/session/key_input.h"

namespace trumbel {

KeyInput KeyInputFrom(const QKeyEvent& event);

} // namespace trumbel
