#pragma once

#include <windows.h>
// windows.h first: shellapi.h builds on it.
#include <shellapi.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/game_flow.h"
#include "game/game_random.h"
#include "look/menu.h"
#include "win32/gdi.h"

namespace gomoku {

// A periodic timer of the window: its ticks arrive as the window's own timer messages.
class WindowTimer {
 public:
  WindowTimer(UINT_PTR id, UINT intervalMs) : id_(id), interval_(intervalMs) {}
  void Attach(HWND window) { window_ = window; }
  UINT_PTR Id() const { return id_; }
  UINT Interval() const { return interval_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

 private:
  HWND window_ = nullptr;
  UINT_PTR id_;
  UINT interval_;
  bool enabled_ = false;
};

// What the window asks of the system outside itself: a modal message box and the shell's
// "open" of the web address. The program makes the real calls; tests put recorders around
// them or in their place.
struct SystemCalls {
  std::function<int(HWND owner, LPCWSTR text, LPCWSTR caption, UINT flags)> ShowMessageBox =
      MessageBoxW;
  std::function<HINSTANCE(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                          LPCWSTR directory, INT show)>
      OpenWithShell = ShellExecuteW;
};

class MainFormSeam;
class BoardAccessible;

// A menu command's id in WM_COMMAND: 103 to 107 for N3 to N7.
constexpr UINT CommandId(MenuCommand command) { return 103 + UINT(command); }

// The one window: menu, board and blink timer. Each message has a short handler that hands
// it to the game flow; the flow reaches back through GameWindow. Sizes are those of the
// board picture at 96 dpi, scaled to the window's own resolution. Only what the entry
// point needs is public: tests come in through MainFormSeam and the window's messages.
class TMainForm final : private GameWindow {
 public:
  explicit TMainForm(HINSTANCE instance, SystemCalls calls = {});
  ~TMainForm() override;
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // Creates the window (its creation runs FormCreate), sizes and centres it, shows it.
  bool Show(int showCommand);

 private:
  friend class MainFormSeam;

  // Components, in the order the game names them. N3 to N7 are the commands' ids.
  HMENU MainMenu = nullptr;
  HMENU N1 = nullptr;
  HMENU N2 = nullptr;
  WindowTimer ShanShuoTimer;
  static constexpr UINT N3 = CommandId(MenuCommand::PlayerFirst);
  static constexpr UINT N4 = CommandId(MenuCommand::ComputerFirst);
  static constexpr UINT N5 = CommandId(MenuCommand::Demo);
  static constexpr UINT N6 = CommandId(MenuCommand::AboutGame);
  static constexpr UINT N7 = CommandId(MenuCommand::Visit);

  // GameWindow
  void DrawBoard() override;
  void AnnounceWinner(CellValue winner) override;
  void SetBlinkTimer(bool enabled) override;
  void CursorMoved(Cell to) override;
  void CellsRenamed(const std::vector<Cell>& cells) override;
  void Announce(std::string_view text) override;

  void FormCreate();
  // A press on the board at (x, y) in the client area's device pixels.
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
  void OnFocus(bool in);
  void PaintBoard(HDC dc);
  LRESULT OnGetObject(WPARAM w, LPARAM l);
  void OnDpiChanged(UINT dpi, const RECT& suggested);
  // Sizes the window for a 550 x 550 picture at the given resolution and moves its top
  // left corner to `at`, or centres it on its screen's work area when `at` is null.
  void PlaceWindow(UINT dpi, const POINT* at);
  void LoadIcons(UINT dpi);
  SIZE ClientSize() const;

  HINSTANCE instance_;
  SystemCalls calls_;
  HWND window_ = nullptr;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  gdi::Icon bigIcon_;
  gdi::Icon smallIcon_;
  GameRandom random_;
  GameFlow flow_;
  std::wstring status_;  // the last announcement, read by screen readers
  BoardAccessible* accessible_ = nullptr;
};

// The narrow way in for tests: the game state, the window and its components. Commands
// and clicks reach the window as its messages, as the user's do.
class MainFormSeam {
 public:
  explicit MainFormSeam(TMainForm& form) : form_(form) {}

  GameState& Game() const { return form_.flow_.Game(); }
  HWND Window() const { return form_.window_; }
  HMENU MainMenu() const { return form_.MainMenu; }
  HMENU N1() const { return form_.N1; }
  HMENU N2() const { return form_.N2; }
  static constexpr UINT N3 = TMainForm::N3;
  static constexpr UINT N4 = TMainForm::N4;
  static constexpr UINT N5 = TMainForm::N5;
  static constexpr UINT N6 = TMainForm::N6;
  static constexpr UINT N7 = TMainForm::N7;
  const WindowTimer& ShanShuoTimer() const { return form_.ShanShuoTimer; }
  Cell Cursor() const { return form_.flow_.Cursor(); }
  bool RingShown() const { return form_.flow_.RingCell().has_value(); }

 private:
  TMainForm& form_;
};

}  // namespace gomoku

// The program's one window, named so that a debugger finds it; nothing reads it.
extern gomoku::TMainForm* MainForm;
