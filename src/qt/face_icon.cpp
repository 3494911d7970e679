/*
 * Copies the face's pixels into Qt images and gathers one per window size into the icon.
 */
#include "qt/face_icon.h"

#include <QPixmap>
#include <cstddef>

#include "look/face_picture.h"

namespace gomoku {

QImage FaceImageQt(int size) {
  const std::vector<Rgba> face = FaceImage(size);
  QImage image(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Pixels lie row by row: at size 16, x 3, y 2 is index 35.
      const Rgba p = face[static_cast<std::size_t>(y * size + x)];
      image.setPixel(x, y, qRgba(p.R, p.G, p.B, p.A));
    }
  }
  return image;
}

QIcon FaceIcon() {
  QIcon icon;
  for (int size : WindowFaceSizes) icon.addPixmap(QPixmap::fromImage(FaceImageQt(size)));
  return icon;
}

}  // namespace gomoku
