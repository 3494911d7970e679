#pragma once

#include "game/board.h"

namespace gomoku {

class AnnouncementView;
class BoardView;

// The events screen readers follow, sent only while one listens.
void SendCellRenamed(BoardView& board, Cell c);
void SendCellFocused(BoardView& board, Cell c);
void SendAnnouncement(AnnouncementView& view);

}  // namespace gomoku
