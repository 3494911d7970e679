#include "qt/keys.h"

#include <QKeyEvent>

namespace gomoku {

namespace {

KeyName NameOf(int key) {
  switch (key) {
    case Qt::Key_Left: return KeyName::Left;
    case Qt::Key_Right: return KeyName::Right;
    case Qt::Key_Up: return KeyName::Up;
    case Qt::Key_Down: return KeyName::Down;
    case Qt::Key_Home: return KeyName::Home;
    case Qt::Key_End: return KeyName::End;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyName::Enter;
    case Qt::Key_Space: return KeyName::Space;
    case Qt::Key_Backspace: return KeyName::Backspace;
    case Qt::Key_Escape: return KeyName::Escape;
    default: return KeyName::Other;
  }
}

}  // namespace

KeyEvent NeutralKey(const QKeyEvent& event) {
  KeyEvent key;
  const int code = event.key();
  key.Name = NameOf(code);
  // Qt names a letter key by its capital (Key_A is 'A') whether Shift is down or not.
  if (code < 0x80) TypedCharacter(key, static_cast<char>(code));
  // The keypad flag only says where the key is: it is no modifier.
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  key.Ctrl = modifiers.testFlag(Qt::ControlModifier);
  key.Shift = modifiers.testFlag(Qt::ShiftModifier);
  key.Alt = modifiers.testFlag(Qt::AltModifier);
  key.Meta = modifiers.testFlag(Qt::MetaModifier);
  key.Repeat = event.isAutoRepeat();
  key.TimeMs = static_cast<double>(event.timestamp());
  return key;
}

}  // namespace gomoku
