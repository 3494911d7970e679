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

void DrawGrid(HDC dc, double scale) {
  const DeviceSpan along = GridLineAlong(scale);
  for (std::int32_t at = GridFirst; at <= GridLast; at += CellPixels) {
    const DeviceSpan across = GridLineAcross(at, scale);
    FillSolid(dc, RECT{across.From, along.From, across.To, along.To}, GridColor);
    FillSolid(dc, RECT{along.From, across.From, along.To, across.To}, GridColor);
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

// The frame between the ring's outer and inner rectangles, as four bars.
void DrawRing(HDC dc, Cell c, double scale) {
  for (const DeviceRect& bar : FrameBars(FocusRing(c, scale))) {
    FillSolid(dc, RECT{bar.Left, bar.Top, bar.Right, bar.Bottom}, FocusRingColor);
  }
}

}  // namespace

void PaintBoardPicture(HDC target, SIZE area, const BoardArray& board, UINT dpi, const Cell* ring) {
  const Scale px(dpi);
  const gdi::MemoryDc dc(CreateCompatibleDC(target));
  const gdi::Bitmap bitmap(CreateCompatibleBitmap(target, area.cx, area.cy));
  if (!dc || !bitmap) return;
  {
    const gdi::Selected into(dc.Get(), bitmap.Get());
    FillSolid(dc.Get(), RECT{0, 0, area.cx, area.cy}, WindowColor);
    FillSolid(dc.Get(), RECT{0, 0, px(PicturePixels), px(PicturePixels)}, BoardColor);
    DrawGrid(dc.Get(), ScaleForDpi(dpi));
    // Over the grid, under the stones: it meets a disc only where the grid does.
    if (ring) DrawRing(dc.Get(), *ring, ScaleForDpi(dpi));
    DrawStones(dc.Get(), px, board, CellPlayer, PlayerStoneColor);
    DrawStones(dc.Get(), px, board, CellComputer, ComputerStoneColor);
    BitBlt(target, 0, 0, area.cx, area.cy, dc.Get(), 0, 0, SRCCOPY);
  }
  // Out to the screen now, not at the next turn of the message loop: the demonstration
  // paints every move from inside one command.
  GdiFlush();
}

}  // namespace gomoku
