// Following the game without sight of it: typing a cell's name goes there, and a few keys
// read the lines through the cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/board_access.h"
#include "flow/game_flow.h"
#include "look/texts.h"
#include "support/test_support.h"

namespace gomoku {
namespace {

// One typed key: a letter or digit, '<' Backspace, '~' a pause first, '^' Shift with the
// next letter, '#' Ctrl with the next key, '*' the next key held.
std::vector<KeyEvent> Typed(std::string_view keys) {
  std::vector<KeyEvent> events;
  double time = 10000;
  KeyEvent next;
  for (char k : keys) {
    if (k == '~') {
      time += TypingPauseMs + 1;
      continue;
    }
    if (k == '^') next.Shift = true;
    if (k == '#') next.Ctrl = true;
    if (k == '*') next.Repeat = true;
    if (k == '^' || k == '#' || k == '*') continue;
    time += 200;
    next.TimeMs = time;
    if (k == '<') {
      next.Name = KeyName::Backspace;
    } else if (k >= '0' && k <= '9') {
      next.Name = KeyName::Digit;
      next.Symbol = k;
    } else {
      next.Name = KeyName::Letter;
      next.Symbol = static_cast<char>(k | 0x20);  // as the editions give letters: lower case
    }
    events.push_back(next);
    next = {};
  }
  return events;
}

// A reading key: Shift and the letter.
KeyEvent Reading(char letter) {
  KeyEvent e;
  e.Name = KeyName::Letter;
  e.Symbol = letter;
  e.Shift = true;
  return e;
}

struct Typing : testing::FlowTable {
  Typing() : FlowTable(testing::ReplyAt({14, 14})) {}
  // Types the keys; returns what was said, and whether every key was taken.
  bool Type(std::string_view keys) {
    bool taken = true;
    for (const KeyEvent& e : Typed(keys)) taken = flow.KeyDown(e) && taken;
    return taken;
  }
};

TEST(TypingAName, GoesToTheCellItNamesAndSaysWhyWhenItNamesNone) {
  struct Case {
    const char* keys;
    Cell cursor;  // from K11
    std::vector<std::string> said;
  } const cases[] = {
      {"k11", {10, 10}, {}},          // by K1
      {"k1~k1", {10, 0}, {"K1 空"}},  // already there: said, since the focus does not move
      {"a1", {0, 0}, {}},
      {"t20", {19, 19}, {}},
      {"c7", {2, 6}, {}},
      {"K1", {10, 0}, {}},                      // capitals and lower case alike
      {"k1~1", {10, 0}, {"先输入列字母 A–T"}},  // a pause starts over: a lone digit
      {"k~k2", {10, 1}, {}},
      {"kd5", {3, 4}, {}},             // a second letter starts a new name
      {"k21", {10, 1}, {"没有 K21"}},  // the cursor stays on K2, the letter stays for the row
      {"k213", {10, 2}, {"没有 K21"}},
      {"k0", {10, 10}, {"没有 K0"}},
      {"k05", {10, 4}, {"没有 K0"}},
      {"k205", {10, 19}, {"没有 K205"}},
      {"u5", {10, 10}, {"没有 U 列", "先输入列字母 A–T"}},
      {"u5k5", {10, 4}, {"没有 U 列", "先输入列字母 A–T"}},
      {"7", {10, 10}, {"先输入列字母 A–T"}},
      {"k12<", {10, 0}, {}},  // Backspace goes back to K1
      {"k12<<3", {10, 2}, {}},
      {"a1~<", {0, 0}, {}},  // after a pause there is nothing to take back
      {"b2*3", {1, 1}, {}},  // a held key types nothing more
      {"b2#3", {1, 1}, {}},  // nor one with Ctrl
  };
  for (const Case& c : cases) {
    Typing t;
    t.Type(c.keys);
    EXPECT_EQ(t.flow.Cursor(), c.cursor) << c.keys;
    EXPECT_EQ(t.window.said, c.said) << c.keys;
  }
}

TEST(TypingAName, EnterPlaysTheCellAndKeysOfThePlatformStayItsOwn) {
  Typing t;
  EXPECT_TRUE(t.Type("m9"));
  KeyEvent enter;
  enter.Name = KeyName::Enter;
  EXPECT_TRUE(t.flow.KeyDown(enter));
  EXPECT_EQ(t.game().At({12, 8}), CellPlayer);

  // Backspace with nothing typed, and keys with Ctrl, Alt or Meta, go on to the platform.
  EXPECT_FALSE(t.Type("<"));
  EXPECT_FALSE(t.Type("#k"));
  KeyEvent alt = Typed("f")[0];
  alt.Alt = true;
  EXPECT_FALSE(t.flow.KeyDown(alt));
  // An arrow forgets the name typed so far.
  EXPECT_TRUE(t.Type("c"));
  KeyEvent left;
  left.Name = KeyName::Left;
  left.TimeMs = 10000;
  t.flow.KeyDown(left);
  EXPECT_TRUE(t.Type("5"));
  EXPECT_EQ(t.window.LastSaid(), "先输入列字母 A–T");
}

TEST(ReadingKeys, ShiftAndALetterReadsAndPlainLettersStayForNames) {
  const struct {
    char letter;
    const char* mods;
    std::optional<ReadKey> key;
  } cases[] = {
      {'r', "s", ReadKey::Row},        {'c', "s", ReadKey::Column},
      {'d', "s", ReadKey::Diagonal},   {'a', "s", ReadKey::AntiDiagonal},
      {'l', "s", ReadKey::LastStones}, {'n', "s", ReadKey::Counts},
      {'r', "", std::nullopt},         {'r', "sc", std::nullopt},
      {'r', "sa", std::nullopt},       {'x', "s", std::nullopt},
      {'r', "sr", std::nullopt},  // held
  };
  for (const auto& c : cases) {
    KeyEvent e;
    e.Name = KeyName::Letter;
    e.Symbol = c.letter;
    e.Shift = std::string_view(c.mods).find('s') != std::string_view::npos;
    e.Ctrl = std::string_view(c.mods).find('c') != std::string_view::npos;
    e.Alt = std::string_view(c.mods).find('a') != std::string_view::npos;
    e.Repeat = std::string_view(c.mods).find('r') != std::string_view::npos;
    EXPECT_EQ(ReadKeyFor(e), c.key) << c.letter << " " << c.mods;
  }
}

TEST(ReadingKeys, EachLineNamesItsStonesInOrder) {
  struct Case {
    const char* name;
    std::vector<std::string_view> board;
    Cell cursor;
    char letter;
    const char* said;
  } const cases[] = {
      {"empty row", {}, {10, 10}, 'r', "第11行：无子"},
      {"row",
       {"", "", "", "", "", "", "", "", "", "", ".......X..X.O"},
       {10, 10},
       'r',
       "第11行：H11 黑子，K11 黑子，M11 白子"},
      {"column", {"..O", "", "..X"}, {2, 10}, 'c', "C列：C1 白子，C3 黑子"},
      {"full row",
       {"XXXXOOOOXXXXOOOOXXXX"},
       {0, 0},
       'r',
       "第1行：A1 黑子，B1 黑子，C1 黑子，D1 黑子，E1 白子，F1 白子，G1 白子，H1 白子，I1 "
       "黑子，J1 黑子，K1 黑子，L1 黑子，M1 白子，N1 白子，O1 白子，P1 白子，Q1 黑子，R1 "
       "黑子，S1 黑子，T1 黑子"},
      {"diagonal at a corner", {"X"}, {0, 0}, 'd', "斜线 A1–T20：A1 黑子"},
      {"the other diagonal at that corner", {"X"}, {0, 0}, 'a', "斜线 A1–A1：A1 黑子"},
      {"anti-diagonal",
       {"....O", "...X", "..X"},
       {3, 1},
       'a',
       "斜线 E1–A5：E1 白子，D2 黑子，C3 黑子"},
      {"diagonal off the middle",
       {"", "", "", "", "", "", "", "", "", "",
        "", "", "", "", "", "", "", "", "", "...................O"},
       {15, 15},
       'd',
       "斜线 A1–T20：T20 白子"},
      {"short diagonal", {".................X"}, {19, 2}, 'd', "斜线 R1–T3：R1 黑子"},
      {"a five",
       {"", "", "", "", "", "", "", "", "", "", "XXXXX"},
       {2, 10},
       'r',
       "第11行：A11 黑子，B11 黑子，C11 黑子，D11 黑子，E11 黑子"},
      {"counts", {"XXO", "O", ".X"}, {0, 0}, 'n', "黑子 3 个，白子 2 个"},
  };
  for (const Case& c : cases) {
    testing::FlowTable t;
    for (std::size_t y = 0; y < c.board.size(); ++y) {
      for (std::size_t x = 0; x < c.board[y].size(); ++x) {
        const char k = c.board[y][x];
        t.game().Board[x][y] = k == 'X' ? CellPlayer : k == 'O' ? CellComputer : CellEmpty;
      }
    }
    while (t.flow.Cursor() != c.cursor) {
      const Cell at = t.flow.Cursor();
      t.flow.BoardKeyDown(at.X > c.cursor.X   ? BoardKey::Left
                          : at.X < c.cursor.X ? BoardKey::Right
                          : at.Y > c.cursor.Y ? BoardKey::Up
                                              : BoardKey::Down);
    }
    EXPECT_TRUE(t.flow.KeyDown(Reading(c.letter))) << c.name;
    ASSERT_FALSE(t.window.said.empty()) << c.name;
    EXPECT_EQ(t.window.LastSaid(), c.said) << c.name;
  }
}

TEST(ReadingKeys, TheLastStoneOfEachSideFollowsTheGameAndNewGames) {
  testing::FlowTable t(testing::ReplyAt({12, 10}));
  const auto last = [&t] {
    t.flow.KeyDown(Reading('l'));
    return t.window.LastSaid();
  };
  EXPECT_EQ(last(), "最后：黑子 无，白子 无");
  t.flow.PlayCell({10, 10});
  EXPECT_EQ(last(), "最后：黑子 K11，白子 M11");
  t.flow.N3Click();
  EXPECT_EQ(last(), "最后：黑子 无，白子 无");
  t.random.Push({2, 7});
  t.flow.N4Click();
  EXPECT_EQ(last(), "最后：黑子 无，白子 M8");
}

// A five blinking off the board is still read as the winner's stones, as its cells are named.
TEST(ReadingKeys, ABlinkingFiveIsReadAsStillThere) {
  testing::FlowTable t;
  t.game().Board = testing::BoardFromPicture({"", "", "", "", "", "", "", "", "", "", "OOOOO"});
  ASSERT_TRUE(CheckWin(t.game()));
  t.game().GameOver = 1;
  t.flow.BlinkTick();
  ASSERT_EQ(t.game().At({0, 10}), CellEmpty);
  t.flow.KeyDown(Reading('r'));
  EXPECT_EQ(t.window.LastSaid(), "第11行：A11 白子，B11 白子，C11 白子，D11 白子，E11 白子");
}

}  // namespace
}  // namespace gomoku
