/*
 * Translates Qt key presses and mouse buttons into the session's own types and keeps no state. A
 * key is named from its code first; the text it types is looked at afterwards, and only matters
 * for a key the code left unnamed.
 */
#include "desktop/widgets/qt_keys.h"

namespace trumbel {

namespace {

KeyName NameOf(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyName::Enter;
    case Qt::Key_Escape:
        return KeyName::Escape;
    case Qt::Key_Backspace:
        return KeyName::Backspace;
    case Qt::Key_Delete:
        return KeyName::Delete;
    case Qt::Key_Insert:
        return KeyName::Insert;
    case Qt::Key_Tab:
        return KeyName::Tab;
    case Qt::Key_Backtab:
        return KeyName::Backtab;
    case Qt::Key_Left:
        return KeyName::Left;
    case Qt::Key_Right:
        return KeyName::Right;
    case Qt::Key_Up:
        return KeyName::Up;
    case Qt::Key_Down:
        return KeyName::Down;
    case Qt::Key_Home:
        return KeyName::Home;
    case Qt::Key_End:
        return KeyName::End;
    case Qt::Key_Space:
        return KeyName::Space;
    case Qt::Key_F2:
        return KeyName::F2;
    case Qt::Key_F14:
        return KeyName::F14;
    case Qt::Key_F16:
        return KeyName::F16;
    case Qt::Key_F18:
        return KeyName::F18;
    case Qt::Key_F20:
        return KeyName::F20;
    default:
        break;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return KeyName::Letter;
    // Digits and punctuation end here too; KeyInputFrom tells them from silent keys by their text.
    return KeyName::Other;
}

} // namespace

KeyInput KeyInputFrom(const QKeyEvent& event) {
    KeyInput key;
    key.name = NameOf(event.key());
    // The letter is a capital whatever Shift says: Key_C is two past Key_A, so it gives 'C', while
    // the typed case stays in the text.
    if (key.name == KeyName::Letter)
        key.letter = static_cast<char>('A' + (event.key() - Qt::Key_A));
    const QByteArray text = event.text().toUtf8();
    // The length counts UTF-8 bytes, not characters: "ñ" takes two.
    key.text.assign(text.constData(), static_cast<std::size_t>(text.size()));
    // The 5 key arrives as Other with "5" and becomes Text; a key that types nothing stays Other.
    // Space and the letters keep their names although they carry text.
    if (key.name == KeyName::Other && !key.text.empty())
        key.name = KeyName::Text;
    // The keypad's keys are the same keys.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    key.modifiers = {.shift = modifiers.testFlag(Qt::ShiftModifier),
                     .control = modifiers.testFlag(Qt::ControlModifier),
                     .alt = modifiers.testFlag(Qt::AltModifier),
                     .meta = modifiers.testFlag(Qt::MetaModifier)};
    return key;
}

std::optional<PointerButton> ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return PointerButton::Left;
    case Qt::MiddleButton:
        return PointerButton::Middle;
    case Qt::RightButton:
        return PointerButton::Right;
    default:
        return std::nullopt;
    }
}

} // namespace trumbel
