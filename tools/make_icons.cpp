// Writes the face as an icon file, with nothing but the C++ library, so that every build
// (the Windows and web ones too, on the build machine) makes the same files:
//   make_icons FILE.png SIZE          one PNG
//   make_icons FILE.ico SIZE...       a Windows icon holding every size given (up to 256)
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "look/face_picture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using gomoku::Rgba;

void Put32Be(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
void Put16Le(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32Le(Bytes& out, std::uint32_t v) {
  Put16Le(out, v & 0xFFFF);
  Put16Le(out, v >> 16);
}

// --- PNG -----------------------------------------------------------------------------------

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFU;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFU;
}

std::uint32_t Adler32(const Bytes& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// Deflate with the fixed Huffman codes, matching only runs of one repeated byte (distance 1).
// After the row filters below, an enlarged pixel-art picture is nearly all such runs.
class Deflater {
 public:
  Bytes Zlib(const Bytes& data) {
    out_ = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
    Bits(1, 1);           // the last block
    Bits(1, 2);           // fixed codes
    for (std::size_t i = 0; i < data.size();) {
      std::size_t run = 0;
      while (i > 0 && i + run < data.size() && run < 258 && data[i + run] == data[i - 1]) ++run;
      if (run >= 3) {
        Length(static_cast<int>(run));
        Code(0, 5);  // distance 1
        i += run;
      } else {
        Symbol(data[i++]);
      }
    }
    Symbol(256);  // end of block
    if (count_ > 0) out_.push_back(static_cast<std::uint8_t>(bits_));
    Put32Be(out_, Adler32(data));
    return out_;
  }

 private:
  // Extra bits go in lowest bit first, Huffman codes highest bit first.
  void Bits(std::uint32_t value, int count) {
    for (int k = 0; k < count; ++k) {
      bits_ |= ((value >> k) & 1U) << count_;
      if (++count_ == 8) {
        out_.push_back(static_cast<std::uint8_t>(bits_));
        bits_ = 0;
        count_ = 0;
      }
    }
  }
  void Code(std::uint32_t code, int length) {
    for (int k = length - 1; k >= 0; --k) Bits(code >> k, 1);
  }
  void Symbol(int s) {
    if (s < 144) return Code(0x30 + static_cast<std::uint32_t>(s), 8);
    if (s < 256) return Code(0x190 + static_cast<std::uint32_t>(s - 144), 9);
    if (s < 280) return Code(static_cast<std::uint32_t>(s - 256), 7);
    Code(0xC0 + static_cast<std::uint32_t>(s - 280), 8);
  }
  void Length(int length) {
    static constexpr int Base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int Extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int code = 28;
    while (Base[code] > length) --code;
    Symbol(257 + code);
    Bits(static_cast<std::uint32_t>(length - Base[code]), Extra[code]);
  }

  Bytes out_;
  std::uint32_t bits_ = 0;
  int count_ = 0;
};

void Chunk(Bytes& png, const char (&type)[5], const Bytes& data) {
  Put32Be(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  Put32Be(png, Crc32(png.data() + start, png.size() - start));
}

// 8-bit RGBA. A row equal to the one above is filtered "up" (all zeros), any other "sub"
// (each byte less the pixel before), which leaves runs of zeros along same-coloured pixels.
Bytes Png(int size) {
  const std::vector<Rgba> face = gomoku::FaceImage(size);
  const auto side = static_cast<std::size_t>(size);
  Bytes raw;
  for (std::size_t y = 0; y < side; ++y) {
    const Rgba* row = &face[y * side];
    const bool sameAsAbove = y > 0 && std::equal(row, row + side, row - side);
    raw.push_back(sameAsAbove ? 2 : 1);
    for (std::size_t x = 0; x < side; ++x) {
      const Rgba before = sameAsAbove ? row[x - side] : x > 0 ? row[x - 1] : gomoku::FaceClear;
      for (auto [now, then] : {std::pair{row[x].R, before.R}, std::pair{row[x].G, before.G},
                               std::pair{row[x].B, before.B}, std::pair{row[x].A, before.A}}) {
        raw.push_back(static_cast<std::uint8_t>(now - then));
      }
    }
  }
  Bytes header;
  Put32Be(header, static_cast<std::uint32_t>(size));
  Put32Be(header, static_cast<std::uint32_t>(size));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filters, in order
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", Deflater().Zlib(raw));
  Chunk(png, "IEND", {});
  return png;
}

// --- ICO -----------------------------------------------------------------------------------

// Up to 64 px a bitmap, as every Windows reads: 32-bit BGRA rows from the bottom, then the
// 1-bit mask of clear pixels. The 256 px size is a PNG, as Windows allows for it, a quarter
// of a megabyte less.
Bytes IconBitmap(int size) {
  const std::vector<Rgba> face = gomoku::FaceImage(size);
  const auto side = static_cast<std::size_t>(size);
  Bytes bmp;
  for (std::uint32_t v :
       {40U, static_cast<std::uint32_t>(size), 2U * static_cast<std::uint32_t>(size)})
    Put32Le(bmp, v);
  Put16Le(bmp, 1);                              // planes
  Put16Le(bmp, 32);                             // bits per pixel
  for (int k = 0; k < 6; ++k) Put32Le(bmp, 0);  // no compression; sizes and palette unused
  for (std::size_t y = side; y-- > 0;) {
    for (std::size_t x = 0; x < side; ++x) {
      const Rgba p = face[y * side + x];
      bmp.insert(bmp.end(), {p.B, p.G, p.R, p.A});
    }
  }
  const std::size_t maskStride = (side + 31) / 32 * 4;
  for (std::size_t y = side; y-- > 0;) {
    Bytes mask(maskStride, 0);
    for (std::size_t x = 0; x < side; ++x) {
      if (face[y * side + x].A == 0) mask[x / 8] |= static_cast<std::uint8_t>(0x80U >> (x % 8));
    }
    bmp.insert(bmp.end(), mask.begin(), mask.end());
  }
  return bmp;
}

Bytes Ico(const std::vector<int>& sizes) {
  std::vector<Bytes> images;
  for (int size : sizes) images.push_back(size > 64 ? Png(size) : IconBitmap(size));
  Bytes ico;
  Put16Le(ico, 0);
  Put16Le(ico, 1);  // an icon, not a cursor
  Put16Le(ico, static_cast<std::uint32_t>(images.size()));
  auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const auto side = static_cast<std::uint8_t>(sizes[i] % 256);  // 0 stands for 256
    ico.insert(ico.end(), {side, side, 0, 0});                    // no palette
    Put16Le(ico, 1);
    Put16Le(ico, 32);
    Put32Le(ico, static_cast<std::uint32_t>(images[i].size()));
    Put32Le(ico, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const Bytes& image : images) ico.insert(ico.end(), image.begin(), image.end());
  return ico;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc < 3) throw std::invalid_argument("usage: make_icons FILE.png SIZE | FILE.ico SIZE...");
    const std::string file = argv[1];
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
      std::size_t used = 0;
      const int size = std::stoi(argv[i], &used);
      if (used != std::string_view(argv[i]).size() || !gomoku::IsFaceSize(size))
        throw std::invalid_argument(std::string("not a multiple of 16 px: ") + argv[i]);
      sizes.push_back(size);
    }
    Bytes bytes;
    if (file.ends_with(".png") && sizes.size() == 1) {
      bytes = Png(sizes[0]);
    } else if (file.ends_with(".ico")) {
      for (int size : sizes)
        if (size > 256) throw std::invalid_argument("an icon holds sizes up to 256 px");
      bytes = Ico(sizes);
    } else {
      throw std::invalid_argument("one size for a .png, any for an .ico: " + file);
    }
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + file);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_icons: %s\n", e.what());
    return 1;
  }
}
