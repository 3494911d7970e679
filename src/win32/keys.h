#pragma once

#include <windows.h>

#include "flow/board_access.h"

namespace gomoku {

// A WM_KEYDOWN as the board's neutral key: its virtual key, its flags (bit 30 set when the
// key was already down: a held key's repeat) and the thread's modifier keys as they were
// for this message. Keypad keys come as the main keys they stand for.
KeyEvent KeyEventFor(WPARAM key, LPARAM flags);

// A message's time on a clock that does not wrap, `now` being GetTickCount64 as it is
// handled. GetMessageTime's milliseconds go back to 0 after 49.7 days: a name typed across
// that would take the time going back for no pause at all.
double MessageTimeMs(DWORD messageTime, ULONGLONG now);

}  // namespace gomoku
