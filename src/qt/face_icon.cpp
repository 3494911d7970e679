#include "qt/face_icon.h"

#include <QPainter>
#include <QPainterPath>

#include "look/face_picture.h"

namespace gomoku {

QPixmap FacePixmap() { return QPixmap(FaceXpm); }

QImage DrawFace(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 16.0, size / 16.0);  // laid out on the 16 x 16 picture's grid

  p.setPen(QPen(QColor(0x00, 0x80, 0x00), 1.0));
  p.setBrush(QColor(0x00, 0xFF, 0x00));
  p.drawEllipse(QPointF(8, 7.5), 7.3, 7.0);

  // Eyes squeezed shut with laughter.
  p.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  for (qreal x : {3.2, 9.8}) p.drawArc(QRectF(x, 4.2, 3.0, 3.0), 20 * 16, 140 * 16);

  // The wide open mouth.
  QPainterPath mouth;
  mouth.moveTo(2.6, 8.4);
  mouth.lineTo(13.4, 8.4);
  mouth.arcTo(QRectF(2.6, 3.6, 10.8, 9.0), 0, -180);
  mouth.closeSubpath();
  p.setPen(QPen(Qt::black, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(0xFF, 0x00, 0x00));
  p.drawPath(mouth);
  return image;
}

QIcon FaceIcon() {
  QIcon icon;
  icon.addPixmap(FacePixmap());
  for (int size : WindowFaceSizes) icon.addPixmap(QPixmap::fromImage(DrawFace(size)));
  return icon;
}

}  // namespace gomoku
