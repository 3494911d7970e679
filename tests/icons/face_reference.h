#pragma once

#include <cstdio>
#include <ostream>

#include "look/face_picture.h"

namespace gomoku {

// What an icon of the given size shows at (x, y), read straight from the picture's rows:
// the 16 px pixel that covers it.
inline Rgba FaceAt(int size, int x, int y) {
  return FaceColour(FaceRows[y * FaceSide / size][x * FaceSide / size]);
}

// For test messages: #RRGGBBAA.
inline void PrintTo(const Rgba& c, std::ostream* os) {
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", c.R, c.G, c.B, c.A);
  *os << text;
}

}  // namespace gomoku
