#include "win32/board_picture.h"

#include "win32/gdi.h"

namespace gomoku {

namespace {

void FillSolid(HDC dc, RECT r, Rgb colour) {
  const gdi::Brush brush(CreateSolidBrush(gdi::ToColorRef(colour)));
  FillRect(dc, &r, brush.Get());
}

// GDI's disc: an ellipse with a 1 px pen and a brush, both of the stone's colour, made once
// for each run of discs of one colour.
void DrawDiscs(HDC dc, const BoardPicture& picture) {
  const auto px = [&picture](double window) { return ToDevicePixels(window, picture.Scale); };
  const auto end = picture.Discs.end();
  for (auto disc = picture.Discs.begin(); disc != end;) {
    const Rgb colour = disc->Colour;
    const gdi::Pen pen(CreatePen(PS_SOLID, 1, gdi::ToColorRef(colour)));
    const gdi::Brush brush(CreateSolidBrush(gdi::ToColorRef(colour)));
    const gdi::Selected withPen(dc, pen.Get());
    const gdi::Selected withBrush(dc, brush.Get());
    for (; disc != end && disc->Colour == colour; ++disc) {
      const PointF c = disc->Centre;
      const double r = disc->Radius;
      Ellipse(dc, px(c.X - r), px(c.Y - r), px(c.X + r), px(c.Y + r));
    }
  }
}

}  // namespace

void PaintBoardPicture(HDC target, SIZE area, const BoardPicture& picture) {
  const gdi::MemoryDc dc(CreateCompatibleDC(target));
  const gdi::Bitmap bitmap(CreateCompatibleBitmap(target, area.cx, area.cy));
  if (!dc || !bitmap) return;
  {
    const gdi::Selected into(dc.Get(), bitmap.Get());
    FillSolid(dc.Get(), RECT{0, 0, area.cx, area.cy}, WindowColor);
    for (const PictureFill& fill : picture.Fills) {
      const DeviceRect& r = fill.Rect;
      FillSolid(dc.Get(), RECT{r.Left, r.Top, r.Right, r.Bottom}, fill.Colour);
    }
    DrawDiscs(dc.Get(), picture);
    BitBlt(target, 0, 0, area.cx, area.cy, dc.Get(), 0, 0, SRCCOPY);
  }
  // Out to the screen now, not at the next turn of the message loop: the demonstration
  // paints every move from inside one command.
  GdiFlush();
}

}  // namespace gomoku
