#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

// The program's picture: a laughing green face on a transparent ground, 16 x 16 in the
// 16 VGA colours. Every icon of every edition is made from it here: a larger size repeats
// each pixel size / 16 times across and down, so pixel art stays crisp and a size shows the
// same pixels on every platform. Sizes that are no multiple of 16 would need pixels made up,
// so there are none.
namespace gomoku {

struct Rgba {
  std::uint8_t R;
  std::uint8_t G;
  std::uint8_t B;
  std::uint8_t A;  // 0 clear, 255 opaque: the picture has nothing in between
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

inline constexpr int FaceSide = 16;

// "." dark green, "g" green, "k" black, "r" red, " " clear.
// clang-format off
inline constexpr const char* FaceRows[FaceSide] = {
    "     ......     ",
    "   ..gggggg..   ",
    "  .gggggggggg.  ",
    " .gggggggggggg. ",
    " .ggkkggggkkgg. ",
    ".ggkggkggkggkgg.",
    ".gggggggggggggg.",
    ".gggggggggggggg.",
    ".gkkkkkkkkkkkkg.",
    ".ggkrrrrrrrrkgg.",
    " .gkrrrrrrrrkg. ",
    " .ggkrrrrrrkgg. ",
    "  .ggkkkkkkgg.  ",
    "   ..gggggg..   ",
    "     ......     ",
    "                ",
};
// clang-format on

inline constexpr Rgba FaceClear{0, 0, 0, 0};

// The colour of one letter of the rows; FaceClear for a letter that is not one.
constexpr Rgba FaceColour(char letter) {
  switch (letter) {
    case '.': return {0x00, 0x80, 0x00, 0xFF};  // VGA dark green
    case 'g': return {0x00, 0xFF, 0x00, 0xFF};  // VGA light green
    case 'k': return {0x00, 0x00, 0x00, 0xFF};  // VGA black
    case 'r': return {0xFF, 0x00, 0x00, 0xFF};  // VGA light red
    default: return FaceClear;
  }
}

constexpr bool FaceRowsAreWhole() {
  for (const char* row : FaceRows) {
    int width = 0;
    for (; row[width] != '\0'; ++width) {
      if (row[width] != ' ' && FaceColour(row[width]) == FaceClear) return false;
    }
    if (width != FaceSide) return false;
  }
  return true;
}
static_assert(FaceRowsAreWhole(), "every row 16 letters, each a colour or clear");

constexpr bool IsFaceSize(int size) { return size > 0 && size % FaceSide == 0; }

// The face at size x size pixels, row by row from the top.
inline std::vector<Rgba> FaceImage(int size) {
  if (!IsFaceSize(size)) throw std::invalid_argument("the face comes in multiples of 16 px");
  const int repeat = size / FaceSide;
  std::vector<Rgba> pixels;
  pixels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) pixels.push_back(FaceColour(FaceRows[y / repeat][x / repeat]));
  }
  return pixels;
}

}  // namespace gomoku
