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
// The row and column under a finger that is about to play, on touch screens: darker than
// the board by more than 3:1, and still far from either stone (3.3:1 from black).
inline constexpr Rgb AimColor{0, 100, 160};
// Behind the board, wherever the window is larger than the picture.
inline constexpr Rgb WindowColor{0, 0, 0};
// The keyboard cursor's ring: the cell's grid bars turn white (21:1 against the black they
// replace) with a blue frame just inside them (4.8:1 against the board it covers).
inline constexpr Rgb FocusRingColor{255, 255, 255};
inline constexpr Rgb FocusRingInnerColor{0, 0, 255};

// WCAG's contrast ratio of two colours, 1 to 21.
double ContrastRatio(Rgb a, Rgb b);

}  // namespace gomoku
