/*
 * Checks where a window goes in a screen's free area: a table of cases runs through WindowTopLeft,
 * which centres each axis separately or falls back to the area's left or top edge.
 */
#include "look/placement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace gomoku {

// Kept outside the unnamed namespace so that GoogleTest finds it by argument-dependent lookup.
void PrintTo(const ScreenPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }

namespace {

TEST(Placement, CentredWhereItFitsElseAtTheTopOrLeftOfTheFreeArea) {
  struct Row {
    const char* name;
    // Left, top, width, height: on the second screen, -1280 + (1280 - 566) / 2 = -923.
    ScreenRect area;
    std::int32_t width;
    std::int32_t height;
    ScreenPoint expected;
  };
  const Row rows[] = {
      {"centred on a full-HD screen", {0, 0, 1920, 1040}, 566, 613, {677, 213}},
      {"a panel at the top moves the area", {0, 32, 1280, 992}, 566, 613, {357, 221}},
      {"a second screen to the left", {-1280, 0, 1280, 1024}, 566, 613, {-923, 205}},
      {"exactly the area's size", {0, 0, 566, 613}, 566, 613, {0, 0}},
      {"too low: the title bar at the top edge", {0, 24, 1024, 576}, 566, 613, {229, 24}},
      {"too narrow: the left edge", {10, 0, 480, 800}, 566, 613, {10, 93}},
      {"too small both ways", {5, 7, 320, 240}, 1100, 1160, {5, 7}},
      {"an odd difference rounds toward the top-left", {0, 0, 101, 101}, 50, 50, {25, 25}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(WindowTopLeft(row.area, row.width, row.height), row.expected);
  }
}

}  // namespace
}  // namespace gomoku
