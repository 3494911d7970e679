#pragma once

#include <QString>

// Every text the player sees.
namespace gomoku::texts {

inline QString ApplicationTitle() { return QStringLiteral("五子棋"); }
inline QString PlayerWins() { return QStringLiteral("您获胜了。"); }
inline QString ComputerWins() { return QStringLiteral("计算机获胜了。"); }

inline QString MenuInit() { return QStringLiteral("初始化"); }
inline QString MenuPlayerFirst() { return QStringLiteral("人对电脑"); }
inline QString MenuComputerFirst() { return QStringLiteral("电脑对人"); }
inline QString MenuDemo() { return QStringLiteral("自动演示"); }
inline QString MenuAbout() { return QStringLiteral("关于..."); }
inline QString MenuAboutGame() { return QStringLiteral("关于五子棋游戏"); }
inline QString MenuVisit() { return QStringLiteral("访问direra"); }

inline QString AboutCaption() { return QStringLiteral("提示"); }

}  // namespace gomoku::texts
