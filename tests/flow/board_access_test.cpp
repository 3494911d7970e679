// The board as a keyboard or screen-reader player meets it, in every edition: the one key
// table, when the ring shows, and the cells as a table of children.
#include "flow/board_access.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "look/texts.h"
#include "support/test_support.h"

namespace gomoku {
namespace {

KeyEvent Key(KeyName name, std::string_view mods = "", char symbol = 0) {
  KeyEvent e;
  e.Name = name;
  e.Symbol = symbol;
  e.Ctrl = mods.find('c') != std::string_view::npos;
  e.Shift = mods.find('s') != std::string_view::npos;
  e.Alt = mods.find('a') != std::string_view::npos;
  e.Meta = mods.find('m') != std::string_view::npos;
  e.Repeat = mods.find('r') != std::string_view::npos;
  return e;
}

TEST(KeyTable, OneTranslationForEveryEdition) {
  using enum KeyName;
  struct Case {
    KeyName name;
    const char* mods;  // c Ctrl, s Shift, a Alt, m Meta, r repeated
    std::optional<BoardKey> key;
  } const cases[] = {
      {Left, "", BoardKey::Left},     {Right, "", BoardKey::Right},
      {Up, "", BoardKey::Up},         {Down, "", BoardKey::Down},
      {Left, "r", BoardKey::Left},    {Down, "r", BoardKey::Down},  // held arrows go on
      {Left, "c", std::nullopt},      {Right, "s", std::nullopt},
      {Up, "a", std::nullopt},        {Down, "m", std::nullopt},
      {Left, "cs", std::nullopt},     {Home, "", BoardKey::RowStart},
      {End, "", BoardKey::RowEnd},    {Home, "c", BoardKey::FirstCell},
      {End, "c", BoardKey::LastCell}, {Home, "s", std::nullopt},
      {End, "cs", std::nullopt},      {Home, "ca", std::nullopt},
      {End, "m", std::nullopt},       {Enter, "", BoardKey::Play},
      {Space, "", BoardKey::Play},    {Enter, "r", std::nullopt},  // a held Enter never plays
      {Space, "r", std::nullopt},     {Enter, "c", std::nullopt},
      {Enter, "s", std::nullopt},     {Enter, "a", std::nullopt},
      {Space, "c", std::nullopt},     {Other, "", std::nullopt},
      {Escape, "", std::nullopt},     {Other, "a", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoardKeyFor(Key(c.name, c.mods)), c.key)
        << "key " << static_cast<int>(c.name) << " with '" << c.mods << "'";
    // With nothing focused, a key that moves the cursor brings the focus; one that plays never.
    EXPECT_EQ(BringsFocusToBoard(Key(c.name, c.mods)), c.key && *c.key != BoardKey::Play)
        << "key " << static_cast<int>(c.name) << " with '" << c.mods << "', nothing focused";
  }
}

TEST(KeyTable, LettersOfEitherCaseAndDigitsAreTyped) {
  const struct {
    char c;
    KeyName name;
    char symbol;
  } cases[] = {
      {'a', KeyName::Letter, 'a'}, {'K', KeyName::Letter, 'k'}, {'z', KeyName::Letter, 'z'},
      {'0', KeyName::Digit, '0'},  {'9', KeyName::Digit, '9'},  {' ', KeyName::Other, 0},
      {'@', KeyName::Other, 0},    {'[', KeyName::Other, 0},    {'`', KeyName::Other, 0}};
  for (const auto& c : cases) {
    KeyEvent e;
    TypedCharacter(e, c.c);
    EXPECT_EQ(e.Name, c.name) << c.c;
    EXPECT_EQ(e.Symbol, c.symbol) << c.c;
  }
}

TEST(FocusRing, ShowsAfterAKeyOnTheFocusedBoardUntilAPointerOrTheFocusGoes) {
  struct Step {
    const char* input;
    bool shown;
    bool changed;
  };
  // One player's afternoon, step by step.
  const Step steps[] = {
      {"key", false, false},         // a key before the board has the focus
      {"focus", false, false},       // given the focus by a click
      {"key", true, true},           //
      {"key", true, false},          //
      {"blur", false, true},         // away to the menu ...
      {"focus", true, true},         // ... and back: the keys were still the last input
      {"pointer", false, true},      //
      {"blur", false, false},        //
      {"focus-by-key", true, true},  // Tab brings the focus back
      {"pointer", false, true},      //
      {"pointer", false, false},     //
  };
  FocusRingState ring;
  for (const Step& s : steps) {
    const std::string in = s.input;
    bool changed = false;
    if (in == "key") changed = ring.KeyPressed();
    if (in == "pointer") changed = ring.PointerPressed();
    if (in == "focus") changed = ring.FocusChanged(true, false);
    if (in == "focus-by-key") changed = ring.FocusChanged(true, true);
    if (in == "blur") changed = ring.FocusChanged(false, false);
    EXPECT_EQ(ring.Shown(), s.shown) << "after " << in << " (step " << &s - steps << ")";
    EXPECT_EQ(changed, s.changed) << "after " << in << " (step " << &s - steps << ")";
  }
}

TEST(AccessibleBoard, ChildrenGoRowByRowAndBackToTheirCells) {
  const struct {
    Cell cell;
    std::int32_t index;
  } cases[] = {{{0, 0}, 0}, {{19, 0}, 19}, {{0, 1}, 20}, {{10, 10}, 210}, {{19, 19}, 399}};
  for (const auto& c : cases) {
    EXPECT_EQ(ChildIndex(c.cell), c.index);
    EXPECT_EQ(CellAtIndex(c.index), c.cell);
  }
  for (std::int32_t i = 0; i < CellCount; ++i) ASSERT_EQ(ChildIndex(CellAtIndex(i)), i);
  EXPECT_TRUE(IsCellIndex(0));
  EXPECT_TRUE(IsCellIndex(399));
  EXPECT_FALSE(IsCellIndex(-1));
  EXPECT_FALSE(IsCellIndex(StatusIndex));
}

TEST(AccessibleBoard, NeighboursStopAtTheEdgesAsTheCursorDoes) {
  using enum Navigation;
  const std::int32_t none = -1;
  struct Case {
    std::int32_t from;
    Navigation step;
    bool withStatus;
    std::int32_t to;
  } const cases[] = {
      {210, Left, false, 209},
      {210, Right, false, 211},
      {210, Up, false, 190},
      {210, Down, false, 230},
      {20, Left, false, none},
      {39, Right, false, none},
      {5, Up, false, none},
      {385, Down, false, none},
      {0, Left, true, none},
      {0, Up, true, none},
      {399, Right, true, none},
      {399, Down, true, none},
      {19, Next, false, 20},
      {20, Previous, false, 19},  // rows run on into each other
      {0, Previous, true, none},
      {0, Next, true, 1},
      {399, Next, false, none},
      {399, Next, true, 400},
      {400, Next, true, none},
      {400, Previous, true, 399},
      {400, Left, true, none},
      {400, Up, true, none},
      {400, Next, false, none},
      {-1, Next, true, none},
      {401, Previous, true, none},
      // Into the board from the board itself: its first cell, its last child.
      {BoardItself, FirstChild, true, 0},
      {BoardItself, FirstChild, false, 0},
      {BoardItself, LastChild, true, 400},
      {BoardItself, LastChild, false, 399},
      {BoardItself, Left, true, none},
      {BoardItself, Previous, true, none},
      {210, FirstChild, true, none},
      {400, LastChild, true, none},
      {0, LastChild, false, none},
  };
  for (const Case& c : cases) {
    const std::optional<std::int32_t> to = Neighbour(c.from, c.step, c.withStatus);
    EXPECT_EQ(to.value_or(none), c.to)
        << "from " << c.from << " step " << static_cast<int>(c.step) << " status " << c.withStatus;
  }
}

TEST(AccessibleBoard, TheFocusedCellIsTheCursorsOnlyWhileTheBoardHasTheFocus) {
  EXPECT_EQ(FocusedCell({3, 4}, true), (Cell{3, 4}));
  EXPECT_EQ(FocusedCell({3, 4}, false), std::nullopt);

  testing::FlowTable t;
  EXPECT_EQ(t.flow.FocusedCell(), std::nullopt) << "the board starts without the focus";
  t.flow.BoardFocus(true);
  EXPECT_EQ(t.flow.FocusedCell(), CursorStart);
  t.flow.BoardKeyDown(BoardKey::Left);
  EXPECT_EQ(t.flow.FocusedCell(), (Cell{9, 10}));
  t.flow.BoardFocus(false);
  EXPECT_EQ(t.flow.FocusedCell(), std::nullopt);
}

TEST(AccessibleBoard, CellRectsAreThePaintedSquaresAndHitTestsAgreeToTheEdge) {
  EXPECT_EQ(CellRect({0, 0}, 1.0), (DeviceRect{25, 25, 50, 50}));
  EXPECT_EQ(CellRect({19, 19}, 1.0), (DeviceRect{500, 500, 525, 525}));
  EXPECT_EQ(CellRect({10, 10}, 2.0), (DeviceRect{550, 550, 600, 600}));
  EXPECT_EQ(CellRect({1, 0}, 1.25), (DeviceRect{63, 31, 94, 63}));  // 62.5 and 93.75 rounded

  const std::optional<Cell> none;
  struct Case {
    double x, y, scale;
    std::optional<Cell> cell;
  } const cases[] = {
      {25, 25, 1, Cell{0, 0}},
      {49.9, 49.9, 1, Cell{0, 0}},
      {50, 50, 1, Cell{1, 1}},
      {524.9, 524.9, 1, Cell{19, 19}},
      {525, 300, 1, none},
      {300, 525, 1, none},
      {10, 10, 1, Cell{0, 0}},  // the margin above and left of the grid plays A1, as a click does
      {-0.5, 30, 1, none},
      {30, -1, 1, none},
      {100, 100, 2, Cell{1, 1}},
      {99.9, 99.9, 2, Cell{0, 0}},
      {125, 125, 1.25, Cell{3, 3}},  // an exact boundary
      {124.9, 124.9, 1.25, Cell{2, 2}},
      {1049.9, 60, 2, Cell{19, 0}},
      {1050, 60, 2, none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellAtPoint(c.x, c.y, c.scale), c.cell)
        << "(" << c.x << ", " << c.y << ") at scale " << c.scale;
  }
  // The middle of every painted square finds its own cell.
  for (double scale : {1.0, 1.25, 1.5, 2.0, 3.0}) {
    for (std::int32_t i = 0; i < CellCount; ++i) {
      const Cell c = CellAtIndex(i);
      const DeviceRect r = CellRect(c, scale);
      ASSERT_EQ(CellAtPoint((r.Left + r.Right) / 2.0, (r.Top + r.Bottom) / 2.0, scale), c);
    }
  }
}

TEST(FocusRing, TheFlowRepaintsWhenItShowsOrGoesAndPaintsItOnTheCursor) {
  testing::FlowTable t;
  t.flow.BoardFocus(true);
  EXPECT_EQ(t.flow.RingCell(), std::nullopt);
  EXPECT_EQ(t.window.draws, 0);
  EXPECT_TRUE(t.flow.KeyDown(Key(KeyName::Right)));
  EXPECT_EQ(t.flow.RingCell(), (Cell{11, 10}));
  EXPECT_EQ(t.window.draws, 2) << "once for the ring, once for its move";
  EXPECT_FALSE(t.flow.KeyDown(Key(KeyName::Other)));
  EXPECT_FALSE(t.flow.KeyDown(Key(KeyName::Right, "c"))) << "left to the platform";
  EXPECT_EQ(t.window.draws, 2);
  t.flow.PointerDown();
  EXPECT_EQ(t.flow.RingCell(), std::nullopt);
  EXPECT_EQ(t.window.draws, 3);
  t.flow.BoardKeyDown(BoardKey::Left);
  EXPECT_EQ(t.window.draws, 3) << "a hidden ring needs no repaint to move";
}

}  // namespace
}  // namespace gomoku
