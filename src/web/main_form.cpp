#include "web/main_form.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <string>

#include "look/geometry.h"
#include "look/menu.h"
#include "look/texts.h"

gomoku::TMainForm* MainForm = nullptr;

// The page's side, in glue.js: only what C++ cannot reach in the browser.
extern "C" {
void GlueStart();
std::int32_t GlueFitBoard();
void GluePaint(const std::uint8_t* rgba, std::int32_t side, std::int32_t top, std::int32_t rows);
void GlueShowMessage(const char* caption, const char* text, bool information);
void GlueOpenLink(const char* address);
void GlueMakeGrid(std::int32_t size, double first, double last, double picture);
void GlueNameCell(std::int32_t x, std::int32_t y, const char* label);
void GlueCursorCell(std::int32_t x, std::int32_t y, bool focus);
void GlueAnnounce(const char* text);
}

namespace gomoku {

namespace {

constexpr const char* Board = "#board";

std::string Text(std::string_view text) { return std::string(text); }

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* form) {
  static_cast<TMainForm*>(form)->FitBoard();
  return EM_FALSE;
}

}  // namespace

TMainForm::TMainForm() : flow_(*this, random_) {
  GlueStart();
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
  FitBoard();
  FormCreate();
  // The first picture at once, as the page starts: it shows in the first frame after it
  // either way, and nothing else runs before that frame.
  emscripten_cancel_animation_frame(paintRequest_);
  FormPaint();
  // The 400 cells for screen readers come in the task after that frame, so that laying them
  // out does not hold back the first sight of the board.
  emscripten_request_animation_frame(
      [](double, void* form) -> EM_BOOL {
        // Not emscripten_async_call, which brings its whole Browser library into the page.
        emscripten_set_timeout([](void* f) { static_cast<TMainForm*>(f)->MakeGrid(); }, 0, form);
        return EM_FALSE;
      },
      this);
}

void TMainForm::MakeGrid() {
  GlueMakeGrid(BoardSize, GridFirst, GridLast, PicturePixels);
  gridMade_ = true;
  std::vector<Cell> all;
  for (std::int32_t y = 0; y < BoardSize; ++y) {
    for (std::int32_t x = 0; x < BoardSize; ++x) all.push_back({x, y});
  }
  CellsRenamed(all);
  GlueCursorCell(flow_.Cursor().X, flow_.Cursor().Y, false);
}

void TMainForm::FitBoard() { ResizeBoard(GlueFitBoard()); }

void TMainForm::ResizeBoard(std::int32_t side) {
  if (side <= 0 || side == side_) return;
  side_ = side;
  emscripten_set_canvas_element_size(Board, side, side);
  DrawBoard();
}

std::int32_t TMainForm::WindowPixel(double css, double width) {
  return ToWindowPixel(css, width / PicturePixels);
}

std::optional<Cell> TMainForm::CellAt(double x, double y, double width) {
  if (width <= 0) return std::nullopt;
  return CellAtPoint(x, y, width / PicturePixels);
}

void TMainForm::PointerDown() { flow_.PointerDown(); }

void TMainForm::BoardPointerDown(double x, double y, double width) {
  if (width <= 0) return;
  FormMouseDown(WindowPixel(x, width), WindowPixel(y, width));
}

void TMainForm::AimAt(double x, double y, double width) { flow_.Aim(CellAt(x, y, width)); }

void TMainForm::EndAim(bool play, double x, double y, double width) {
  // Off the board the mark was already gone, and lifting there plays nothing.
  if (flow_.EndAim() && play && CellAt(x, y, width)) {
    FormMouseDown(WindowPixel(x, width), WindowPixel(y, width));
  }
}

void TMainForm::MenuCommand(std::string_view name) {
  if (const auto command = CommandNamed(name)) RunCommand(*this, *command);
}

void TMainForm::DrawBoard() {
  // The browser shows nothing before the running event returns (the demonstration paints
  // from inside one command), so the picture is composed once, for the next frame.
  if (paintQueued_) return;
  paintQueued_ = true;
  paintRequest_ = emscripten_request_animation_frame(
      [](double, void* form) -> EM_BOOL {
        static_cast<TMainForm*>(form)->FormPaint();
        return EM_FALSE;
      },
      this);
}

bool TMainForm::BoardKeyDown(const KeyEvent& key) { return flow_.KeyDown(key); }

void TMainForm::BoardFocus(bool in, bool byKey) {
  // Orca, in Firefox's browse mode on a page just loaded, can name only the grid as it takes
  // the focus; once on the grid it is in focus mode and speaks the focused cell.
  flow_.BoardFocus(in, byKey, GameFlow::FocusSpeech::FlowSaysCellFirst);
}

void TMainForm::CellClick(std::int32_t x, std::int32_t y) { flow_.ActivateCell({x, y}); }

void TMainForm::FormPaint() {
  paintQueued_ = false;
  // Composed once, handed over band by band; the scale is the backing store's own, so the
  // picture fills it exactly.
  const BoardPicture picture =
      ComposeBoardPicture(flow_.Game().Board, static_cast<double>(side_) / PicturePixels,
                          flow_.AimCell(), flow_.RingCell());
  const std::int32_t step = StripRows(side_);
  for (std::int32_t top = 0; top < side_; top += step) {
    const std::int32_t rows = std::min(step, side_ - top);
    RenderBand(picture, top, rows, strip_);
    GluePaint(strip_.Rgba.get(), side_, top, rows);
  }
}

void TMainForm::CellsRenamed(const std::vector<Cell>& cells) {
  if (!gridMade_) return;  // the grid names every cell as it is made
  for (const Cell& c : cells) GlueNameCell(c.X, c.Y, flow_.CellLabel(c).c_str());
}

void TMainForm::CursorMoved(Cell to) {
  if (gridMade_) GlueCursorCell(to.X, to.Y, flow_.FocusedCell().has_value());
}

void TMainForm::Announce(std::string_view text) { GlueAnnounce(Text(text).c_str()); }

void TMainForm::AnnounceWinner(CellValue winner) {
  GlueShowMessage(Text(texts::ApplicationTitle).c_str(), Text(texts::WinnerMessage(winner)).c_str(),
                  false);
}

// The About box closes through here too; the flow heeds only its own message's close.
void TMainForm::MessageClosed() { flow_.MessageClosed(); }

void TMainForm::SetBlinkTimer(bool enabled) {
  if (ShanShuoTimer != 0) {
    emscripten_clear_interval(ShanShuoTimer);
    ShanShuoTimer = 0;
  }
  if (!enabled) return;
  ShanShuoTimer = emscripten_set_interval(
      [](void* form) { static_cast<TMainForm*>(form)->ShanShuoTimerTimer(); }, ShanShuoIntervalMs,
      this);
}

void TMainForm::FormCreate() { flow_.FormCreate(); }

void TMainForm::FormMouseDown(std::int32_t x, std::int32_t y) { flow_.FormMouseDown(x, y); }

void TMainForm::N3Click() { flow_.N3Click(); }
void TMainForm::N4Click() { flow_.N4Click(); }
void TMainForm::N5Click() { flow_.N5Click(); }

void TMainForm::N6Click() {
  GlueShowMessage(Text(texts::AboutCaption).c_str(), texts::AboutText().c_str(), true);
}

void TMainForm::N7Click() {
  // A refusal stays silent: the game goes on as it was.
  GlueOpenLink(texts::WebLinkAddress().c_str());
}

void TMainForm::ShanShuoTimerTimer() { flow_.BlinkTick(); }

}  // namespace gomoku
