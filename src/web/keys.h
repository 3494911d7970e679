#pragma once

#include <string_view>

#include "flow/board_access.h"

namespace gomoku {

// A DOM KeyboardEvent's facts as the flow's neutral key. The browser already gives the
// keypad's digits and Enter as the main keys' names ("4", "Enter").
KeyEvent DomKeyEvent(std::string_view key, bool ctrl, bool shift, bool alt, bool meta, bool repeat,
                     double timeMs);

}  // namespace gomoku
