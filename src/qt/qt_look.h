#pragma once

#include <QColor>
#include <QString>
#include <string_view>

#include "look/colours.h"

// The shared texts and colours in Qt's own types.
namespace gomoku {

inline QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QColor ToQColor(Rgb c) { return QColor(c.R, c.G, c.B); }

}  // namespace gomoku
