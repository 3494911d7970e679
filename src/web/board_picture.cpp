#include "web/board_picture.h"

#include <algorithm>
#include <cstdint>

extern "C" void GluePaint(const std::uint8_t* rgba, std::int32_t side, std::int32_t top,
                          std::int32_t rows);

namespace gomoku {

void PaintBoardPicture(const BoardPicture& picture, BoardStrip& strip) {
  const std::int32_t side = picture.Side;
  const std::int32_t step = StripRows(side);
  for (std::int32_t top = 0; top < side; top += step) {
    const std::int32_t rows = std::min(step, side - top);
    RenderBand(picture, top, rows, strip);
    GluePaint(strip.Rgba.get(), side, top, rows);
  }
}

}  // namespace gomoku
