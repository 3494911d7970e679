#pragma once

class QWidget;

namespace gomoku {

// Keep a top-level window at the size its contents give it, whatever the compositor or window
// manager asks for. Call once the window's contents are in place.

// For a window whose layout gives its size (the game's window): sets the layout up as well.
void KeepLayoutSize(QWidget& window);

// For a window that fixes its own size whenever its contents change (a message box does).
void KeepOwnSize(QWidget& window);

}  // namespace gomoku
