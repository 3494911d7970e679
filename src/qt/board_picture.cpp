#include "qt/board_picture.h"

#include <QPainter>

#include "qt/qt_look.h"

namespace gomoku {

QImage RenderBoard(const BoardPicture& picture) {
  QImage image(picture.Side, picture.Side, QImage::Format_RGB32);

  // The fills in device pixels, before the image takes its ratio: a 2 px pen scaled to a
  // fractional ratio would come out a pixel thicker on some lines than on others.
  {
    QPainter fills(&image);
    for (const PictureFill& f : picture.Fills) {
      fills.fillRect(f.Rect.Left, f.Rect.Top, f.Rect.Right - f.Rect.Left,
                     f.Rect.Bottom - f.Rect.Top, ToQColor(f.Colour));
    }
  }
  image.setDevicePixelRatio(picture.Scale);

  // Filled discs rather than a thick pen round a tiny ellipse, which not every raster
  // engine fills solid; in window pixels, smoothed at the image's ratio.
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (const PictureDisc& d : picture.Discs) {
    p.setBrush(ToQColor(d.Colour));
    p.drawEllipse(QPointF(d.Centre.X, d.Centre.Y), d.Radius, d.Radius);
  }
  return image;
}

}  // namespace gomoku
