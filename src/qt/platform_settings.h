#pragma once

namespace gomoku {

// On Wayland, Qt 6.4 takes a window whose frame callback is over 100 ms late for not
// exposed, and while it is so, Qt acknowledges a maximised or full-screen configure without
// declaring the window's new geometry; its next frame then carries the old one, and a strict
// compositor (weston) ends the program with a protocol error. A compositor busy for a moment
// while the five blinks is enough. With the timeout off the window stays exposed and every
// acknowledged size is declared; the price is that the blink still draws while minimised.
// A value the user set is theirs and stays. Call before the QApplication exists.
void SetWaylandFrameTimeout();

}  // namespace gomoku
