#pragma once

#include <cstddef>
#include <cstdint>

#include "game/random_source.h"

namespace gomoku::fuzz {

// Reads the fuzzer's bytes front to back; past the end it yields zeros.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }
  bool Done() const { return pos_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Draws taken from the bytes. Once they run out, the draws walk every (x, y) pair of the
// block in turn, so a draw that waits for an empty cell always ends.
class ByteRandom final : public RandomSource {
 public:
  explicit ByteRandom(ByteReader& bytes) : bytes_(bytes) {}
  void Randomize() override {}
  int Random(int n) override {
    if (!bytes_.Done()) return bytes_.Next() % n;
    const std::uint64_t i = walked_++;
    return static_cast<int>(i % 2 == 0 ? (i / 2) % n : (i / 2 / n) % n);
  }

 private:
  ByteReader& bytes_;
  std::uint64_t walked_ = 0;
};

}  // namespace gomoku::fuzz
