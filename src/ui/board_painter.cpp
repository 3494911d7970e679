#include "ui/board_painter.h"

#include <QPainter>
#include <QPen>

namespace gomoku {

namespace {

constexpr int GridFirst = GameFlow::Margin;
constexpr int GridStep = GameFlow::CellPixels;
constexpr int GridLast = GridFirst + BoardSize * GridStep;
constexpr qreal DiscDiameter = 23.0;  // a 5 px ellipse under an 18 px pen

}  // namespace

QImage ComposeBoard(const BoardArray& board, qreal devicePixelRatio) {
  const int side = qRound(PicturePixels * devicePixelRatio);
  QImage image(side, side, QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(BoardColor);

  QPainter p(&image);
  p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap));
  for (int at = GridFirst; at <= GridLast; at += GridStep) {
    p.drawLine(QPointF(at, GridFirst), QPointF(at, GridLast));
    p.drawLine(QPointF(GridFirst, at), QPointF(GridLast, at));
  }

  // Filled discs rather than a thick pen round a tiny ellipse, which not every raster
  // engine fills solid. An empty cell's disc would be board colour on board colour.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    for (std::int32_t y = 0; y < BoardSize; ++y) {
      const CellValue v = board[x][y];
      if (v != CellPlayer && v != CellComputer) continue;
      p.setBrush(v == CellPlayer ? Qt::black : Qt::white);
      const QPointF centre(GridFirst + GridStep * (x + 0.5), GridFirst + GridStep * (y + 0.5));
      p.drawEllipse(centre, DiscDiameter / 2, DiscDiameter / 2);
    }
  }
  return image;
}

}  // namespace gomoku
