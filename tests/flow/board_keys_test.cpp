// The board without a mouse: the keyboard cursor, the cells' names and what screen readers
// are told.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "flow/game_flow.h"
#include "game/check_win.h"
#include "game/game_random.h"
#include "look/texts.h"
#include "support/lines.h"
#include "support/test_support.h"

namespace gomoku {
namespace {

using testing::FakeWindow;
using testing::Line;
using testing::Put;
using testing::ScriptedRandom;

// The computer's reply always goes to one cell, so a test can name it.
struct Table : testing::FlowTable {
  explicit Table(Cell reply = {14, 14}) : FlowTable(testing::ReplyAt(reply)) {}
  void Press(BoardKey key, int times = 1) {
    for (int i = 0; i < times; ++i) flow.BoardKeyDown(key);
  }
};

struct CursorCase {
  Cell from;
  BoardKey key;
  Cell to;
};

TEST(BoardCursor, KeysMoveOneCellOrToTheRowsEndsAndStopAtTheEdges) {
  using enum BoardKey;
  const CursorCase cases[] = {
      {{10, 10}, Left, {9, 10}},    {{10, 10}, Right, {11, 10}}, {{10, 10}, Up, {10, 9}},
      {{10, 10}, Down, {10, 11}},   {{0, 5}, Left, {0, 5}},      {{19, 5}, Right, {19, 5}},
      {{5, 0}, Up, {5, 0}},         {{5, 19}, Down, {5, 19}},    {{0, 0}, Left, {0, 0}},
      {{0, 0}, Up, {0, 0}},         {{19, 19}, Right, {19, 19}}, {{19, 19}, Down, {19, 19}},
      {{7, 3}, RowStart, {0, 3}},   {{7, 3}, RowEnd, {19, 3}},   {{7, 3}, FirstCell, {0, 0}},
      {{7, 3}, LastCell, {19, 19}}, {{7, 3}, Play, {7, 3}},
  };
  for (const CursorCase& c : cases) {
    EXPECT_EQ(CursorAfter(c.from, c.key), c.to)
        << "from (" << c.from.X << ", " << c.from.Y << ") key " << static_cast<int>(c.key);
  }
}

TEST(BoardCursor, StartsOnK11StaysThroughNewGamesAndReportsOnlyRealMoves) {
  Table t;
  EXPECT_EQ(t.flow.Cursor(), (Cell{10, 10}));
  t.Press(BoardKey::Up, 12);  // ten steps reach the top row, two more stop there
  t.Press(BoardKey::RowEnd, 2);
  EXPECT_EQ(t.flow.Cursor(), (Cell{19, 0}));
  EXPECT_EQ(t.window.cursorMoves.size(), 11u) << "a key that meets the edge moves nothing";
  EXPECT_EQ(t.window.cursorMoves.back(), (Cell{19, 0}));

  t.random.Push({0, 0});
  t.flow.N4Click();
  t.flow.N3Click();
  EXPECT_EQ(t.flow.Cursor(), (Cell{19, 0})) << "a new game leaves the cursor where it was";
}

TEST(CellNames, ColumnLetterRowNumberAndTheStone) {
  struct {
    Cell cell;
    CellValue value;
    const char* label;
  } const cases[] = {
      {{0, 0}, CellEmpty, "A1 空"},         {{10, 10}, CellPlayer, "K11 黑子"},
      {{12, 10}, CellComputer, "M11 白子"}, {{8, 0}, CellEmpty, "I1 空"},
      {{19, 19}, CellPlayer, "T20 黑子"},   {{19, 0}, CellEmpty, "T1 空"},
  };
  for (const auto& c : cases) EXPECT_EQ(texts::CellLabel(c.cell, c.value), c.label);
}

// What a screen reader hears at each moment of a game, in order, the winner's message among
// it. The player's own stone is spoken with the answer in one sentence, which every screen
// reader speaks (Orca ignores a table cell's new name); a five is heard before its message.
TEST(Announcements, EachMomentIsSpokenOnceInItsPlace) {
  struct Case {
    const char* name;
    Cell reply;  // where the computer answers
    std::function<void(Table&)> play;
    std::vector<std::string> heard;  // "say …" and "message N", renames left out
  };
  const Case cases[] = {
      {"a move and its answer",
       {12, 10},
       [](Table& t) {
         t.flow.PlayCell({10, 10});
       },
       {"say K11 黑子，电脑下在 M11"}},
      {"the player's five, before the message",
       {14, 14},
       [](Table& t) {
         Put(t.game(), Line(14, 6, DirDownLeft, 4), CellPlayer);
         t.flow.PlayCell({10, 10});
       },
       {"say K11 黑子，黑子五连：O7 N8 M9 L10 K11", "message 1"}},
      {"the computer's five, with the stone that made it, before the message",
       {3, 4},
       [](Table& t) {
         Put(t.game(), Line(3, 0, DirDown, 4), CellComputer);
         t.flow.PlayCell({0, 0});
       },
       {"say A1 黑子，电脑下在 D5，白子五连：D1 D2 D3 D4 D5", "message 2"}},
      {"threats on both sides, each after its stone",
       {12, 5},
       [](Table& t) {
         Put(t.game(), Line(7, 10, DirRight, 2), CellPlayer);   // H11 I11: J11 makes a three
         Put(t.game(), Line(12, 2, DirDown, 3), CellComputer);  // M3 M4 M5: M6 makes a four
         t.game().At({12, 1}) = CellPlayer;
         t.flow.PlayCell({9, 10});
       },
       {"say J11 黑子 活三，电脑下在 M6 冲四"}},
      {"a refusal on a stone, said again when pressed again",
       {14, 14},
       [](Table& t) {
         t.game().At({10, 10}) = CellComputer;
         t.Press(BoardKey::Play, 2);  // on the cursor's K11
       },
       {"say K11 已有白子", "say K11 已有白子"}},
      {"a refusal after the end",
       {14, 14},
       [](Table& t) {
         t.game().GameOver = 1;
         t.Press(BoardKey::Play);
       },
       {"say 本局已结束，新局请用“初始化”菜单"}},
      {"a new game, the player first",
       {14, 14},
       [](Table& t) { t.flow.N3Click(); },
       {"say 新局，您先下。光标 K11 空"}},
      {"a new game, the computer first",
       {14, 14},
       [](Table& t) {
         t.random.Push({2, 7});  // row 7, column 12
         t.flow.N4Click();
       },
       {"say 新局，电脑先下在 M8。光标 K11 空"}},
      // Enter plays only a cell heard since the focus came: where the screen reader may name
      // just the board as it gets the focus, the flow names the cursor's cell itself.
      {"the focus in, its cell said by the screen reader: nothing more",
       {14, 14},
       [](Table& t) {
         t.flow.BoardFocus(true, true, GameFlow::FocusSpeech::ScreenReaderSaysCell);
         t.flow.BoardFocus(false);
       },
       {}},
      {"the focus in, its cell said by the flow the first time only",
       {14, 14},
       [](Table& t) {
         t.game().At({10, 10}) = CellComputer;
         for (const bool byKey : {true, false, true}) {
           t.flow.BoardFocus(true, byKey, GameFlow::FocusSpeech::FlowSaysCellFirst);
           t.flow.BoardFocus(false, false, GameFlow::FocusSpeech::FlowSaysCellFirst);
         }
       },
       {"say K11 白子"}},
      {"the first focus while the winner's message is open: the cell said once it closes",
       {14, 14},
       [](Table& t) {
         Put(t.game(), Line(0, 0, DirRight, 4), CellPlayer);
         t.window.whileMessageOpen = [&t] {
           t.flow.BoardFocus(true, false, GameFlow::FocusSpeech::FlowSaysCellFirst);
         };
         t.flow.PlayCell({4, 0});
       },
       {"say E1 黑子，黑子五连：A1 B1 C1 D1 E1", "message 1", "say K11 空"}},
      // A screen reader's activation plays the cell it was on, as a press on its square.
      {"a cell activated away from the cursor",
       {12, 10},
       [](Table& t) {
         t.flow.ActivateCell({3, 4});
       },
       {"say D5 黑子，电脑下在 M11"}},
      {"a stone activated",
       {14, 14},
       [](Table& t) {
         t.game().At({3, 4}) = CellComputer;
         t.flow.ActivateCell({3, 4});
       },
       {"say D5 已有白子"}},
      {"a cell activated after the end",
       {14, 14},
       [](Table& t) {
         t.game().GameOver = 1;
         t.flow.ActivateCell({3, 4});
       },
       {"say 本局已结束，新局请用“初始化”菜单"}},
  };
  for (const Case& c : cases) {
    Table t(c.reply);
    c.play(t);
    std::vector<std::string> heard;
    for (const std::string& h : t.window.heard) {
      if (h.rfind("rename ", 0) != 0) heard.push_back(h);
    }
    EXPECT_EQ(heard, c.heard) << c.name;
  }
}

// A message that does not wait for the user (the page's) leaves the game in its own state until
// it is closed: the board takes no play, what is said waits, and the five does not blink yet.
TEST(Announcements, AMessageThatDoesNotWaitHoldsTheBoardTheSpeechAndTheBlink) {
  Table t;
  t.window.messageWaits = false;
  Put(t.game(), Line(0, 0, DirRight, 4), CellPlayer);
  t.flow.PlayCell({4, 0});
  EXPECT_EQ(t.window.said, std::vector<std::string>{"E1 黑子，黑子五连：A1 B1 C1 D1 E1"});
  EXPECT_FALSE(t.window.timerOn);

  t.flow.PlayCell({10, 10});
  t.Press(BoardKey::Left);
  KeyEvent lastStones;  // Shift+L, asked while the box is open
  lastStones.Name = KeyName::Letter;
  lastStones.Symbol = 'l';
  lastStones.Shift = true;
  t.flow.KeyDown(lastStones);
  EXPECT_EQ(t.game().At({10, 10}), CellEmpty) << "no play while the message is open";
  EXPECT_EQ(t.window.said.size(), 1u) << "nothing said behind the message";

  t.window.CloseMessage();
  EXPECT_EQ(t.game().GameOver, 1);
  EXPECT_TRUE(t.window.timerOn);
  EXPECT_EQ(t.window.LastSaid(), "最后：黑子 E1，白子 无") << "held, then said";
  t.window.CloseMessage();  // the About box's close, or a second report: nothing more
  EXPECT_EQ(t.window.said.size(), 2u);
  EXPECT_EQ(t.window.timerSwitches, 1);

  // A new game while the message is open: its close no longer ends the new game.
  Table u;
  u.window.messageWaits = false;
  Put(u.game(), Line(0, 0, DirRight, 4), CellPlayer);
  u.flow.PlayCell({4, 0});
  u.flow.N3Click();
  u.window.CloseMessage();
  EXPECT_EQ(u.game().GameOver, 0);
  EXPECT_FALSE(u.window.timerOn);
}

TEST(Announcements, ADemonstrationSaysItRanHowLongAndItsFive) {
  GameRandom random(7);
  FakeWindow window;
  GameFlow flow(window, random);
  flow.N5Click();
  ASSERT_EQ(flow.Game().GameOver, 1);
  ASSERT_EQ(window.said.size(), 1u) << "one word at the end, not one a move";
  const int stones = BoardSize * BoardSize - testing::CountCells(flow.Game().Board, CellEmpty);
  EXPECT_EQ(window.said[0], texts::DemoEndText(stones, texts::FiveText(flow.Game().Winner,
                                                                       RecordedFive(flow.Game()))));
  EXPECT_EQ(window.said[0].rfind("自动演示结束，共 " + std::to_string(stones) + " 子。", 0), 0u);
}

TEST(PlayKey, PlaysTheCursorsCellExactlyAsAClickOnIt) {
  Table keyed;
  keyed.Press(BoardKey::Left, 3);
  keyed.Press(BoardKey::Down);
  keyed.Press(BoardKey::Play);

  Table clicked;
  const PointF at = testing::PointIn({7, 11});
  clicked.flow.FormMouseDown(static_cast<std::int32_t>(at.X), static_cast<std::int32_t>(at.Y));

  EXPECT_EQ(keyed.game().At({7, 11}), CellPlayer);
  EXPECT_EQ(keyed.game().Board, clicked.game().Board);
  EXPECT_EQ(keyed.window.log, clicked.window.log);
  EXPECT_EQ(keyed.window.said, clicked.window.said);
}

TEST(PlayKey, DoesNothingOnAStoneWhileAMessageIsOpenOrAfterTheEnd) {
  {
    Table t;
    t.game().At({10, 10}) = CellComputer;
    const BoardArray before = t.game().Board;
    t.Press(BoardKey::Play);
    EXPECT_EQ(t.game().Board, before);
    EXPECT_EQ(t.window.log, std::vector<std::string>{"draw"}) << "only the click's repaint";
  }
  {
    Table t;  // the player's five; Enter pressed on an empty cell while its message is open
    Put(t.game(), Line(0, 0, DirRight, 4), CellPlayer);
    t.window.whileMessageOpen = [&t] { t.Press(BoardKey::Play); };
    t.flow.PlayCell({4, 0});
    EXPECT_EQ(t.game().At({10, 10}), CellEmpty);
    EXPECT_EQ(t.game().GameOver, 1);
  }
  {
    Table t;
    t.game().GameOver = 1;
    t.Press(BoardKey::Play);
    EXPECT_EQ(t.game().Board, BoardArray{});
    EXPECT_TRUE(t.window.log.empty());
  }
}

TEST(CellLabels, FollowTheGameNotTheBlinkAndArePushedOnceEach) {
  Table t({11, 10});
  t.flow.NewGame();
  EXPECT_TRUE(t.window.renamed.empty()) << "an empty board is named as it starts";
  t.flow.PlayCell({10, 10});
  EXPECT_EQ(t.window.renamed, (std::vector<Cell>{{10, 10}, {11, 10}}));

  Put(t.game(), Line(0, 5, DirRight, 5), CellComputer);
  ASSERT_TRUE(CheckWin(t.game()));
  t.flow.PointerDown();  // no repaint: the new five is not pushed yet
  t.flow.BlinkTick();    // the five is off the board now, and its names are pushed
  ASSERT_EQ(t.game().At({2, 5}), CellEmpty);
  EXPECT_EQ(t.flow.CellLabel({2, 5}), "C6 白子");
  t.window.renamed.clear();
  t.flow.BlinkTick();
  t.flow.BlinkTick();
  EXPECT_TRUE(t.window.renamed.empty()) << "the blink renames nothing";

  t.flow.N3Click();
  EXPECT_EQ(t.flow.CellLabel({2, 5}), "C6 空");
  EXPECT_EQ(t.window.renamed.size(), 7u);
}

// A screen reader must know a stone by its new name before it hears of it.
TEST(CellLabels, EveryStoneIsRenamedBeforeItIsSpokenOf) {
  {
    Table t({12, 10});
    t.flow.PlayCell({10, 10});
    EXPECT_EQ(t.window.heard,
              (std::vector<std::string>{"rename K11", "rename M11", "say K11 黑子，电脑下在 M11"}));
  }
  {
    Table t;
    t.random.Push({2, 7});
    t.flow.N4Click();
    EXPECT_EQ(t.window.heard,
              (std::vector<std::string>{"rename M8", "say 新局，电脑先下在 M8。光标 K11 空"}));
  }
  for (std::uint32_t seed : {1u, 7u, 42u}) {
    // The demonstration places its last stone after its last repaint.
    GameRandom random(seed);
    FakeWindow window;
    GameFlow flow(window, random);
    flow.N5Click();
    ASSERT_EQ(flow.Game().GameOver, 1);
    const std::vector<Cell> named(window.renamed);
    const auto five = RecordedFive(flow.Game());
    ASSERT_EQ(window.heard.back().rfind("say ", 0), 0u) << "seed " << seed;
    for (const Cell& c : five) {
      EXPECT_NE(std::find(named.begin(), named.end(), c), named.end())
          << "seed " << seed << ": " << texts::CellName(c) << " spoken of unnamed";
      EXPECT_EQ(flow.CellLabel(c), texts::CellLabel(c, flow.Game().Winner));
    }
  }
}

}  // namespace
}  // namespace gomoku
