#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "face_reference.h"

namespace gomoku {
namespace {

constexpr int IconSizes[] = {FACE_ICO_SIZES};
// Behind the icon, where it is clear: a colour the face has not.
constexpr Rgba Backdrop{0xFF, 0x00, 0xFF, 0xFF};

// Each size of the program's icon as Windows loads it (as the game does, by its size) and
// draws it over the backdrop: the face with each pixel repeated size / 16 times.
TEST(WindowsIcon, EverySizeDrawsTheFace) {
  for (int size : IconSizes) {
    SCOPED_TRACE(size);
    HICON icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    const std::uint32_t backdrop = std::uint32_t{Backdrop.R} << 16 | Backdrop.B;
    for (int i = 0; i < size * size; ++i) pixels[i] = backdrop;
    ASSERT_TRUE(DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL));
    GdiFlush();
    std::string wrong;
    for (int y = 0; y < size && wrong.empty(); ++y) {
      for (int x = 0; x < size && wrong.empty(); ++x) {
        const Rgba face = FaceAt(size, x, y);
        const Rgba want = face.A == 0 ? Backdrop : face;
        const std::uint32_t got = pixels[y * size + x] & 0xFFFFFF;
        if (got != (std::uint32_t{want.R} << 16 | std::uint32_t{want.G} << 8 | want.B)) {
          char rgb[8];
          std::snprintf(rgb, sizeof rgb, "#%06X", static_cast<unsigned>(got));
          wrong = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + rgb;
        }
      }
    }
    EXPECT_EQ(wrong, "");
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DestroyIcon(icon);
  }
}

}  // namespace
}  // namespace gomoku
