#pragma once

#include <windows.h>

#include "flow/board_access.h"

namespace gomoku {

// A WM_KEYDOWN as the board's neutral key: its virtual key, its flags (bit 30 set when the
// key was already down: a held key's repeat) and the thread's modifier keys as they were
// for this message. Keypad keys come as the main keys they stand for.
KeyEvent KeyEventFor(WPARAM key, LPARAM flags);

}  // namespace gomoku
