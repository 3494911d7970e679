#include "web/main_form.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "look/geometry.h"
#include "look/menu.h"
#include "look/texts.h"
#include "web/board_picture.h"
#include "web/menu_names.h"

gomoku::TMainForm* MainForm = nullptr;

// The page's side, in glue.js: only what C++ cannot reach in the browser.
extern "C" {
void GlueStart();
std::int32_t GlueFitBoard();
void GlueShowMessage(const char* caption, const char* text, bool information);
void GlueOpenLink(const char* address);
void GlueMakeGrid(std::int32_t count);
void GlueCoverGrid();
void GlueNameCell(std::int32_t index, const char* label);
void GlueCursorCell(std::int32_t index, bool focus);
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
  GlueMakeGrid(CellCount);
  gridMade_ = true;
  std::vector<Cell> all;
  for (std::int32_t i = 0; i < CellCount; ++i) all.push_back(CellAtIndex(i));
  CellsRenamed(all);
  GlueCursorCell(ChildIndex(flow_.Cursor()), false);
}

void TMainForm::FitBoard() { ResizeBoard(GlueFitBoard()); }

void TMainForm::ResizeBoard(std::int32_t side) {
  if (side <= 0 || side == side_) return;
  side_ = side;
  emscripten_set_canvas_element_size(Board, side, side);
  // The cells lie over the squares as this many device pixels paint them.
  if (gridMade_) GlueCoverGrid();
  DrawBoard();
}

DeviceRect TMainForm::Square(std::int32_t index) const {
  return CellRect(CellAtIndex(index), static_cast<double>(side_) / PicturePixels);
}

void TMainForm::PointerDown() { flow_.PointerDown(); }

void TMainForm::FormMouseDown(double x, double y, double width) {
  flow_.PressAt(x, y, Scale(width));
}

void TMainForm::FingerDown(std::int32_t id, double x, double y, double width) {
  flow_.FingerDown(id, x, y, Scale(width));
}

void TMainForm::FingerMove(std::int32_t id, double x, double y, double width) {
  flow_.FingerMove(id, x, y, Scale(width));
}

void TMainForm::FingerUp(std::int32_t id, double x, double y, double width) {
  flow_.FingerUp(id, x, y, Scale(width));
}

void TMainForm::FingerCancel(std::int32_t id) { flow_.FingerCancel(id); }

void TMainForm::MenuCommand(std::string_view name) {
  // The commands' handlers, in the commands' order.
  static constexpr void (TMainForm::*handlers[])() = {&TMainForm::N3Click, &TMainForm::N4Click,
                                                      &TMainForm::N5Click, &TMainForm::N6Click,
                                                      &TMainForm::N7Click};
  if (const auto command = CommandNamed(name)) (this->*handlers[std::size_t(*command)])();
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

void TMainForm::CellClick(std::int32_t index) {
  if (IsCellIndex(index)) flow_.ActivateCell(CellAtIndex(index));
}

void TMainForm::FormPaint() {
  paintQueued_ = false;
  // At the backing store's own scale, so that the picture fills it exactly.
  PaintBoardPicture(flow_.Picture(static_cast<double>(side_) / PicturePixels), strip_);
}

void TMainForm::CellsRenamed(const std::vector<Cell>& cells) {
  if (!gridMade_) return;  // the grid names every cell as it is made
  for (const Cell& c : cells) GlueNameCell(ChildIndex(c), flow_.CellLabel(c).c_str());
}

void TMainForm::CursorMoved(Cell to) {
  if (gridMade_) GlueCursorCell(ChildIndex(to), flow_.FocusedCell().has_value());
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
