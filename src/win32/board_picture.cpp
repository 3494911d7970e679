#include "win32/board_picture.h"

#include "look/colours.h"
#include "look/geometry.h"
#include "win32/gdi.h"

namespace gomoku {

namespace {

// Window pixels at scale 1 to device pixels.
class Scale {
 public:
  explicit Scale(UINT dpi) : factor_(ScaleForDpi(dpi)) {}
  int operator()(double window) const { return ToDevicePixels(window, factor_); }

 private:
  double factor_;
};

void FillSolid(HDC dc, RECT r, Rgb colour) {
  const gdi::Brush brush(CreateSolidBrush(gdi::ToColorRef(colour)));
  FillRect(dc, &r, brush.Get());
}

void DrawGrid(HDC dc, const Scale& px) {
  // A 2 px line with square ends, as a rectangle: device pixels land exactly where the
  // scaled line lies, at any resolution.
  const double half = GridPenPixels / 2.0;
  const int from = px(GridFirst - half);
  const int to = px(GridLast + half);
  for (std::int32_t at = GridFirst; at <= GridLast; at += CellPixels) {
    const int a = px(at - half);
    const int b = px(at + half);
    FillSolid(dc, RECT{a, from, b, to}, GridColor);
    FillSolid(dc, RECT{from, a, to, b}, GridColor);
  }
}

void DrawStones(HDC dc, const Scale& px, const BoardArray& board, CellValue side, Rgb colour) {
  const gdi::Pen pen(CreatePen(PS_SOLID, 1, gdi::ToColorRef(colour)));
  const gdi::Brush brush(CreateSolidBrush(gdi::ToColorRef(colour)));
  const gdi::Selected withPen(dc, pen.Get());
  const gdi::Selected withBrush(dc, brush.Get());
  const double radius = DiscDiameter / 2;
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    for (std::int32_t y = 0; y < BoardSize; ++y) {
      if (At(board, {x, y}) != side) continue;  // an empty cell's disc is board on board
      const PointF c = DiscCentre({x, y});
      Ellipse(dc, px(c.X - radius), px(c.Y - radius), px(c.X + radius), px(c.Y + radius));
    }
  }
}

}  // namespace

void PaintBoardPicture(HDC target, SIZE area, const BoardArray& board, UINT dpi) {
  const Scale px(dpi);
  const gdi::MemoryDc dc(CreateCompatibleDC(target));
  const gdi::Bitmap bitmap(CreateCompatibleBitmap(target, area.cx, area.cy));
  if (!dc || !bitmap) return;
  {
    const gdi::Selected into(dc.Get(), bitmap.Get());
    FillSolid(dc.Get(), RECT{0, 0, area.cx, area.cy}, WindowColor);
    FillSolid(dc.Get(), RECT{0, 0, px(PicturePixels), px(PicturePixels)}, BoardColor);
    DrawGrid(dc.Get(), px);
    DrawStones(dc.Get(), px, board, CellPlayer, PlayerStoneColor);
    DrawStones(dc.Get(), px, board, CellComputer, ComputerStoneColor);
    BitBlt(target, 0, 0, area.cx, area.cy, dc.Get(), 0, 0, SRCCOPY);
  }
  // Out to the screen now, not at the next turn of the message loop: the demonstration
  // paints every move from inside one command.
  GdiFlush();
}

}  // namespace gomoku
