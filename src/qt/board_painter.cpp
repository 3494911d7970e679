#include "qt/board_painter.h"

#include <QPainter>

#include "look/colours.h"
#include "look/geometry.h"
#include "qt/qt_look.h"

namespace gomoku {

namespace {

// The ring's frame as four bars, in device pixels like the grid beneath it.
void DrawFocusRing(QPainter& p, Cell c, qreal devicePixelRatio) {
  for (const DeviceRect& bar : FrameBars(FocusRing(c, devicePixelRatio))) {
    p.fillRect(bar.Left, bar.Top, bar.Right - bar.Left, bar.Bottom - bar.Top,
               ToQColor(FocusRingColor));
  }
}

}  // namespace

QImage ComposeBoard(const BoardArray& board, qreal devicePixelRatio, const Cell* ring) {
  const int side = qRound(PicturePixels * devicePixelRatio);
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(ToQColor(BoardColor));

  // The grid as bars in device pixels, before the image takes its ratio: a 2 px pen scaled
  // to a fractional ratio would come out a pixel thicker on some lines than on others.
  {
    QPainter grid(&image);
    const DeviceSpan along = GridLineAlong(devicePixelRatio);
    for (int at = GridFirst; at <= GridLast; at += CellPixels) {
      const DeviceSpan across = GridLineAcross(at, devicePixelRatio);
      const int width = across.To - across.From;
      const int length = along.To - along.From;
      grid.fillRect(across.From, along.From, width, length, ToQColor(GridColor));
      grid.fillRect(along.From, across.From, length, width, ToQColor(GridColor));
    }
    // Over the grid, under the stones: it meets a disc only where the grid does.
    if (ring != nullptr) DrawFocusRing(grid, *ring, devicePixelRatio);
  }
  image.setDevicePixelRatio(devicePixelRatio);

  QPainter p(&image);

  // Filled discs rather than a thick pen round a tiny ellipse, which not every raster
  // engine fills solid. An empty cell's disc would be board colour on board colour.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    for (std::int32_t y = 0; y < BoardSize; ++y) {
      const CellValue v = At(board, {x, y});
      if (v != CellPlayer && v != CellComputer) continue;
      p.setBrush(ToQColor(v == CellPlayer ? PlayerStoneColor : ComputerStoneColor));
      const PointF c = DiscCentre({x, y});
      p.drawEllipse(QPointF(c.X, c.Y), DiscDiameter / 2, DiscDiameter / 2);
    }
  }
  return image;
}

}  // namespace gomoku
