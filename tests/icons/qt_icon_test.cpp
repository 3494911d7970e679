#include <gtest/gtest.h>

#include <QApplication>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <set>
#include <string>

#include "face_reference.h"
#include "icon_files.h"
#include "look/face_picture.h"
#include "qt/face_icon.h"

namespace gomoku {
namespace {

// Where an image differs from the face at its size: the first pixel that does, or "".
std::string Difference(const QImage& image) {
  const int size = image.width();
  if (image.height() != size || !IsFaceSize(size)) {
    return "is " + std::to_string(image.width()) + " x " + std::to_string(image.height());
  }
  const QImage got = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Rgba want = FaceAt(size, x, y);
      const QRgb p = got.pixel(x, y);
      // A clear pixel's colour does not show, so only its alpha counts.
      const bool same = want.A == 0 ? qAlpha(p) == 0
                                    : qRed(p) == want.R && qGreen(p) == want.G &&
                                          qBlue(p) == want.B && qAlpha(p) == want.A;
      if (!same) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
               QString::number(p, 16).toStdString();
      }
    }
  }
  return "";
}

void CheckFile(const IconFile& file) {
  QImageReader reader(QString::fromUtf8(file.Path));
  std::set<int> sizes;
  const int count = std::max(reader.imageCount(), 1);  // a PNG may say 0
  for (int i = 0; i < count; ++i) {
    ASSERT_TRUE(i == 0 || reader.jumpToNextImage());
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    SCOPED_TRACE(image.width());
    EXPECT_EQ(Difference(image), "");
    sizes.insert(image.width());
  }
  EXPECT_EQ(sizes, std::set<int>(file.Sizes.begin(), file.Sizes.end()));
}

// Each file of the build, every size in it: each pixel of the face repeated size / 16 times.
TEST(FaceIconFiles, EverySizeIsTheFaceWithEachPixelRepeated) {
  for (const IconFile& file : IconFiles) {
    SCOPED_TRACE(file.Path);
    CheckFile(file);
  }
}

TEST(FaceIconFiles, WindowIconIsTheSamePixels) {
  const QIcon icon = QApplication::windowIcon();
  for (int size : WindowFaceSizes) {
    SCOPED_TRACE(size);
    EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size));
    EXPECT_EQ(Difference(icon.pixmap(size, size).toImage()), "");
  }
}

}  // namespace
}  // namespace gomoku
