#pragma once

#include <algorithm>
#include <cstdint>

// Where the window first appears, for every desktop front-end.
namespace gomoku {

struct ScreenRect {
  std::int32_t Left;
  std::int32_t Top;
  std::int32_t Width;
  std::int32_t Height;
};

struct ScreenPoint {
  std::int32_t X;
  std::int32_t Y;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The top-left corner of a window of the given outer size on a screen whose free area
// (without task bars and panels) is `area`: centred where it fits; along an axis where it
// does not, at the area's top or left edge, so the title bar and the menu stay reachable.
constexpr ScreenPoint WindowTopLeft(ScreenRect area, std::int32_t width, std::int32_t height) {
  return {area.Left + std::max(0, (area.Width - width) / 2),
          area.Top + std::max(0, (area.Height - height) / 2)};
}

}  // namespace gomoku
