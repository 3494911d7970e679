#pragma once

#include <windows.h>

#include "flow/game_flow.h"
#include "game/game_random.h"
#include "win32/gdi.h"

namespace gomoku {

// A periodic timer of the window: its ticks arrive as the window's own timer messages.
class WindowTimer {
 public:
  WindowTimer(UINT_PTR id, UINT intervalMs) : id_(id), interval_(intervalMs) {}
  void Attach(HWND window) { window_ = window; }
  UINT_PTR Id() const { return id_; }
  void SetEnabled(bool enabled);

 private:
  HWND window_ = nullptr;
  UINT_PTR id_;
  UINT interval_;
  bool enabled_ = false;
};

// The one window: menu, board and blink timer. Each message has a short handler that hands
// it to the game flow; the flow reaches back through GameWindow. Sizes are those of the
// board picture at 96 dpi, scaled to the window's own resolution. Only what the entry
// point needs is public.
class TMainForm final : private GameWindow {
 public:
  explicit TMainForm(HINSTANCE instance);
  ~TMainForm() override;
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // Creates the window (its creation runs FormCreate), sizes and centres it, shows it.
  bool Show(int showCommand);

 private:
  // Components, in the order the game names them. N3 to N7 are the commands' ids.
  HMENU MainMenu = nullptr;
  HMENU N1 = nullptr;
  HMENU N2 = nullptr;
  WindowTimer ShanShuoTimer;
  static constexpr UINT N3 = 103;
  static constexpr UINT N4 = 104;
  static constexpr UINT N5 = 105;
  static constexpr UINT N6 = 106;
  static constexpr UINT N7 = 107;

  // GameWindow
  void DrawBoard() override;
  void AnnounceWinner(CellValue winner) override;
  void SetBlinkTimer(bool enabled) override;

  void FormCreate();
  // (x, y) in window pixels at scale 1, as the board's geometry counts them.
  void FormMouseDown(int x, int y);
  void FormPaint();
  void N3Click();
  void N4Click();
  void N5Click();
  void N6Click();
  void N7Click();
  void ShanShuoTimerTimer();

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT HandleMessage(UINT message, WPARAM w, LPARAM l);
  void BuildMenu();
  void OnCommand(UINT id);
  void OnMouseDown(LPARAM at);
  void OnDpiChanged(UINT dpi, const RECT& suggested);
  // Sizes the window for a 550 x 550 picture at the given resolution and moves its top
  // left corner to `at`, or centres it on its screen's work area when `at` is null.
  void PlaceWindow(UINT dpi, const POINT* at);
  void LoadIcons(UINT dpi);
  SIZE ClientSize() const;

  HINSTANCE instance_;
  HWND window_ = nullptr;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  gdi::Icon bigIcon_;
  gdi::Icon smallIcon_;
  GameRandom random_;
  GameFlow flow_;
};

}  // namespace gomoku

extern gomoku::TMainForm* MainForm;
