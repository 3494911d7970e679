#pragma once

#include "flow/board_access.h"

class QKeyEvent;

namespace gomoku {

// A Qt key press as the board's key table names it. The keypad's keys count as the main
// keys they stand for.
KeyEvent NeutralKey(const QKeyEvent& event);

}  // namespace gomoku
