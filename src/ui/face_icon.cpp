#include "ui/face_icon.h"

namespace gomoku {

namespace {

// clang-format off
const char* const FaceXpm[] = {
    "16 16 5 1",
    "  c None",
    ". c #008000",
    "g c #00FF00",
    "k c #000000",
    "r c #FF0000",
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

}  // namespace

QPixmap FacePixmap() { return QPixmap(FaceXpm); }

QIcon FaceIcon() {
  QIcon icon;
  const QPixmap face = FacePixmap();
  icon.addPixmap(face);
  // Larger sizes scaled without smoothing keep the pixel picture crisp in task bars.
  for (int size : {32, 48, 64})
    icon.addPixmap(face.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  return icon;
}

}  // namespace gomoku
