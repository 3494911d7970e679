#pragma once

#include <string>
#include <string_view>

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

}  // namespace gomoku::texts
