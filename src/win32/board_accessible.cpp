#include "win32/board_accessible.h"

#include <optional>

#include "look/geometry.h"
#include "look/texts.h"
#include "win32/wide_text.h"

namespace gomoku {

namespace {

constexpr LONG NoChild = -1;

constexpr bool IsCell(LONG id) { return IsCellIndex(id - 1); }
constexpr Cell CellOf(LONG id) { return CellAtIndex(id - 1); }

// What a cell has none of: no value, help, shortcut or action; the name says it all.
HRESULT NoText(BSTR* out) {
  *out = nullptr;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT ReturnText(const std::wstring& text, BSTR* out) {
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// The child id a VARIANT names, or NoChild for none of ours.
LONG ChildOf(const VARIANT& child) {
  if (child.vt != VT_I4 || child.lVal < CHILDID_SELF || child.lVal > StatusChildId) return NoChild;
  return child.lVal;
}

// A step into the board or between its children.
std::optional<Navigation> NavigationFor(LONG direction) {
  switch (direction) {
    case NAVDIR_NEXT: return Navigation::Next;
    case NAVDIR_PREVIOUS: return Navigation::Previous;
    case NAVDIR_LEFT: return Navigation::Left;
    case NAVDIR_RIGHT: return Navigation::Right;
    case NAVDIR_UP: return Navigation::Up;
    case NAVDIR_DOWN: return Navigation::Down;
    case NAVDIR_FIRSTCHILD: return Navigation::FirstChild;
    case NAVDIR_LASTCHILD: return Navigation::LastChild;
    default: return std::nullopt;
  }
}

void SetChild(VARIANT* out, LONG id) {
  VariantInit(out);
  out->vt = VT_I4;
  out->lVal = id;
}

}  // namespace

BoardAccessible::BoardAccessible(const BoardAccessibleSource& source) : source_(source) {
  CreateStdAccessibleObject(source.Window, OBJID_CLIENT, __uuidof(IAccessible),
                            reinterpret_cast<void**>(&standard_));
}

BoardAccessible::~BoardAccessible() { Disconnect(); }

void BoardAccessible::Disconnect() {
  source_ = {};
  if (standard_) standard_->Release();
  standard_ = nullptr;
}

HRESULT BoardAccessible::QueryInterface(REFIID id, void** out) {
  if (!out) return E_POINTER;
  if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
    *out = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG BoardAccessible::AddRef() { return static_cast<ULONG>(++references_); }

ULONG BoardAccessible::Release() {
  const LONG left = --references_;
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT BoardAccessible::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}
HRESULT BoardAccessible::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT BoardAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT BoardAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                UINT*) {
  return E_NOTIMPL;
}

RECT BoardAccessible::ClientOnScreen() const {
  RECT r{};
  GetClientRect(source_.Window, &r);
  MapWindowPoints(source_.Window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

HRESULT BoardAccessible::get_accParent(IDispatch** parent) {
  if (!source_.Window) return RPC_E_DISCONNECTED;
  return standard_ ? standard_->get_accParent(parent) : S_FALSE;
}

HRESULT BoardAccessible::get_accChildCount(LONG* count) {
  if (!source_.Window) return RPC_E_DISCONNECTED;
  *count = StatusChildId;
  return S_OK;
}

HRESULT BoardAccessible::get_accChild(VARIANT child, IDispatch** out) {
  if (!source_.Window) return RPC_E_DISCONNECTED;
  *out = nullptr;
  // Every child is a simple element: its parent answers for it.
  return ChildOf(child) > CHILDID_SELF ? S_FALSE : E_INVALIDARG;
}

HRESULT BoardAccessible::get_accName(VARIANT child, BSTR* name) {
  if (!source_.Window) return RPC_E_DISCONNECTED;
  *name = nullptr;
  const LONG id = ChildOf(child);
  if (id == NoChild) return E_INVALIDARG;
  if (id == CHILDID_SELF) return ReturnText(Widen(texts::BoardName), name);
  if (id == StatusChildId) return ReturnText(*source_.Status, name);
  return ReturnText(Widen(source_.Flow->CellLabel(CellOf(id))), name);
}

HRESULT BoardAccessible::get_accRole(VARIANT child, VARIANT* role) {
  if (!source_.Window) return RPC_E_DISCONNECTED;
  const LONG id = ChildOf(child);
  if (id == NoChild) return E_INVALIDARG;
  SetChild(role, id == CHILDID_SELF    ? ROLE_SYSTEM_TABLE
                 : id == StatusChildId ? ROLE_SYSTEM_STATICTEXT
                                       : ROLE_SYSTEM_CELL);
  return S_OK;
}

HRESULT BoardAccessible::get_accState(VARIANT child, VARIANT* state) {
  if (!source_.Window) return RPC_E_DISCONNECTED;
  const LONG id = ChildOf(child);
  if (id == NoChild) return E_INVALIDARG;
  LONG bits = id == StatusChildId ? STATE_SYSTEM_READONLY : STATE_SYSTEM_FOCUSABLE;
  const std::optional<Cell> focused = source_.Flow->FocusedCell();
  if (focused && ChildId(*focused) == id) bits |= STATE_SYSTEM_FOCUSED;
  SetChild(state, bits);
  return S_OK;
}

HRESULT BoardAccessible::get_accFocus(VARIANT* focus) {
  if (!source_.Window) return RPC_E_DISCONNECTED;
  VariantInit(focus);
  const std::optional<Cell> focused = source_.Flow->FocusedCell();
  if (!focused) return S_FALSE;
  SetChild(focus, ChildId(*focused));
  return S_OK;
}

HRESULT BoardAccessible::get_accSelection(VARIANT* selection) {
  VariantInit(selection);
  return S_FALSE;
}

HRESULT BoardAccessible::accSelect(LONG, VARIANT) { return DISP_E_MEMBERNOTFOUND; }

HRESULT BoardAccessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                     VARIANT child) {
  if (!source_.Window) return RPC_E_DISCONNECTED;
  const LONG id = ChildOf(child);
  if (id == NoChild) return E_INVALIDARG;
  const RECT client = ClientOnScreen();
  RECT r = client;
  if (IsCell(id)) {
    const DeviceRect cell = CellRect(CellOf(id), ScaleForDpi(*source_.Dpi));
    r = {client.left + cell.Left, client.top + cell.Top, client.left + cell.Right,
         client.top + cell.Bottom};
  } else if (id == StatusChildId) {
    r = {client.left, client.top, client.left, client.top};  // shown nowhere
  }
  *left = r.left;
  *top = r.top;
  *width = r.right - r.left;
  *height = r.bottom - r.top;
  return S_OK;
}

HRESULT BoardAccessible::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
  if (!source_.Window) return RPC_E_DISCONNECTED;
  VariantInit(end);
  const LONG id = ChildOf(start);
  if (id == NoChild) return E_INVALIDARG;
  // Beside the board: the window's own neighbours, as the system counts them.
  if (id == CHILDID_SELF && direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD) {
    return standard_ ? standard_->accNavigate(direction, start, end) : S_FALSE;
  }
  const std::optional<Navigation> step = NavigationFor(direction);
  const std::int32_t from = id == CHILDID_SELF ? BoardItself : id - 1;
  const std::optional<std::int32_t> to =
      step ? Neighbour(from, *step, /*withStatus=*/true) : std::nullopt;
  if (!to) return S_FALSE;
  SetChild(end, *to + 1);
  return S_OK;
}

HRESULT BoardAccessible::accHitTest(LONG left, LONG top, VARIANT* child) {
  if (!source_.Window) return RPC_E_DISCONNECTED;
  VariantInit(child);
  const RECT client = ClientOnScreen();
  if (left < client.left || left >= client.right || top < client.top || top >= client.bottom) {
    return S_FALSE;
  }
  // The cell a click there would take.
  const std::optional<Cell> c =
      CellAtPoint(left - client.left, top - client.top, ScaleForDpi(*source_.Dpi));
  SetChild(child, c ? ChildId(*c) : CHILDID_SELF);
  return S_OK;
}

// Nothing to say past a child's name, role, state and place; a cell's one action plays it.
HRESULT BoardAccessible::get_accValue(VARIANT, BSTR* out) { return NoText(out); }
HRESULT BoardAccessible::get_accDescription(VARIANT, BSTR* out) { return NoText(out); }
HRESULT BoardAccessible::get_accHelp(VARIANT, BSTR* out) { return NoText(out); }
HRESULT BoardAccessible::get_accKeyboardShortcut(VARIANT, BSTR* out) { return NoText(out); }
HRESULT BoardAccessible::get_accDefaultAction(VARIANT child, BSTR* out) {
  if (!source_.Window) return RPC_E_DISCONNECTED;
  if (!IsCell(ChildOf(child))) return NoText(out);
  return ReturnText(Widen(texts::PlayActionName), out);
}
HRESULT BoardAccessible::get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) {
  *file = nullptr;
  *topic = 0;
  return DISP_E_MEMBERNOTFOUND;
}
HRESULT BoardAccessible::accDoDefaultAction(VARIANT child) {
  if (!source_.Window) return RPC_E_DISCONNECTED;
  const LONG id = ChildOf(child);
  if (!IsCell(id)) return DISP_E_MEMBERNOTFOUND;
  // Posted, so that the screen reader's call returns at once: the move may open a modal box.
  PostMessageW(source_.Window, source_.ActivateMessage, static_cast<WPARAM>(id - 1), 0);
  return S_OK;
}
HRESULT BoardAccessible::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }
HRESULT BoardAccessible::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }

namespace {

// UI Automation's notification, from uiautomationcore.dll. Its provider is declared as
// IUnknown here: it is only handed back to the DLL and released.
using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int kind, int processing, BSTR text,
                                                BSTR activity);
constexpr int NotificationKindOther = 4;
constexpr int NotificationProcessingMostRecent = 3;

struct UiAutomation {
  HostProviderFromHwnd HostProvider = nullptr;
  RaiseNotificationEvent RaiseNotification = nullptr;
};

// Looked up at run time: Windows before 10 (1709) lacks the call, and Wine has no UI
// Automation to speak of, so this part cannot be tested here. Without it the live-region
// event is all screen readers get, which NVDA speaks and Narrator may not.
const UiAutomation& FindUiAutomation() {
  static const UiAutomation found = [] {
    UiAutomation uia;
    const HMODULE dll =
        LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!dll) return uia;
    const auto host = GetProcAddress(dll, "UiaHostProviderFromHwnd");
    const auto raise = GetProcAddress(dll, "UiaRaiseNotificationEvent");
    if (!host || !raise) return uia;
    uia.HostProvider = reinterpret_cast<HostProviderFromHwnd>(reinterpret_cast<void*>(host));
    uia.RaiseNotification =
        reinterpret_cast<RaiseNotificationEvent>(reinterpret_cast<void*>(raise));
    return uia;
  }();
  return found;
}

}  // namespace

void RaiseAnnouncement(HWND window, const std::wstring& text) {
  NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, window, OBJID_CLIENT, StatusChildId);
  const UiAutomation& uia = FindUiAutomation();
  if (!uia.RaiseNotification) return;
  IUnknown* provider = nullptr;
  if (FAILED(uia.HostProvider(window, &provider)) || !provider) return;
  const BSTR said = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  const BSTR activity = SysAllocString(L"gomoku.announcement");
  if (said && activity) {
    uia.RaiseNotification(provider, NotificationKindOther, NotificationProcessingMostRecent, said,
                          activity);
  }
  SysFreeString(said);
  SysFreeString(activity);
  provider->Release();
}

}  // namespace gomoku
