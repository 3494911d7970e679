#include "look/face_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "face_reference.h"

namespace gomoku {
namespace {

// The picture's own colours, so that a wrong palette entry cannot pass for the face.
TEST(FacePicture, Colours) {
  const struct {
    int X, Y;
    Rgba Want;
  } cases[] = {
      {0, 0, {0, 0, 0, 0}},         // clear corner
      {7, 0, {0, 0x80, 0, 0xFF}},   // dark green rim
      {7, 2, {0, 0xFF, 0, 0xFF}},   // green face
      {4, 4, {0, 0, 0, 0xFF}},      // a black eye
      {7, 10, {0xFF, 0, 0, 0xFF}},  // the red mouth
      {15, 15, {0, 0, 0, 0}},       // clear bottom row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.X) + ", " + std::to_string(c.Y));
    EXPECT_EQ(FaceAt(FaceSide, c.X, c.Y), c.Want);
  }
}

// Every size the editions use, and only multiples of 16: each pixel repeated, none made up.
TEST(FacePicture, SizesRepeatEachPixel) {
  for (int size : {16, 32, 48, 64, 128, 192, 256, 512}) {
    SCOPED_TRACE(size);
    const std::vector<Rgba> image = FaceImage(size);
    ASSERT_EQ(image.size(), static_cast<std::size_t>(size * size));
    int wrong = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x)
        wrong += image[std::size_t(y * size + x)] != FaceAt(size, x, y);
    }
    EXPECT_EQ(wrong, 0);
  }
#if !defined(__EMSCRIPTEN__)  // the web build throws but cannot catch
  for (int size : {0, 8, 24, 100, -16}) {
    SCOPED_TRACE(size);
    EXPECT_THROW(FaceImage(size), std::invalid_argument);
  }
#endif
}

}  // namespace
}  // namespace gomoku
