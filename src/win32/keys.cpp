#include "win32/keys.h"

namespace gomoku {

namespace {

bool Down(int key) { return GetKeyState(key) < 0; }

KeyName NameOf(WPARAM key) {
  switch (key) {
    case VK_LEFT: return KeyName::Left;
    case VK_RIGHT: return KeyName::Right;
    case VK_UP: return KeyName::Up;
    case VK_DOWN: return KeyName::Down;
    case VK_HOME: return KeyName::Home;
    case VK_END: return KeyName::End;
    case VK_RETURN: return KeyName::Enter;  // the keypad's too, with the extended flag
    case VK_SPACE: return KeyName::Space;
    case VK_BACK: return KeyName::Backspace;
    case VK_ESCAPE: return KeyName::Escape;
    default: return KeyName::Other;
  }
}

}  // namespace

KeyEvent KeyEventFor(WPARAM key, LPARAM flags) {
  KeyEvent event;
  event.Name = NameOf(key);
  // The letter and digit keys' codes are their capitals' and digits' own; below 0x80 the
  // other codes are not characters (VK_NUMPAD1 is 'a').
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    TypedCharacter(event, static_cast<char>(key));
  } else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
    TypedCharacter(event, static_cast<char>('0' + (key - VK_NUMPAD0)));
  }
  event.Ctrl = Down(VK_CONTROL);
  event.Shift = Down(VK_SHIFT);
  event.Alt = Down(VK_MENU);
  event.Meta = Down(VK_LWIN) || Down(VK_RWIN);
  event.Repeat = (flags & (LPARAM{1} << 30)) != 0;
  event.TimeMs = MessageTimeMs(static_cast<DWORD>(GetMessageTime()), GetTickCount64());
  return event;
}

double MessageTimeMs(DWORD messageTime, ULONGLONG now) {
  // Counted back by the message's age, short and right across a wrap; signed, so that a
  // stamp a little ahead of the tick is not taken for one 49.7 days old.
  const auto age = static_cast<LONG>(static_cast<DWORD>(now) - messageTime);
  return static_cast<double>(now) - age;
}

}  // namespace gomoku
