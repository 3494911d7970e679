// A screen reader's view of the game, from another process: what MSAA gives for the game's
// window, as lines on standard output for msaa_under_wine.py to check.
//   msaa_client tree     the board object and each of its children: role, name, state,
//                        location and the child a hit test at its middle finds
//   msaa_client events   focus, name-change and live-region events on the game's window,
//                        each with its number in the order they came and the name its
//                        object has when the event is read (for a focus, its role and state
//                        before the name); and a message box of the game's opening, alerting
//                        or closing, numbered in the same order, with its caption and texts
//   msaa_client names N ID...   the children's names, N times 100 ms apart
//   msaa_client box      the caption and texts of the game's open message box
// Names are written in UTF-8. The game's window is found by its class.
#include <windows.h>
// windows.h first: oleacc.h builds on it.
#include <oleacc.h>

#include <chrono>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

HWND game = nullptr;
DWORD gameProcess = 0;
long eventsCome = 0;

void Say(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::string Utf8(const wchar_t* text) {
  if (!text || !*text) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(size - 1));
  return out;
}

VARIANT Child(LONG id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

std::string NameOf(IAccessible* object, LONG id) {
  BSTR name = nullptr;
  if (FAILED(object->get_accName(Child(id), &name))) return "<no name>";
  std::string out = Utf8(name);
  SysFreeString(name);
  return out;
}

long IntOf(HRESULT result, const VARIANT& v) {
  return SUCCEEDED(result) && v.vt == VT_I4 ? v.lVal : -1;
}

// The game's client area as a screen reader gets it, or null after an error line.
IAccessible* Board() {
  IAccessible* board = nullptr;
  const HRESULT got =
      AccessibleObjectFromWindow(game, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&board));
  if (FAILED(got) || !board) {
    Say("error AccessibleObjectFromWindow " + std::to_string(got));
    return nullptr;
  }
  return board;
}

int Tree() {
  const auto begun = std::chrono::steady_clock::now();
  IAccessible* const board = Board();
  if (!board) return 1;
  LONG count = 0;
  board->get_accChildCount(&count);
  VARIANT role, focus;
  VariantInit(&role);
  VariantInit(&focus);
  const long boardRole = IntOf(board->get_accRole(Child(CHILDID_SELF), &role), role);
  Say("board " + std::to_string(boardRole) + " " + std::to_string(count) + " " +
      NameOf(board, CHILDID_SELF));
  for (LONG id = 1; id <= count; ++id) {
    VARIANT state;
    VariantInit(&state);
    const long childRole = IntOf(board->get_accRole(Child(id), &role), role);
    const long bits = IntOf(board->get_accState(Child(id), &state), state);
    LONG left = 0, top = 0, width = 0, height = 0;
    board->accLocation(&left, &top, &width, &height, Child(id));
    VARIANT hit;
    VariantInit(&hit);
    const long found = IntOf(board->accHitTest(left + width / 2, top + height / 2, &hit), hit);
    Say("child " + std::to_string(id) + " " + std::to_string(childRole) + " " +
        std::to_string(bits) + " " + std::to_string(left) + " " + std::to_string(top) + " " +
        std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(found) + " " +
        NameOf(board, id));
  }
  Say("focus " + std::to_string(IntOf(board->get_accFocus(&focus), focus)));
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
  Say("read-ms " + std::to_string(ms));
  board->Release();
  return 0;
}

int Names(int times, wchar_t** ids, int count) {
  IAccessible* const board = Board();
  if (!board) return 1;
  for (int k = 0; k < times; ++k) {
    std::string line = "names";
    for (int i = 0; i < count; ++i) line += " " + NameOf(board, std::stol(ids[i]));
    Say(line);
    Sleep(100);
  }
  board->Release();
  return 0;
}

// A window's text as a screen reader reads it from another process: by WM_GETTEXT.
std::string TextOf(HWND window) {
  wchar_t text[512] = {};
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                           SMTO_ABORTIFHUNG, 2000, &got)) {
    return "<unreadable>";
  }
  return Utf8(text);
}

// A message box's caption, then the text of each of its static controls (the message; the
// icon has none), joined by '|'.
std::string BoxTexts(HWND box) {
  std::string out = TextOf(box);
  EnumChildWindows(
      box,
      [](HWND child, LPARAM into) -> BOOL {
        wchar_t kind[32] = {};
        GetClassNameW(child, kind, static_cast<int>(std::size(kind)));
        if (lstrcmpiW(kind, L"Static") != 0) return TRUE;
        const std::string text = TextOf(child);
        if (!text.empty()) *reinterpret_cast<std::string*>(into) += "|" + text;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&out));
  return out;
}

// A message box of the game's process: its making (all Wine 8 reports of it), opening,
// alert, focus (where a screen reader reads it) or closing, with the box itself; none for
// any other window.
const char* BoxEvent(DWORD event, HWND window, LONG object, HWND* box) {
  if (!window || window == game) return nullptr;
  *box = GetAncestor(window, GA_ROOT);
  DWORD process = 0;
  GetWindowThreadProcessId(*box, &process);
  wchar_t kind[32] = {};
  GetClassNameW(*box, kind, static_cast<int>(std::size(kind)));
  if (process != gameProcess || lstrcmpW(kind, L"#32770") != 0) return nullptr;
  if (event == EVENT_OBJECT_FOCUS) return object == OBJID_CLIENT ? "box-focus" : nullptr;
  if (object != OBJID_WINDOW || window != *box) return nullptr;
  return event == EVENT_OBJECT_CREATE        ? "box-create"
         : event == EVENT_SYSTEM_DIALOGSTART ? "box-start"
         : event == EVENT_OBJECT_SHOW        ? "box-show"
         : event == EVENT_SYSTEM_ALERT       ? "box-alert"
         : event == EVENT_SYSTEM_DIALOGEND   ? "box-end"
                                             : nullptr;
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                      DWORD) {
  // Hooked for every process and event (see below): only the game's window and its boxes
  // count.
  HWND box = nullptr;
  if (const char* kind = BoxEvent(event, window, object, &box)) {
    const long number = ++eventsCome;
    Say(std::string("event ") + kind + " " + std::to_string(child) + " " + std::to_string(number) +
        " " + (event == EVENT_SYSTEM_DIALOGEND ? "" : BoxTexts(box)));
    return;
  }
  if (window != game || object != OBJID_CLIENT) return;
  const char* kind = event == EVENT_OBJECT_FOCUS               ? "focus"
                     : event == EVENT_OBJECT_NAMECHANGE        ? "name"
                     : event == EVENT_OBJECT_LIVEREGIONCHANGED ? "live"
                                                               : nullptr;
  if (!kind) return;
  // Counted before the name is read: reading it waits on the game, and meanwhile the next
  // events are handed to this callback inside the wait, so lines come out of order.
  const long number = ++eventsCome;
  IAccessible* from = nullptr;
  VARIANT id;
  VariantInit(&id);
  std::string name = "<unreadable>";
  std::string seen;  // for a focus, what else a screen reader reads of the object then
  if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object),
                                          static_cast<DWORD>(child), &from, &id)) &&
      from) {
    const LONG which = id.vt == VT_I4 ? id.lVal : CHILDID_SELF;
    name = NameOf(from, which);
    if (event == EVENT_OBJECT_FOCUS) {
      VARIANT role, state;
      VariantInit(&role);
      VariantInit(&state);
      seen = "role=" + std::to_string(IntOf(from->get_accRole(Child(which), &role), role)) +
             " state=" + std::to_string(IntOf(from->get_accState(Child(which), &state), state)) +
             " ";
    }
    from->Release();
  }
  Say(std::string("event ") + kind + " " + std::to_string(child) + " " + std::to_string(number) +
      " " + seen + name);
}

// The game's open message box as a screen reader reads it once it is up: its caption and
// texts, or nothing while none is open.
int Box() {
  DWORD process = 0;
  HWND box = nullptr;
  while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)) != nullptr) {
    GetWindowThreadProcessId(box, &process);
    if (process == gameProcess && IsWindowVisible(box)) {
      Say("box " + BoxTexts(box));
      return 0;
    }
  }
  Say("no box");
  return 0;
}

int Events() {
  // Under Wine a hook given the game's process id receives nothing: hook them all. One hook
  // for the board's events and its boxes', so that they reach the callback in the order they
  // were raised.
  const HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_OBJECT_LIVEREGIONCHANGED,
                                             nullptr, OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
  if (!hook) {
    Say("error SetWinEventHook");
    return 1;
  }
  Say("ready");
  // Until the test ends this process, or a minute at most.
  SetTimer(nullptr, 0, 60000, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0 && message.message != WM_TIMER) {
    DispatchMessageW(&message);
  }
  UnhookWinEvent(hook);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  game = FindWindowW(L"GomokuMainForm", nullptr);
  if (!game) {
    Say("error no game window");
    return 1;
  }
  GetWindowThreadProcessId(game, &gameProcess);
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  int status = 2;
  if (mode == L"tree") status = Tree();
  if (mode == L"events") status = Events();
  if (mode == L"box") status = Box();
  if (mode == L"names" && argc > 3) status = Names(std::stoi(argv[2]), argv + 3, argc - 3);
  CoUninitialize();
  return status;
}
