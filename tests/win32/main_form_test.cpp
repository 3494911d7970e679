#include "win32/main_form.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "look/build_settings.h"
#include "look/colours.h"
#include "look/geometry.h"
#include "look/texts.h"
#include "support/lines.h"
#include "support/test_support.h"
#include "win32/gdi.h"
#include "win32/keys.h"
#include "win32/wide_text.h"

namespace gomoku {
namespace {

using testing::Line;

// A message box the window asked for, and what the real box showed while it was open.
struct MessageBoxCall {
  HWND Owner = nullptr;
  std::wstring Text;
  std::wstring Caption;
  UINT Flags = 0;
  std::wstring ShownCaption;
  std::wstring ShownText;
  bool OwnerEnabledWhileOpen = true;
  int GameOverWhileOpen = -1;
  bool BlinkWhileOpen = true;
  int Result = 0;
};

struct ShellCall {
  HWND Owner = nullptr;
  std::wstring Verb;
  std::wstring File;
  bool Parameters = false;
  bool Directory = false;
  INT Show = 0;
};

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), int(text.size()))));
  return text;
}

std::wstring ClassName(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The visible dialog box of this thread, if there is one.
HWND OpenDialog() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM out) {
        if (ClassName(w) != L"#32770" || !IsWindowVisible(w)) return TRUE;
        *reinterpret_cast<HWND*>(out) = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The longest text of a static control in the box: its message.
std::wstring MessageOf(HWND box) {
  std::wstring longest;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM out) {
        auto& best = *reinterpret_cast<std::wstring*>(out);
        const std::wstring text = WindowText(child);
        if (ClassName(child) == L"Static" && text.size() > best.size()) best = text;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&longest));
  return longest;
}

class MainFormTest;

// The box on screen now, and the timer ticks spent on it.
struct OpenBox {
  MainFormTest* Test = nullptr;
  MessageBoxCall* Call = nullptr;
  int Ticks = 0;
  int Pressed = 0;
};

// The real window, shown on a private X server under Wine. Commands and clicks reach it as
// the messages the menu and the mouse send; message boxes are real and are closed with the
// Enter key; the shell's "open" is recorded instead of starting a browser.
class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The previous test's window asked the thread to quit; a box would close on that at once.
    MSG quit;
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    ASSERT_TRUE(form.Show(SW_SHOWNORMAL));
  }

  GameState& game() { return seam.Game(); }
  HWND window() { return seam.Window(); }

  void Command(UINT id) { SendMessageW(window(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }

  // A press of a mouse button at device pixel (x, y) of the client area.
  void Press(int x, int y, UINT message = WM_LBUTTONDOWN) {
    const WPARAM keys = message == WM_LBUTTONDOWN   ? MK_LBUTTON
                        : message == WM_RBUTTONDOWN ? MK_RBUTTON
                        : message == WM_MBUTTONDOWN ? MK_MBUTTON
                                                    : MAKEWPARAM(MK_XBUTTON1, XBUTTON1);
    SendMessageW(window(), message, keys, MAKELPARAM(x, y));
  }
  void ClickCell(Cell c) { Press(25 + 25 * c.X + 12, 25 + 25 * c.Y + 12); }

  // A real key press through the system's input queue, with Ctrl held when asked; returns
  // once the window has handled its release.
  void PressKey(WORD key, bool control = false) {
    std::vector<INPUT> input;
    const auto add = [&](WORD vk, DWORD flags) {
      INPUT i{};
      i.type = INPUT_KEYBOARD;
      i.ki.wVk = vk;
      i.ki.dwFlags = flags;
      input.push_back(i);
    };
    if (control) add(VK_CONTROL, 0);
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    if (control) add(VK_CONTROL, KEYEVENTF_KEYUP);
    ASSERT_EQ(SendInput(UINT(input.size()), input.data(), sizeof(INPUT)), input.size());
    const ULONGLONG end = GetTickCount64() + 5000;
    for (bool released = false; !released;) {
      ASSERT_LT(GetTickCount64(), end) << "the key's release never came";
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      MSG m;
      while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        released = released || (m.message == WM_KEYUP && m.wParam == key);
        TranslateMessage(&m);
        DispatchMessageW(&m);
      }
    }
  }

  // The client area as the screen shows it: 0xRRGGBB for each device pixel, row by row.
  std::vector<std::uint32_t> ClientPixels() {
    const SIZE size = ClientSize();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const gdi::WindowDc screen(window());
    const gdi::MemoryDc memory(CreateCompatibleDC(screen.Get()));
    const gdi::Bitmap bitmap(
        CreateDIBSection(memory.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const gdi::Selected selected(memory.Get(), bitmap.Get());
    BitBlt(memory.Get(), 0, 0, size.cx, size.cy, screen.Get(), 0, 0, SRCCOPY);
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(p, p + std::size_t(size.cx) * std::size_t(size.cy));
    for (std::uint32_t& v : pixels) v &= 0xFFFFFF;
    return pixels;
  }

  // What Windows sends when the window lands on a screen of another resolution.
  void MoveToDpi(UINT dpi) {
    RECT suggested{};
    GetWindowRect(window(), &suggested);
    SendMessageW(window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
  }

  SIZE ClientSize() {
    RECT r{};
    GetClientRect(window(), &r);
    return {r.right - r.left, r.bottom - r.top};
  }

  // Runs the thread's messages for `ms` milliseconds and counts the blink timer's ticks.
  int TicksWithin(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    int ticks = 0;
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
      MSG m;
      while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_TIMER && m.hwnd == window() && m.wParam == seam.ShanShuoTimer().Id())
          ++ticks;
        DispatchMessageW(&m);
      }
    }
    return ticks;
  }

  // The real box, shown by the real call; a thread timer, whose ticks the box's own message
  // loop delivers, reads it once it is on screen and presses Enter where the keyboard focus is.
  int ShowAndClose(HWND owner, LPCWSTR text, LPCWSTR caption, UINT flags) {
    MessageBoxCall call;
    call.Owner = owner;
    call.Text = text;
    call.Caption = caption;
    call.Flags = flags;
    open_ = OpenBox{this, &call, 0, 0};
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseOpenBox);
    call.Result = MessageBoxW(owner, text, caption, flags);
    KillTimer(nullptr, timer);
    open_ = OpenBox{};
    boxes.push_back(call);
    return call.Result;
  }

  static void CALLBACK CloseOpenBox(HWND, UINT, UINT_PTR, DWORD) {
    if (!open_.Test) return;
    MainFormTest& test = *open_.Test;
    MessageBoxCall& call = *open_.Call;
    const HWND box = OpenDialog();
    ++open_.Ticks;
    if (!box) {
      if (open_.Ticks == 250) {
        ADD_FAILURE() << "no message box came up in 5 s";
        PostQuitMessage(0);  // ends whatever modal loop runs instead
      }
      return;
    }
    if (open_.Pressed) {
      if (open_.Ticks - open_.Pressed > 100) {
        ADD_FAILURE() << "Enter did not close the box in 2 s";
        EndDialog(box, IDABORT);
      }
      return;
    }
    call.ShownCaption = WindowText(box);
    call.ShownText = MessageOf(box);
    call.OwnerEnabledWhileOpen = IsWindowEnabled(test.window()) != FALSE;
    call.GameOverWhileOpen = test.game().GameOver;
    call.BlinkWhileOpen = test.seam.ShanShuoTimer().Enabled();
    const HWND focus = GetFocus();
    if (!focus || (focus != box && !IsChild(box, focus))) {
      ADD_FAILURE() << "the keyboard focus is not in the box";
      EndDialog(box, IDABORT);
      return;
    }
    PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PostMessageW(focus, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC01C0001));
    open_.Pressed = open_.Ticks;
  }

  static inline OpenBox open_;

  std::vector<MessageBoxCall> boxes;
  std::vector<ShellCall> opened;
  TMainForm form{
      GetModuleHandleW(nullptr),
      SystemCalls{[this](HWND owner, LPCWSTR text, LPCWSTR caption, UINT flags) {
                    return ShowAndClose(owner, text, caption, flags);
                  },
                  // "No browser": a failure the window must keep silent about.
                  [this](HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                         LPCWSTR directory, INT show) {
                    opened.push_back({owner, verb ? verb : L"", file ? file : L"",
                                      parameters != nullptr, directory != nullptr, show});
                    return reinterpret_cast<HINSTANCE>(ERROR_FILE_NOT_FOUND);
                  }}};
  MainFormSeam seam{form};
};

TEST_F(MainFormTest, WindowSettings) {
  EXPECT_EQ(WindowText(window()), L"五子棋");
  EXPECT_EQ(ClientSize().cx, 550);
  EXPECT_EQ(ClientSize().cy, 550);
  const LONG style = GetWindowLongW(window(), GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME),
            WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX)
      << "title, system menu, minimise and close: no maximise button, no resizing frame";
  EXPECT_EQ(GetMenu(window()), seam.MainMenu());

  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  RECT frame{};
  GetWindowRect(window(), &frame);
  const RECT& work = monitor.rcWork;
  EXPECT_LE(std::abs((frame.left + frame.right) - (work.left + work.right)), 1) << "centred";
  EXPECT_LE(std::abs((frame.top + frame.bottom) - (work.top + work.bottom)), 1) << "centred";

  // The face's pixels in the title bar are for the screenshots; here: an icon of each size.
  for (const auto& [kind, metric] : {std::pair{ICON_SMALL, SM_CXSMICON}, {ICON_BIG, SM_CXICON}}) {
    const auto icon = reinterpret_cast<HICON>(SendMessageW(window(), WM_GETICON, kind, 0));
    ASSERT_NE(icon, nullptr) << kind;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bits{};
    GetObjectW(info.hbmColor, sizeof bits, &bits);
    EXPECT_EQ(bits.bmWidth, GetSystemMetrics(metric)) << kind;
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }

  EXPECT_EQ(seam.ShanShuoTimer().Interval(), 300u);
  EXPECT_FALSE(seam.ShanShuoTimer().Enabled());
  EXPECT_EQ(TicksWithin(450), 0) << "no blink before a five";
}

// Each test opens its own window in this one process: the class is there from the first.
TEST_F(MainFormTest, ASecondWindowOpensInTheSameProcess) {
  TMainForm second(GetModuleHandleW(nullptr));
  ASSERT_TRUE(second.Show(SW_SHOWNA));
  EXPECT_NE(MainFormSeam(second).Window(), window());
}

TEST_F(MainFormTest, MenuCaptionsAndStructure) {
  const auto caption = [](HMENU menu, UINT item, UINT by) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, item, text, 64, by);
    return std::wstring(text);
  };
  ASSERT_EQ(GetMenuItemCount(seam.MainMenu()), 2);
  EXPECT_EQ(GetSubMenu(seam.MainMenu(), 0), seam.N1());
  EXPECT_EQ(GetSubMenu(seam.MainMenu(), 1), seam.N2());
  EXPECT_EQ(caption(seam.MainMenu(), 0, MF_BYPOSITION), L"初始化");
  EXPECT_EQ(caption(seam.MainMenu(), 1, MF_BYPOSITION), L"关于...");
  ASSERT_EQ(GetMenuItemCount(seam.N1()), 3);
  ASSERT_EQ(GetMenuItemCount(seam.N2()), 2);
  struct Item {
    HMENU menu;
    int position;
    UINT id;
    const wchar_t* caption;
  };
  // Exactly as written: no '&', so no access letters, no shortcut after a tab.
  for (const Item& item : {Item{seam.N1(), 0, MainFormSeam::N3, L"人对电脑"},
                           Item{seam.N1(), 1, MainFormSeam::N4, L"电脑对人"},
                           Item{seam.N1(), 2, MainFormSeam::N5, L"自动演示"},
                           Item{seam.N2(), 0, MainFormSeam::N6, L"关于五子棋游戏"},
                           Item{seam.N2(), 1, MainFormSeam::N7, L"访问direra"}}) {
    SCOPED_TRACE(item.id);
    EXPECT_EQ(GetMenuItemID(item.menu, item.position), item.id);
    EXPECT_EQ(caption(item.menu, item.id, MF_BYCOMMAND), item.caption);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    ASSERT_TRUE(GetMenuItemInfoW(item.menu, item.id, FALSE, &info));
    EXPECT_EQ(info.fType, static_cast<UINT>(MFT_STRING));
    EXPECT_EQ(info.fState & (MFS_CHECKED | MFS_DISABLED), 0u);
  }
}

// Device pixels of the client area at 1, 1.5 and 2 times: every cell's square starts at
// its own first device pixel, the margin left of and above the grid belongs to the first
// row and column, pixel 0 and the strip after the grid to no cell.
TEST_F(MainFormTest, ClicksMapToCellsAtEachResolution) {
  struct ClickCase {
    UINT dpi;
    POINT at;
    UINT message;
    std::optional<Cell> cell;
  };
  const ClickCase cases[] = {
      {96, {0, 30}, WM_LBUTTONDOWN, {}},
      {96, {1, 1}, WM_LBUTTONDOWN, Cell{0, 0}},
      {96, {49, 49}, WM_RBUTTONDOWN, Cell{0, 0}},
      {96, {50, 49}, WM_MBUTTONDOWN, Cell{1, 0}},
      {96, {524, 524}, WM_XBUTTONDOWN, Cell{19, 19}},
      {96, {525, 30}, WM_LBUTTONDOWN, {}},
      {96, {30, 549}, WM_LBUTTONDOWN, {}},
      {144, {1, 30}, WM_LBUTTONDOWN, {}},
      {144, {2, 2}, WM_LBUTTONDOWN, Cell{0, 0}},
      {144, {74, 74}, WM_LBUTTONDOWN, Cell{0, 0}},
      {144, {75, 74}, WM_RBUTTONDOWN, Cell{1, 0}},
      {144, {74, 75}, WM_LBUTTONDOWN, Cell{0, 1}},
      {144, {787, 787}, WM_LBUTTONDOWN, Cell{19, 19}},
      {144, {788, 30}, WM_LBUTTONDOWN, {}},
      {192, {1, 30}, WM_LBUTTONDOWN, {}},
      {192, {2, 2}, WM_LBUTTONDOWN, Cell{0, 0}},
      {192, {99, 99}, WM_MBUTTONDOWN, Cell{0, 0}},
      {192, {100, 99}, WM_LBUTTONDOWN, Cell{1, 0}},
      {192, {1049, 1049}, WM_LBUTTONDOWN, Cell{19, 19}},
      {192, {1050, 1049}, WM_LBUTTONDOWN, {}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.dpi << " dpi, device pixel (" << c.at.x << ", " << c.at.y << ")");
    MoveToDpi(c.dpi);
    ASSERT_EQ(ClientSize().cx, 550 * int(c.dpi) / 96);
    ASSERT_EQ(ClientSize().cy, 550 * int(c.dpi) / 96);
    Command(MainFormSeam::N3);
    Press(c.at.x, c.at.y, c.message);
    if (c.cell) {
      EXPECT_EQ(game().At(*c.cell), CellPlayer);
      EXPECT_EQ(testing::CountCells(game().Board, CellPlayer), 1);
      EXPECT_EQ(testing::CountCells(game().Board, CellComputer), 1) << "and the reply";
    } else {
      EXPECT_EQ(testing::CountCells(game().Board, CellEmpty), 400)
          << "off the grid: nothing happens";
    }
  }
  EXPECT_TRUE(boxes.empty());
}

// The flow's winner's message reaches a real modal box with its caption and text, owned by
// the window and closed by Enter; the box's close reaches the flow (only then the blink's
// timer runs), and the real timer's messages reach the flow. Who wins, when the board locks
// and which stones blink are the flow's.
TEST_F(MainFormTest, TheWinnersMessageIsAModalBoxAndItsCloseStartsTheBlink) {
  struct FiveCase {
    const char* name;
    std::vector<Cell> four;
    CellValue side;
    Cell click;
    const wchar_t* text;
  };
  const FiveCase cases[] = {
      {"the player's five", Line(3, 7, DirRight, 4), CellPlayer, {7, 7}, L"您获胜了。"},
      {"the computer's five", Line(10, 2, DirDown, 4), CellComputer, {0, 0}, L"计算机获胜了。"},
  };
  for (const FiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Command(MainFormSeam::N3);
    boxes.clear();
    testing::Put(game(), c.four, c.side);
    ClickCell(c.click);

    ASSERT_EQ(boxes.size(), 1u);
    const MessageBoxCall& box = boxes[0];
    EXPECT_EQ(box.Owner, window());
    EXPECT_EQ(box.Caption, L"五子棋");
    EXPECT_EQ(box.Text, c.text);
    EXPECT_EQ(box.Flags, static_cast<UINT>(MB_OK)) << "one OK button, no icon, modal to the window";
    EXPECT_EQ(box.ShownCaption, box.Caption);
    EXPECT_EQ(box.ShownText, box.Text);
    EXPECT_FALSE(box.OwnerEnabledWhileOpen) << "the window takes no input under the box";
    EXPECT_FALSE(box.BlinkWhileOpen) << "the box's close reaches the flow only once it returns";
    EXPECT_EQ(box.Result, IDOK) << "closed by Enter on its OK button";
    EXPECT_TRUE(seam.ShanShuoTimer().Enabled());
  }
  // The real timer's ticks arrive and take the computer's five away and back.
  const int ticks = TicksWithin(700);
  EXPECT_GE(ticks, 1);
  EXPECT_EQ(game().At({10, 4}), ticks % 2 ? CellEmpty : CellComputer);
}

// The timer message reaches the flow's tick; a new game stops the real timer in either phase,
// and no tick comes after.
TEST_F(MainFormTest, NewGameStopsTheBlinksTimerInEitherPhase) {
  for (UINT command : {MainFormSeam::N3, MainFormSeam::N4}) {
    for (int ticks : {1, 2}) {
      SCOPED_TRACE(::testing::Message() << "command " << command << " after " << ticks << " ticks");
      Command(MainFormSeam::N3);
      testing::Put(game(), Line(3, 3, DirDown, 4), CellComputer);
      ClickCell({0, 0});
      ASSERT_TRUE(seam.ShanShuoTimer().Enabled());
      for (int k = 0; k < ticks; ++k)
        SendMessageW(window(), WM_TIMER, seam.ShanShuoTimer().Id(), 0);
      EXPECT_EQ(game().BlinkHidden, ticks % 2);

      Command(command);
      EXPECT_FALSE(seam.ShanShuoTimer().Enabled());
      EXPECT_EQ(TicksWithin(450), 0) << "the real timer is off";
    }
  }
}

TEST_F(MainFormTest, DemonstrationEndsBlinkingWithoutAMessage) {
  Command(MainFormSeam::N5);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(game().GameOver, 1);
  EXPECT_TRUE(seam.ShanShuoTimer().Enabled());
  EXPECT_GE(TicksWithin(700), 1);
}

TEST_F(MainFormTest, AboutBoxHasThreeLinesAndTheInformationIcon) {
  const GameState before = game();
  Command(MainFormSeam::N6);
  ASSERT_EQ(boxes.size(), 1u);
  const MessageBoxCall& box = boxes[0];
  EXPECT_EQ(box.Owner, window());
  EXPECT_EQ(box.Caption, L"提示");
  EXPECT_EQ(box.Flags, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  EXPECT_EQ(box.Text, L"五子棋游戏 \n版本 " + Widen(GOMOKU_VERSION) + L"\ne-mail:" +
                          Widen(GOMOKU_CONTACT_EMAIL));
  EXPECT_EQ(box.ShownCaption, box.Caption);
  EXPECT_EQ(box.ShownText, box.Text);
  EXPECT_FALSE(box.OwnerEnabledWhileOpen);
  EXPECT_EQ(box.Result, IDOK);
  EXPECT_EQ(game().Board, before.Board);
  EXPECT_TRUE(opened.empty());
}

TEST_F(MainFormTest, WebLinkHandsTheAddressToTheShellAndFailsSilently) {
  testing::Put(game(), Line(3, 3, DirDown, 5), CellPlayer);
  const GameState before = game();
  Command(MainFormSeam::N7);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].Owner, window());
  EXPECT_EQ(opened[0].Verb, L"open");
  // The default build settings' site, its root and the directory's query.
  const std::wstring site = Widen(GOMOKU_WEB_SITE);
  EXPECT_EQ(opened[0].File, site == L"https://www.direra.com" ? L"https://www.direra.com/?a=zudade"
                                                              : site + L"/?a=zudade")
      << "another site was configured for this build";
  EXPECT_FALSE(opened[0].Parameters);
  EXPECT_FALSE(opened[0].Directory);
  EXPECT_EQ(opened[0].Show, SW_SHOWNORMAL);
  EXPECT_EQ(game().Board, before.Board);
  EXPECT_TRUE(boxes.empty()) << "no browser: nothing may show";
}

// The keys from K11: each arrow one cell, Home and End along the row, Ctrl+Home and
// Ctrl+End to the corners, the edges stopping the cursor.
TEST_F(MainFormTest, KeysMoveTheCursor) {
  struct KeyCase {
    WORD key;
    bool control;
    Cell to;
  };
  const KeyCase cases[] = {
      {VK_RIGHT, false, {11, 10}}, {VK_DOWN, false, {11, 11}},  {VK_LEFT, false, {10, 11}},
      {VK_UP, false, {10, 10}},    {VK_HOME, false, {0, 10}},   {VK_LEFT, false, {0, 10}},
      {VK_END, false, {19, 10}},   {VK_RIGHT, false, {19, 10}}, {VK_HOME, true, {0, 0}},
      {VK_UP, false, {0, 0}},      {VK_END, true, {19, 19}},    {VK_DOWN, false, {19, 19}},
  };
  EXPECT_EQ(seam.Cursor(), (Cell{10, 10})) << "K11 when the window opens";
  EXPECT_EQ(GetFocus(), window()) << "the board has the keyboard focus when the window opens";
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "key " << c.key << (c.control ? " with Ctrl" : ""));
    PressKey(c.key, c.control);
    EXPECT_EQ(seam.Cursor(), c.to);
  }
  EXPECT_EQ(testing::CountCells(game().Board, CellEmpty), 400) << "moving plays nothing";
}

// Enter and Space play the cursor's cell, as a click on it does; on a stone nothing happens.
TEST_F(MainFormTest, EnterAndSpacePlayTheCursorsCell) {
  for (const WORD key : {WORD{VK_RETURN}, WORD{VK_SPACE}}) {
    SCOPED_TRACE(key);
    Command(MainFormSeam::N3);
    PressKey(VK_HOME, true);
    PressKey(VK_DOWN);
    PressKey(VK_RIGHT);
    PressKey(key);
    EXPECT_EQ(game().At({1, 1}), CellPlayer);
    EXPECT_EQ(testing::CountCells(game().Board, CellPlayer), 1);
    EXPECT_EQ(testing::CountCells(game().Board, CellComputer), 1) << "and the reply";
  }
  EXPECT_TRUE(boxes.empty());
}

// The thread's keyboard as GetKeyState reads it while a message is handled: these keys down,
// all others up, until the end of the scope.
class HeldKeys {
 public:
  explicit HeldKeys(std::initializer_list<int> keys) {
    BYTE state[256] = {};
    for (const int k : keys) state[k] = 0x80;
    SetKeyboardState(state);
  }
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;
  ~HeldKeys() {
    BYTE state[256] = {};
    SetKeyboardState(state);
  }
};

// WM_KEYDOWN's flags: the scan code, the extended bit (keys of the arrow pad and the keypad's
// Enter) and bit 30 for a key that was already down.
constexpr LPARAM Pressed(int scan, bool extended = false, bool held = false) {
  return LPARAM{1} | (LPARAM{scan} << 16) | (extended ? LPARAM{1} << 24 : 0) |
         (held ? LPARAM{1} << 30 : 0);
}

// Each WM_KEYDOWN as the board's neutral key, with the modifiers the thread holds.
TEST(WindowsKeys, KeyDownToNeutralKey) {
  struct KeyCase {
    WPARAM vk;
    LPARAM flags;
    std::initializer_list<int> held;
    KeyName name;
    char symbol;
    bool ctrl, shift, alt, meta, repeat;
  };
  const auto N = KeyName::Other;
  const KeyCase cases[] = {
      {VK_LEFT, Pressed(0x4B, true), {}, KeyName::Left, 0, false, false, false, false, false},
      {VK_RIGHT, Pressed(0x4D, true), {}, KeyName::Right, 0, false, false, false, false, false},
      {VK_UP, Pressed(0x48, true), {}, KeyName::Up, 0, false, false, false, false, false},
      {VK_DOWN, Pressed(0x50, true), {}, KeyName::Down, 0, false, false, false, false, false},
      // The keypad's 4 and 7 without Num Lock: the same keys, not extended.
      {VK_LEFT, Pressed(0x4B), {}, KeyName::Left, 0, false, false, false, false, false},
      {VK_HOME, Pressed(0x47), {}, KeyName::Home, 0, false, false, false, false, false},
      {VK_LEFT,
       Pressed(0x4B, true),
       {VK_CONTROL},
       KeyName::Left,
       0,
       true,
       false,
       false,
       false,
       false},
      {VK_LEFT,
       Pressed(0x4B, true),
       {VK_SHIFT},
       KeyName::Left,
       0,
       false,
       true,
       false,
       false,
       false},
      {VK_LEFT,
       Pressed(0x4B, true),
       {VK_MENU, VK_CONTROL},
       KeyName::Left,
       0,
       true,
       false,
       true,
       false,
       false},
      {VK_RIGHT,
       Pressed(0x4D, true),
       {VK_LWIN},
       KeyName::Right,
       0,
       false,
       false,
       false,
       true,
       false},
      {VK_RIGHT,
       Pressed(0x4D, true),
       {VK_RWIN},
       KeyName::Right,
       0,
       false,
       false,
       false,
       true,
       false},
      {VK_LEFT, Pressed(0x4B, true, true), {}, KeyName::Left, 0, false, false, false, false, true},
      {VK_HOME,
       Pressed(0x47, true),
       {VK_CONTROL},
       KeyName::Home,
       0,
       true,
       false,
       false,
       false,
       false},
      {VK_END, Pressed(0x4F, true), {}, KeyName::End, 0, false, false, false, false, false},
      {VK_RETURN, Pressed(0x1C), {}, KeyName::Enter, 0, false, false, false, false, false},
      {VK_RETURN, Pressed(0x1C, true), {}, KeyName::Enter, 0, false, false, false, false, false},
      {VK_RETURN,
       Pressed(0x1C, false, true),
       {},
       KeyName::Enter,
       0,
       false,
       false,
       false,
       false,
       true},
      {VK_SPACE, Pressed(0x39), {}, KeyName::Space, 0, false, false, false, false, false},
      {VK_BACK, Pressed(0x0E), {}, KeyName::Backspace, 0, false, false, false, false, false},
      {VK_ESCAPE, Pressed(0x01), {}, KeyName::Escape, 0, false, false, false, false, false},
      {'A', Pressed(0x1E), {}, KeyName::Letter, 'a', false, false, false, false, false},
      {'Z', Pressed(0x2C), {VK_SHIFT}, KeyName::Letter, 'z', false, true, false, false, false},
      {'0', Pressed(0x0B), {}, KeyName::Digit, '0', false, false, false, false, false},
      {'9', Pressed(0x0A), {}, KeyName::Digit, '9', false, false, false, false, false},
      {VK_NUMPAD0, Pressed(0x52), {}, KeyName::Digit, '0', false, false, false, false, false},
      {VK_NUMPAD9, Pressed(0x49), {}, KeyName::Digit, '9', false, false, false, false, false},
      {VK_TAB, Pressed(0x0F), {}, N, 0, false, false, false, false, false},
      {VK_F10, Pressed(0x44), {}, N, 0, false, false, false, false, false},
      {VK_DECIMAL, Pressed(0x53), {}, N, 0, false, false, false, false, false},
      {VK_OEM_1, Pressed(0x27), {}, N, 0, false, false, false, false, false},
      {VK_CONTROL, Pressed(0x1D), {VK_CONTROL}, N, 0, true, false, false, false, false},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "vk " << c.vk << " flags " << std::hex << c.flags);
    const HeldKeys held(c.held);
    const KeyEvent key = KeyEventFor(c.vk, c.flags);
    EXPECT_EQ(key.Name, c.name);
    EXPECT_EQ(key.Symbol, c.symbol);
    EXPECT_EQ(key.Ctrl, c.ctrl);
    EXPECT_EQ(key.Shift, c.shift);
    EXPECT_EQ(key.Alt, c.alt);
    EXPECT_EQ(key.Meta, c.meta);
    EXPECT_EQ(key.Repeat, c.repeat);
  }
}

// A cell's name typed as GetMessageTime wraps after 49.7 days: the pause between its letter
// and digit is measured across the wrap as anywhere else, and the digit follows the letter
// or starts over accordingly.
TEST(WindowsKeys, TypingPauseAcrossTheMessageClocksWrap) {
  constexpr ULONGLONG Wrap = ULONGLONG{1} << 32;
  struct TimeCase {
    const char* what;
    DWORD letterTime;
    ULONGLONG letterNow;  // GetTickCount64 as the letter is handled
    DWORD digitTime;
    ULONGLONG digitNow;
    bool pause;
  };
  const TimeCase cases[] = {
      {"0.2 s", 1000, 1010, 1200, 1230, false},
      {"2 s", 1000, 1010, 3000, 3010, true},
      {"0.2 s across the wrap", DWORD(Wrap - 100), Wrap - 90, 100, Wrap + 120, false},
      {"2 s across the wrap", DWORD(Wrap - 1000), Wrap - 990, 1000, Wrap + 1010, true},
      {"handled 2 s late, typed 0.2 s apart", DWORD(Wrap - 100), Wrap + 1900, 100, Wrap + 2000,
       false},
      {"2 s, the digit stamped ahead of the tick", DWORD(Wrap - 1000), Wrap - 990, 1000, Wrap + 995,
       true},
      {"2 s, a year up", 5, 7 * Wrap + 10, 2010, 7 * Wrap + 2020, true},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.what);
    NameTyping typing;
    KeyEvent key{KeyName::Letter, 'k'};
    key.TimeMs = MessageTimeMs(c.letterTime, c.letterNow);
    typing.Type(key);
    key = {KeyName::Digit, '1'};
    key.TimeMs = MessageTimeMs(c.digitTime, c.digitNow);
    const TypedName typed = typing.Type(key);
    EXPECT_EQ(typed.Reached, c.pause ? std::nullopt : std::optional<Cell>(Cell{10, 0}));
    EXPECT_EQ(typed.Refusal, c.pause ? texts::ColumnFirst : "");
  }
}

// A name's keys through the system's input queue, each stamped with its message's time: typed
// at once, the digit follows its letter; after a pause longer than TypingPauseMs it starts over,
// a digit with no letter.
TEST_F(MainFormTest, APauseBetweenANamesKeysStartsItOverOnTheMessagesClock) {
  PressKey('B');
  PressKey('2');
  EXPECT_EQ(seam.Cursor(), (Cell{1, 1})) << "B, 2 typed at once go to B2";
  PressKey('C');
  Sleep(DWORD(TypingPauseMs) + 300);
  PressKey('3');
  EXPECT_EQ(seam.Cursor(), (Cell{1, 1})) << "C, a pause, 3: no name, the cursor stays";
}

// The same keys as the window gets them: an arrow with any modifier does nothing, a held
// Enter or Space never plays, a held arrow goes on stepping, the keypad's keys are the main
// ones.
TEST_F(MainFormTest, KeyMessagesFollowTheBoardsKeyTable) {
  struct MessageCase {
    std::initializer_list<int> held;
    WPARAM vk;
    LPARAM flags;
    Cell cursor;  // from K11
    bool plays;
  };
  const MessageCase cases[] = {
      {{VK_CONTROL}, VK_LEFT, Pressed(0x4B, true), {10, 10}, false},
      {{VK_SHIFT}, VK_LEFT, Pressed(0x4B, true), {10, 10}, false},
      {{VK_CONTROL, VK_MENU}, VK_RIGHT, Pressed(0x4D, true), {10, 10}, false},
      {{VK_LWIN}, VK_DOWN, Pressed(0x50, true), {10, 10}, false},
      {{VK_SHIFT}, VK_HOME, Pressed(0x47, true), {10, 10}, false},
      {{}, VK_LEFT, Pressed(0x4B, true, true), {9, 10}, false},
      {{}, VK_LEFT, Pressed(0x4B), {9, 10}, false},
      {{}, VK_RETURN, Pressed(0x1C, false, true), {10, 10}, false},
      {{}, VK_SPACE, Pressed(0x39, false, true), {10, 10}, false},
      {{VK_CONTROL}, VK_RETURN, Pressed(0x1C), {10, 10}, false},
      {{}, VK_RETURN, Pressed(0x1C, true), {10, 10}, true},
      {{}, VK_RETURN, Pressed(0x1C), {10, 10}, true},
      {{}, VK_NUMPAD5, Pressed(0x4C), {10, 10}, false},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "vk " << c.vk << " flags " << std::hex << c.flags);
    Command(MainFormSeam::N3);
    SendMessageW(window(), WM_KEYDOWN, VK_HOME, Pressed(0x47, true));
    SendMessageW(window(), WM_KEYDOWN, VK_END, Pressed(0x4F, true));
    for (int k = 0; k < 9; ++k) SendMessageW(window(), WM_KEYDOWN, VK_LEFT, Pressed(0x4B, true));
    ASSERT_EQ(seam.Cursor(), (Cell{10, 10}));
    {
      const HeldKeys held(c.held);
      SendMessageW(window(), WM_KEYDOWN, c.vk, c.flags);
    }
    EXPECT_EQ(seam.Cursor(), c.cursor);
    EXPECT_EQ(game().At({10, 10}), c.plays ? CellPlayer : CellEmpty);
    EXPECT_EQ(testing::CountCells(game().Board, CellPlayer), c.plays ? 1 : 0);
  }
  EXPECT_TRUE(boxes.empty());
}

// The ring is exactly the frames FocusRing gives, the cell's grid bars white and the frame
// inside them blue, at 1x, 1.5x and 2x: after a key only those pixels change, enough of them
// and each by enough contrast to be seen. A click hides it; so does losing the focus.
TEST_F(MainFormTest, RingAfterKeysOnlyUntilAClick) {
  const auto pixel = [](Rgb c) { return (std::uint32_t(c.R) << 16) | (c.G << 8) | c.B; };
  const auto rgb = [](std::uint32_t v) {
    return Rgb{std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
  };
  const std::uint32_t bars = pixel(FocusRingColor);
  const std::uint32_t inside = pixel(FocusRingInnerColor);
  for (const UINT dpi : {96u, 144u, 192u}) {
    SCOPED_TRACE(::testing::Message() << dpi << " dpi");
    const double scale = ScaleForDpi(dpi);
    MoveToDpi(dpi);
    Command(MainFormSeam::N3);
    UpdateWindow(window());  // the repaint the new size asks for
    EXPECT_FALSE(seam.RingShown()) << "no ring before a key";
    const std::vector<std::uint32_t> before = ClientPixels();
    EXPECT_EQ(std::count(before.begin(), before.end(), inside), 0);

    PressKey(VK_RIGHT);
    PressKey(VK_LEFT);
    ASSERT_EQ(seam.Cursor(), (Cell{10, 10}));
    EXPECT_TRUE(seam.RingShown());
    UpdateWindow(window());
    const std::vector<std::uint32_t> after = ClientPixels();
    const RingFrames f = FocusRing(seam.Cursor(), scale);
    const auto within = [](const DeviceFrame& frame, int x, int y) {
      const auto in = [x, y](const DeviceRect& r) {
        return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
      };
      return in(frame.Outer) && !in(frame.Inner);
    };
    const int width = ClientSize().cx;
    int wrong = 0, changed = 0, faint = 0;
    for (int y = 0; y < ClientSize().cy; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
        const std::uint32_t want = within(f.Bars, x, y)     ? bars
                                   : within(f.Inside, x, y) ? inside
                                                            : before[at];
        wrong += after[at] != want;
        if (after[at] == before[at]) continue;
        ++changed;
        faint += ContrastRatio(rgb(before[at]), rgb(after[at])) < MinimumRingContrast;
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels that differ from white bars around a blue frame";
    EXPECT_GE(changed, MinimumRingArea(scale)) << "pixels the ring changed";
    EXPECT_EQ(faint, 0) << "changed pixels of too little contrast with what they were";

    SetFocus(nullptr);
    EXPECT_FALSE(seam.RingShown()) << "not without the focus";
    SetFocus(window());
    EXPECT_TRUE(seam.RingShown());

    // A press on the frame or the menu bar is a pointer's too.
    SendMessageW(window(), WM_NCLBUTTONDOWN, HTNOWHERE, 0);
    EXPECT_FALSE(seam.RingShown()) << "a press off the client area hides the ring";
    PressKey(VK_RIGHT);
    PressKey(VK_LEFT);
    ASSERT_TRUE(seam.RingShown());

    ClickCell({0, 0});
    EXPECT_FALSE(seam.RingShown()) << "a click hides the ring";
    UpdateWindow(window());
    const std::vector<std::uint32_t> clicked = ClientPixels();
    EXPECT_EQ(std::count(clicked.begin(), clicked.end(), inside), 0);
  }
}

// The window's activation is never a focus "by a key", even with a key as the last input:
// the ring stays as the keys and the mouse left it.
TEST_F(MainFormTest, AnActivationIsNoFocusByAKey) {
  ASSERT_EQ(GetFocus(), window());
  EXPECT_FALSE(seam.RingShown()) << "not at the start";
  // A real key, taken while the window has no focus, so that the board sees none of it.
  SetFocus(nullptr);
  INPUT shift[2] = {};
  shift[0].type = shift[1].type = INPUT_KEYBOARD;
  shift[0].ki.wVk = shift[1].ki.wVk = VK_SHIFT;
  shift[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(SendInput(2, shift, sizeof(INPUT)), 2u);
  TicksWithin(200);
  for (const int how : {WA_ACTIVE, WA_CLICKACTIVE}) {
    SetFocus(nullptr);
    SendMessageW(window(), WM_ACTIVATE, MAKEWPARAM(how, 0), 0);
    EXPECT_EQ(GetFocus(), window());
    EXPECT_FALSE(seam.RingShown()) << "activated with " << how;
  }
}

// Where a screen reader puts each cell, at each resolution: the square the picture paints,
// and the cell a hit test there finds.
TEST_F(MainFormTest, AccessibleCellsLieWhereTheyArePainted) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  for (const UINT dpi : {96u, 144u, 192u}) {
    SCOPED_TRACE(::testing::Message() << dpi << " dpi");
    MoveToDpi(dpi);
    IAccessible* board = nullptr;
    ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(
        window(), DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&board))));
    POINT origin{0, 0};
    ClientToScreen(window(), &origin);
    const double scale = ScaleForDpi(dpi);
    for (const Cell c : {Cell{0, 0}, Cell{1, 0}, Cell{10, 10}, Cell{7, 19}, Cell{19, 19}}) {
      SCOPED_TRACE(::testing::Message() << "cell " << c.X << ", " << c.Y);
      VARIANT child{};
      child.vt = VT_I4;
      child.lVal = 1 + c.Y * 20 + c.X;
      LONG left = 0, top = 0, width = 0, height = 0;
      ASSERT_EQ(board->accLocation(&left, &top, &width, &height, child), S_OK);
      EXPECT_EQ(left - origin.x, ToDevicePixels(25 + 25 * c.X, scale));
      EXPECT_EQ(top - origin.y, ToDevicePixels(25 + 25 * c.Y, scale));
      EXPECT_EQ(left - origin.x + width, ToDevicePixels(50 + 25 * c.X, scale));
      EXPECT_EQ(top - origin.y + height, ToDevicePixels(50 + 25 * c.Y, scale));
      // The square's corners are the cell's; just past its right and bottom edges lie the
      // next cells, or no cell past the grid.
      const LONG right = c.X < 19 ? child.lVal + 1 : CHILDID_SELF;
      const LONG below = c.Y < 19 ? child.lVal + 20 : CHILDID_SELF;
      for (const auto& [at, want] : {std::pair{POINT{left, top}, child.lVal},
                                     {POINT{left + width - 1, top + height - 1}, child.lVal},
                                     {POINT{left + width, top}, right},
                                     {POINT{left, top + height}, below}}) {
        VARIANT hit{};
        ASSERT_EQ(board->accHitTest(at.x, at.y, &hit), S_OK);
        EXPECT_EQ(hit.vt, VT_I4);
        EXPECT_EQ(hit.lVal, want) << "hit at (" << at.x << ", " << at.y << ")";
      }
    }
    board->Release();
  }
  CoUninitialize();
}

// The board as a screen reader reads it in this process: its children's names and roles,
// the focused cell only while the window has the focus, and the steps between children.
TEST_F(MainFormTest, AccessibleBoardReadsTheFlow) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  IAccessible* board = nullptr;
  ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(
      window(), DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&board))));
  const auto child = [](LONG id) {
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = id;
    return v;
  };
  const auto name = [&](LONG id) {
    BSTR text = nullptr;
    std::wstring out = board->get_accName(child(id), &text) == S_OK ? text : L"<none>";
    SysFreeString(text);
    return out;
  };
  const auto role = [&](LONG id) {
    VARIANT v{};
    return board->get_accRole(child(id), &v) == S_OK ? v.lVal : -1;
  };
  const auto focusedState = [&](LONG id) {
    VARIANT v{};
    EXPECT_EQ(board->get_accState(child(id), &v), S_OK);
    return (v.lVal & STATE_SYSTEM_FOCUSED) != 0;
  };
  const auto focus = [&]() {
    VARIANT v{};
    return board->get_accFocus(&v) == S_OK && v.vt == VT_I4 ? v.lVal : -1;
  };

  LONG count = 0;
  EXPECT_EQ(board->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 401);
  EXPECT_EQ(name(CHILDID_SELF), L"棋盘");
  EXPECT_EQ(role(CHILDID_SELF), ROLE_SYSTEM_TABLE);
  EXPECT_EQ(name(1), L"A1 空");
  EXPECT_EQ(name(20), L"T1 空");
  EXPECT_EQ(name(400), L"T20 空");
  EXPECT_EQ(role(400), ROLE_SYSTEM_CELL);
  EXPECT_EQ(role(401), ROLE_SYSTEM_STATICTEXT);

  // K11, child 211, has the focus while the window has it, and only then.
  ASSERT_EQ(GetFocus(), window());
  EXPECT_EQ(focus(), 211);
  EXPECT_TRUE(focusedState(211));
  EXPECT_FALSE(focusedState(212));
  SetFocus(nullptr);
  EXPECT_EQ(focus(), -1) << "no cell has the focus while the window has none";
  EXPECT_FALSE(focusedState(211));
  SetFocus(window());
  PressKey(VK_RIGHT);
  EXPECT_EQ(focus(), 212);
  EXPECT_TRUE(focusedState(212));

  // A click renames its cell and the computer's, and the status tells of the reply.
  Command(MainFormSeam::N3);
  ClickCell({0, 0});
  EXPECT_EQ(name(1), L"A1 黑子");
  const std::vector<Cell> white = testing::ChangedCells(BoardArray{}, game().Board);
  ASSERT_EQ(white.size(), 2u);
  const Cell reply = game().At(white[0]) == CellComputer ? white[0] : white[1];
  const std::wstring replyName = Widen(texts::CellName(reply));
  EXPECT_EQ(name(1 + reply.Y * 20 + reply.X), replyName + L" 白子");
  const std::wstring said = name(401);
  const std::wstring reported = L"电脑下在 " + replyName;
  EXPECT_TRUE(said.size() >= reported.size() &&
              said.compare(said.size() - reported.size(), reported.size(), reported) == 0)
      << "the status ends with the computer's move";

  // Steps between children: the cursor's edges stop them; Next and Previous run through the
  // rows to the status after the last cell, and no further.
  struct Step {
    LONG from;
    LONG direction;
    LONG to;  // -1: none
  };
  const Step steps[] = {
      {CHILDID_SELF, NAVDIR_FIRSTCHILD, 1},
      {CHILDID_SELF, NAVDIR_LASTCHILD, 401},
      {1, NAVDIR_LEFT, -1},
      {1, NAVDIR_UP, -1},
      {1, NAVDIR_PREVIOUS, -1},
      {1, NAVDIR_RIGHT, 2},
      {1, NAVDIR_DOWN, 21},
      {1, NAVDIR_NEXT, 2},
      {20, NAVDIR_RIGHT, -1},
      {20, NAVDIR_NEXT, 21},
      {21, NAVDIR_PREVIOUS, 20},
      {21, NAVDIR_LEFT, -1},
      {381, NAVDIR_DOWN, -1},
      {400, NAVDIR_RIGHT, -1},
      {400, NAVDIR_DOWN, -1},
      {400, NAVDIR_NEXT, 401},
      {400, NAVDIR_UP, 380},
      {401, NAVDIR_PREVIOUS, 400},
      {401, NAVDIR_NEXT, -1},
      {401, NAVDIR_LEFT, -1},
      {401, NAVDIR_UP, -1},
      {211, NAVDIR_FIRSTCHILD, -1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(::testing::Message() << "from " << step.from << " direction " << step.direction);
    VARIANT to{};
    const HRESULT result = board->accNavigate(step.direction, child(step.from), &to);
    EXPECT_EQ(result, step.to < 0 ? S_FALSE : S_OK);
    EXPECT_EQ(result == S_OK && to.vt == VT_I4 ? to.lVal : -1, step.to);
  }

  // A cell's default action plays that cell, once the screen reader's call has returned; the
  // board and the status have none.
  const Cell t20{19, 19};
  ASSERT_EQ(game().At(t20), CellEmpty);
  BSTR action = nullptr;
  EXPECT_EQ(board->get_accDefaultAction(child(400), &action), S_OK);
  EXPECT_EQ(std::wstring(action ? action : L""), L"落子");
  SysFreeString(action);
  EXPECT_EQ(board->accDoDefaultAction(child(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(board->accDoDefaultAction(child(401)), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(board->accDoDefaultAction(child(400)), S_OK);
  EXPECT_EQ(game().At(t20), CellEmpty) << "not inside the screen reader's call";
  TicksWithin(100);
  EXPECT_EQ(game().At(t20), CellPlayer);
  EXPECT_EQ(name(401).substr(0, 6), L"T20 黑子") << "the status tells of the move";

  // The focus coming back is spoken by the screen reader from its focused cell: the status
  // gets no line of its own.
  const std::wstring before = name(401);
  SetFocus(nullptr);
  SetFocus(window());
  EXPECT_EQ(focus(), 212);
  EXPECT_EQ(name(401), before);
  board->Release();
  CoUninitialize();
}

}  // namespace
}  // namespace gomoku
