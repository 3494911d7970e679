#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/board.h"

// Every text the player sees, in UTF-8; each front-end converts them once for its toolkit.
namespace gomoku::texts {

inline constexpr std::string_view ApplicationTitle = "五子棋";
// What the game is, in a line, where a listing shows it.
inline constexpr std::string_view Summary = "与电脑下五子棋";
inline constexpr std::string_view PlayerWins = "您获胜了。";
inline constexpr std::string_view ComputerWins = "计算机获胜了。";

// The message that announces a five of `winner`.
constexpr std::string_view WinnerMessage(CellValue winner) {
  return winner == CellPlayer ? PlayerWins : ComputerWins;
}

inline constexpr std::string_view MenuInit = "初始化";
inline constexpr std::string_view MenuPlayerFirst = "人对电脑";
inline constexpr std::string_view MenuComputerFirst = "电脑对人";
inline constexpr std::string_view MenuDemo = "自动演示";
inline constexpr std::string_view MenuAbout = "关于...";
inline constexpr std::string_view MenuAboutGame = "关于五子棋游戏";
inline constexpr std::string_view MenuVisit = "访问direra";

inline constexpr std::string_view AboutCaption = "提示";

// Three lines: the name and a blank, the version, the contact address. Joined by line feeds,
// which every toolkit breaks on (a bare carriage return does not break a line everywhere).
std::string AboutText();

// The web directory's start page: the configured site, its root and the directory's query.
std::string WebLinkAddress();

// What a screen reader says of the board. None of it is drawn: the picture stays as it is.
inline constexpr std::string_view BoardName = "棋盘";
inline constexpr std::string_view EmptyCellState = "空";
inline constexpr std::string_view BlackStoneState = "黑子";
inline constexpr std::string_view WhiteStoneState = "白子";
// What a screen reader's activation of a cell does.
inline constexpr std::string_view PlayActionName = "落子";

// A cell as players write it: column letter A-T from the left, row 1-20 from the top ("K11").
std::string CellName(Cell c);
// The cell and what stands on it: "K11 空", "K11 黑子", "K11 白子".
std::string CellLabel(Cell c, CellValue v);
// Said after the computer's stone: "电脑下在 M11".
std::string ComputerMovedText(Cell c);
// One move's sentence, each part after the one before it: "K11 黑子，电脑下在 M11", or with
// the five it made, "K11 黑子，黑子五连：…".
std::string MoveText(std::initializer_list<std::string> parts);

// A line of stones one move from five, or one move from a four that cannot be stopped at both
// ends. Said after the stone that makes it, as a sighted player sees it at a glance: facts
// about the board, never advice.
enum class Threat : std::uint8_t {
  OpenFour,   // "活四": two empty cells each make five
  Four,       // "冲四": one empty cell makes five
  OpenThree,  // "活三": one more stone makes an open four
};
// The shapes one stone made, strongest first: "冲四", "冲四、活三", two of a kind "双活三";
// empty for none.
std::string ThreatsText(const std::vector<Threat>& threats);
// A stone and what it made, "M11 冲四"; the shapes are left out where there are none.
std::string WithThreats(const std::string& said, const std::vector<Threat>& threats);

// Why Enter or a press played nothing, where a sighted player sees why at once.
std::string CellTakenText(Cell c, CellValue v);  // "K11 已有黑子"
inline constexpr std::string_view GameOverText = "本局已结束，新局请用“初始化”菜单";

// Said as a new game starts: who moves and where the cursor is.
// "新局，您先下。光标 K11 空"; the computer's first stone: "新局，电脑先下在 M11。光标 K11 空".
std::string NewGameText(std::optional<Cell> computersFirst, const std::string& cursorLabel);
// Said when a demonstration ends: "自动演示结束，共 37 子。白子五连：…"; on a full board
// without a five, "自动演示结束，共 400 子，无人五连".
std::string DemoEndText(std::int32_t stones, const std::string& five);

// Typing a cell's name that is not on the board.
inline constexpr std::string_view ColumnFirst = "先输入列字母 A–T";
std::string NoSuchColumn(char letter);            // "没有 U 列"
std::string NoSuchCell(const std::string& name);  // "没有 K21"

// Reading the board through the cursor. A line names only its stones, in order, each with
// its cell: "第11行：H11 黑子，K11 黑子，M11 白子"; without a stone, "第11行：无子". Rows are
// named by their number, columns by their letter, diagonals by the cells at their two ends.
std::string RowName(std::int32_t y);           // "第11行"
std::string ColumnName(std::int32_t x);        // "K列"
std::string DiagonalName(Cell from, Cell to);  // "斜线 A1–T20"
std::string LineText(const std::string& name,
                     const std::vector<std::pair<Cell, CellValue>>& stones);
// "最后：黑子 K11，白子 M11"; a side that has not played: "黑子 无".
std::string LastStonesText(std::optional<Cell> black, std::optional<Cell> white);
// "黑子 5 个，白子 4 个".
std::string CountsText(std::int32_t black, std::int32_t white);

// Said when a five is made, its five cells in order: "黑子五连：K11 L11 M11 N11 O11".
std::string FiveText(CellValue winner, const std::array<Cell, 5>& five);

}  // namespace gomoku::texts
