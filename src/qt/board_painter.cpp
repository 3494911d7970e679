#include "qt/board_painter.h"

#include <QPainter>
#include <QPen>

#include "look/colours.h"
#include "look/geometry.h"
#include "qt/qt_look.h"

namespace gomoku {

QImage ComposeBoard(const BoardArray& board, qreal devicePixelRatio) {
  const int side = qRound(PicturePixels * devicePixelRatio);
  QImage image(side, side, QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(ToQColor(BoardColor));

  QPainter p(&image);
  p.setPen(QPen(ToQColor(GridColor), GridPenPixels, Qt::SolidLine, Qt::SquareCap));
  for (int at = GridFirst; at <= GridLast; at += CellPixels) {
    p.drawLine(QPointF(at, GridFirst), QPointF(at, GridLast));
    p.drawLine(QPointF(GridFirst, at), QPointF(GridLast, at));
  }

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

void DrawFocusRing(QImage& picture, Cell c) {
  // The frame is given in device pixels: paint it on the picture at scale 1, so that no
  // rounding of the painter's own moves a bar off the grid line beneath it.
  const qreal ratio = picture.devicePixelRatio();
  const DeviceFrame ring = FocusRing(c, ratio);
  picture.setDevicePixelRatio(1.0);
  {
    QPainter p(&picture);
    const QColor colour = ToQColor(FocusRingColor);
    const DeviceRect& o = ring.Outer;
    const DeviceRect& i = ring.Inner;
    p.fillRect(QRect(QPoint(o.Left, o.Top), QPoint(o.Right - 1, i.Top - 1)), colour);
    p.fillRect(QRect(QPoint(o.Left, i.Bottom), QPoint(o.Right - 1, o.Bottom - 1)), colour);
    p.fillRect(QRect(QPoint(o.Left, i.Top), QPoint(i.Left - 1, i.Bottom - 1)), colour);
    p.fillRect(QRect(QPoint(i.Right, i.Top), QPoint(o.Right - 1, i.Bottom - 1)), colour);
  }
  picture.setDevicePixelRatio(ratio);
}

}  // namespace gomoku
