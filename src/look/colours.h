#pragma once

#include <cstdint>

// The colours of the picture, shared by every front-end.
namespace gomoku {

struct Rgb {
  std::uint8_t R;
  std::uint8_t G;
  std::uint8_t B;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb BoardColor{200, 200, 0};  // a dark yellow
inline constexpr Rgb GridColor{0, 0, 0};
inline constexpr Rgb PlayerStoneColor{0, 0, 0};
inline constexpr Rgb ComputerStoneColor{255, 255, 255};
// The row and column under a finger that is about to play, on touch screens.
inline constexpr Rgb AimColor{240, 240, 110};
// Behind the board, wherever the window is larger than the picture.
inline constexpr Rgb WindowColor{0, 0, 0};
// The keyboard cursor's ring: a blue that stands out from the board, the grid and both stones.
inline constexpr Rgb FocusRingColor{0, 0, 255};

}  // namespace gomoku
