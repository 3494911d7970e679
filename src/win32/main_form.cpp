#include "win32/main_form.h"

#include <windowsx.h>

#include <iterator>
#include <optional>
#include <utility>

#include "look/board_picture.h"
#include "look/geometry.h"
#include "look/placement.h"
#include "look/texts.h"
#include "win32/board_accessible.h"
#include "win32/board_picture.h"
#include "win32/keys.h"
#include "win32/resources.h"
#include "win32/wide_text.h"

gomoku::TMainForm* MainForm = nullptr;

namespace gomoku {

namespace {

constexpr wchar_t WindowClassName[] = L"GomokuMainForm";
constexpr UINT_PTR ShanShuoTimerId = 1;
// A screen reader activated a cell: WPARAM is its child index.
constexpr UINT CellActivated = WM_APP + 1;
// Fixed size with close box and minimise button only.
constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD WindowExStyle = 0;

// One class for every window of the process, registered at the first Show.
bool RegisterWindowClass(HINSTANCE instance, WNDPROC windowProc) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_FACE));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = WindowClassName;
  return RegisterClassExW(&windowClass) != 0;
}

}  // namespace

void WindowTimer::SetEnabled(bool enabled) {
  if (enabled) {
    SetTimer(window_, id_, interval_, nullptr);  // restarts the interval when already on
  } else if (enabled_) {
    KillTimer(window_, id_);
  }
  enabled_ = enabled;
}

TMainForm::TMainForm(HINSTANCE instance, SystemCalls calls)
    : ShanShuoTimer(ShanShuoTimerId, ShanShuoIntervalMs),
      instance_(instance),
      calls_(std::move(calls)),
      flow_(*this, random_) {}

TMainForm::~TMainForm() {
  if (window_) DestroyWindow(window_);
  if (accessible_) accessible_->Release();
}

bool TMainForm::Show(int showCommand) {
  static const bool registered = RegisterWindowClass(instance_, WindowProc);
  if (!registered) return false;

  BuildMenu();
  const std::wstring title = Widen(texts::ApplicationTitle);
  // Made hidden at the default place: its size depends on the resolution of the screen it
  // lands on, known once it exists.
  if (!CreateWindowExW(WindowExStyle, WindowClassName, title.c_str(), WindowStyle, CW_USEDEFAULT,
                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, MainMenu, instance_,
                       this)) {
    DestroyMenu(MainMenu);
    return false;
  }
  LoadIcons(dpi_);
  PlaceWindow(dpi_, nullptr);
  ShowWindow(window_, showCommand);
  UpdateWindow(window_);
  return true;
}

void TMainForm::BuildMenu() {
  // Captions exactly as written: no '&', so no access letters.
  const auto add = [](HMENU menu, UINT id, std::string_view caption) {
    AppendMenuW(menu, MF_STRING, id, Widen(caption).c_str());
  };
  MainMenu = CreateMenu();
  HMENU* const popups[] = {&N1, &N2};
  static_assert(std::size(MainMenuTree) == std::size(popups));
  for (std::size_t m = 0; m < std::size(MainMenuTree); ++m) {
    const Menu& menu = MainMenuTree[m];
    *popups[m] = CreatePopupMenu();
    for (const MenuItem& item : menu.Items) add(*popups[m], CommandId(item.Command), item.Caption);
    AppendMenuW(MainMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(*popups[m]),
                Widen(menu.Caption).c_str());
  }
}

LRESULT CALLBACK TMainForm::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<TMainForm*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    form->window_ = window;
    form->dpi_ = GetDpiForWindow(window);
    form->ShanShuoTimer.Attach(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TMainForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCDESTROY && form) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    form->window_ = nullptr;
    form = nullptr;
  }
  return form ? form->HandleMessage(message, w, l) : DefWindowProcW(window, message, w, l);
}

LRESULT TMainForm::HandleMessage(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CREATE: FormCreate(); return 0;
    case WM_PAINT: FormPaint(); return 0;
    case WM_ERASEBKGND:
      return 1;  // the picture covers the client area: no flash of black
    // Keys with Alt come as WM_SYSKEYDOWN: they stay the menu's.
    case WM_KEYDOWN:
      if (flow_.KeyDown(KeyEventFor(w, l))) return 0;
      return DefWindowProcW(window_, message, w, l);
    case WM_SETFOCUS: OnFocus(true); return 0;
    case WM_KILLFOCUS: OnFocus(false); return 0;
    case WM_GETOBJECT: return OnGetObject(w, l);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: OnMouseDown(l); return 0;
    case WM_XBUTTONDOWN: OnMouseDown(l); return TRUE;
    // A press on the menu bar or the frame is a pointer's like one on the board: the
    // keyboard's ring goes.
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN: flow_.PointerDown(); return DefWindowProcW(window_, message, w, l);
    case WM_COMMAND: OnCommand(LOWORD(w)); return 0;
    case CellActivated:
      if (IsCellIndex(static_cast<std::int32_t>(w))) {
        flow_.ActivateCell(CellAtIndex(static_cast<std::int32_t>(w)));
      }
      return 0;
    case WM_TIMER:
      if (w == ShanShuoTimer.Id()) ShanShuoTimerTimer();
      return 0;
    case WM_DPICHANGED: OnDpiChanged(HIWORD(w), *reinterpret_cast<const RECT*>(l)); return 0;
    case WM_DESTROY:
      ShanShuoTimer.SetEnabled(false);
      if (accessible_) accessible_->Disconnect();
      PostQuitMessage(0);
      return 0;
    default: return DefWindowProcW(window_, message, w, l);
  }
}

void TMainForm::OnCommand(UINT id) {
  switch (id) {
    case N3: return N3Click();
    case N4: return N4Click();
    case N5: return N5Click();
    case N6: return N6Click();
    case N7: return N7Click();
    default: return;
  }
}

void TMainForm::OnFocus(bool in) {
  // Never by a key: the window is the board's one focus stop, reached only by activating the
  // window, which Qt does not count as by a key either; Windows' own judgment of the last
  // input (UIS_INITIALIZE) is not followed by Wine, where a click would then show the ring.
  // NVDA speaks the cell focused just below: a line of the flow's would double it.
  flow_.BoardFocus(in, /*byKey=*/false, GameFlow::FocusSpeech::ScreenReaderSaysCell);
  // A screen reader follows the focus to the cursor's cell, not just to the window.
  if (const std::optional<Cell> focused = flow_.FocusedCell()) {
    NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, ChildId(*focused));
  }
}

LRESULT TMainForm::OnGetObject(WPARAM w, LPARAM l) {
  if (static_cast<DWORD>(l) != static_cast<DWORD>(OBJID_CLIENT)) {
    return DefWindowProcW(window_, WM_GETOBJECT, w, l);
  }
  if (!accessible_) {
    accessible_ = new BoardAccessible({window_, &flow_, CellActivated, &dpi_, &status_});
  }
  // __uuidof, not IID_IAccessible: in a static MinGW link that symbol is a jump stub.
  return LresultFromObject(__uuidof(IAccessible), w, accessible_);
}

void TMainForm::OnMouseDown(LPARAM at) { FormMouseDown(GET_X_LPARAM(at), GET_Y_LPARAM(at)); }

void TMainForm::OnDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  LoadIcons(dpi);
  const POINT at{suggested.left, suggested.top};
  PlaceWindow(dpi, &at);
  InvalidateRect(window_, nullptr, FALSE);
}

void TMainForm::PlaceWindow(UINT dpi, const POINT* at) {
  const int side = ToDevicePixels(PicturePixels, ScaleForDpi(dpi));
  RECT frame{0, 0, side, side};
  AdjustWindowRectExForDpi(&frame, WindowStyle, TRUE, WindowExStyle, dpi);
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The menu bar's real height can differ from the estimate (a wrapped bar, another
  // font): correct by what the client area actually got.
  const SIZE got = ClientSize();
  RECT outer{};
  GetWindowRect(window_, &outer);
  int width = outer.right - outer.left + side - got.cx;
  int height = outer.bottom - outer.top + side - got.cy;

  POINT topLeft = at ? *at : POINT{outer.left, outer.top};
  if (!at) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const ScreenPoint centred = WindowTopLeft(
        {work.left, work.top, work.right - work.left, work.bottom - work.top}, width, height);
    topLeft = {centred.X, centred.Y};
  }
  SetWindowPos(window_, nullptr, topLeft.x, topLeft.y, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void TMainForm::LoadIcons(UINT dpi) {
  const auto load = [&](int metric) {
    const int size = GetSystemMetricsForDpi(metric, dpi);
    return gdi::Icon(static_cast<HICON>(
        LoadImageW(instance_, MAKEINTRESOURCEW(IDI_FACE), IMAGE_ICON, size, size, 0)));
  };
  gdi::Icon big = load(SM_CXICON);
  gdi::Icon small = load(SM_CXSMICON);
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.Get()));
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.Get()));
  // The window no longer shows the old ones: they can go now.
  bigIcon_ = std::move(big);
  smallIcon_ = std::move(small);
}

SIZE TMainForm::ClientSize() const {
  RECT client{};
  GetClientRect(window_, &client);
  return {client.right - client.left, client.bottom - client.top};
}

void TMainForm::PaintBoard(HDC dc) {
  PaintBoardPicture(dc, ClientSize(), flow_.Picture(ScaleForDpi(dpi_)));
}

void TMainForm::DrawBoard() {
  // Straight onto the window, not queued: the demonstration must show every move while it
  // runs inside one command.
  PaintBoard(gdi::WindowDc(window_).Get());
}

void TMainForm::CursorMoved(Cell to) {
  NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, ChildId(to));
}

void TMainForm::CellsRenamed(const std::vector<Cell>& cells) {
  for (const Cell c : cells)
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window_, OBJID_CLIENT, ChildId(c));
}

void TMainForm::Announce(std::string_view text) {
  status_ = Widen(text);
  RaiseAnnouncement(window_, status_);
}

void TMainForm::AnnounceWinner(CellValue winner) {
  const std::wstring text = Widen(texts::WinnerMessage(winner));
  calls_.ShowMessageBox(window_, text.c_str(), Widen(texts::ApplicationTitle).c_str(), MB_OK);
  flow_.MessageClosed();  // the box is modal: closed once it returns
}

void TMainForm::SetBlinkTimer(bool enabled) { ShanShuoTimer.SetEnabled(enabled); }

void TMainForm::FormCreate() { flow_.FormCreate(); }

void TMainForm::FormMouseDown(int x, int y) { flow_.PressAt(x, y, ScaleForDpi(dpi_)); }

void TMainForm::FormPaint() {
  const gdi::PaintDc dc(window_);
  PaintBoard(dc.Get());
}

void TMainForm::N3Click() { flow_.N3Click(); }
void TMainForm::N4Click() { flow_.N4Click(); }
void TMainForm::N5Click() { flow_.N5Click(); }

void TMainForm::N6Click() {
  calls_.ShowMessageBox(window_, Widen(texts::AboutText()).c_str(),
                        Widen(texts::AboutCaption).c_str(), MB_OK | MB_ICONINFORMATION);
}

void TMainForm::N7Click() {
  // A failure stays silent: the game goes on as it was.
  calls_.OpenWithShell(window_, L"open", Widen(texts::WebLinkAddress()).c_str(), nullptr, nullptr,
                       SW_SHOWNORMAL);
}

void TMainForm::ShanShuoTimerTimer() { flow_.BlinkTick(); }

}  // namespace gomoku
