#include "look/board_picture.h"

namespace gomoku {

namespace {

DeviceRect ToDevice(RectI r, double scale) {
  return {ToDevicePixels(r.Left, scale), ToDevicePixels(r.Top, scale),
          ToDevicePixels(r.Right, scale), ToDevicePixels(r.Bottom, scale)};
}

}  // namespace

BoardPicture ComposeBoardPicture(const BoardArray& board, double scale, std::optional<Cell> aim,
                                 std::optional<Cell> ring) {
  BoardPicture picture;
  picture.Scale = scale;
  picture.Side = ToDevicePixels(PicturePixels, scale);
  auto& fills = picture.Fills;
  fills.reserve(2 * (BoardSize + 1) + 11);
  fills.push_back({{0, 0, picture.Side, picture.Side}, BoardColor});
  if (aim) {
    fills.push_back({ToDevice(AimRow(*aim), scale), AimColor});
    fills.push_back({ToDevice(AimColumn(*aim), scale), AimColor});
  }

  const DeviceSpan along = GridLineAlong(scale);
  for (std::int32_t at = GridFirst; at <= GridLast; at += CellPixels) {
    const DeviceSpan across = GridLineAcross(at, scale);
    fills.push_back({{across.From, along.From, across.To, along.To}, GridColor});
    fills.push_back({{along.From, across.From, along.To, across.To}, GridColor});
  }
  // Over the grid, under the stones: it meets a disc only where the grid does.
  if (ring) {
    const RingFrames frames = FocusRing(*ring, scale);
    for (const DeviceRect& bar : FrameBars(frames.Bars)) fills.push_back({bar, FocusRingColor});
    for (const DeviceRect& bar : FrameBars(frames.Inside)) {
      fills.push_back({bar, FocusRingInnerColor});
    }
  }

  // An empty cell's disc would be board colour on board colour.
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    for (std::int32_t y = 0; y < BoardSize; ++y) {
      const CellValue v = At(board, {x, y});
      if (v != CellPlayer && v != CellComputer) continue;
      picture.Discs.push_back({DiscCentre({x, y}), DiscDiameter / 2,
                               v == CellPlayer ? PlayerStoneColor : ComputerStoneColor});
    }
  }
  return picture;
}

}  // namespace gomoku
