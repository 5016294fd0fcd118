// Qt's key and mouse events in the session's words: which key, with which
// modifiers, typing what; which button. The session decides what they do.
#pragma once

#include <QKeyEvent>

#include <optional>

#include "form/session/key_input.h"
#include "form/session/window_session.h"

namespace trumbel {

KeyInput KeyInputFrom(const QKeyEvent& event);

// None for the buttons the window gives no meaning.
std::optional<PointerButton> ButtonOf(Qt::MouseButton button);

} // namespace trumbel
