// Writes the face as hicolor theme PNGs: OUTDIR/<size>x<size>/apps/NAME.png.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "qt/face_icon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_icons OUTDIR NAME\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString out = QString::fromLocal8Bit(argv[1]), name = QString::fromLocal8Bit(argv[2]);
  auto save = [&](const QImage& image) {
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(out).arg(image.width());
    return QDir().mkpath(dir) && image.save(dir + '/' + name + ".png");
  };
  bool ok = save(gomoku::FacePixmap().toImage());
  for (int size : gomoku::ThemeFaceSizes) ok = save(gomoku::DrawFace(size)) && ok;
  return ok ? 0 : 1;
}
