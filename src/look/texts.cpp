#include "look/texts.h"

#include "look/build_settings.h"

namespace gomoku::texts {

std::string AboutText() {
  return std::string("五子棋游戏 \n版本 ") + GOMOKU_VERSION + "\ne-mail:" + GOMOKU_CONTACT_EMAIL;
}

std::string WebLinkAddress() { return std::string(GOMOKU_WEB_SITE) + "/?a=zudade"; }

std::string CellName(Cell c) { return static_cast<char>('A' + c.X) + std::to_string(c.Y + 1); }

namespace {

std::string_view StateOf(CellValue v) {
  switch (v) {
    case CellPlayer: return BlackStoneState;
    case CellComputer: return WhiteStoneState;
    default: return EmptyCellState;
  }
}

}  // namespace

std::string CellLabel(Cell c, CellValue v) { return CellName(c) + " " + std::string(StateOf(v)); }

std::string ComputerMovedText(Cell c) { return "电脑下在 " + CellName(c); }

std::string FiveText(CellValue winner, const std::array<Cell, 5>& five) {
  std::string text = std::string(StateOf(winner)) + "五连：";
  for (const Cell& c : five) text += CellName(c) + (&c == &five.back() ? "" : " ");
  return text;
}

}  // namespace gomoku::texts
