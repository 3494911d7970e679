#pragma once

#include <windows.h>
// windows.h first: oleacc.h builds on it.
#include <oleacc.h>

#include <string>

#include "flow/board_access.h"
#include "flow/game_flow.h"

namespace gomoku {

// MSAA counts the board's children from 1 (0 is the board itself): the 400 cells, then the
// status that carries the announcements.
constexpr LONG ChildId(Cell c) { return ChildIndex(c) + 1; }
inline constexpr LONG StatusChildId = StatusIndex + 1;

// What the board object reads from its window. The window owns it and outlives every call:
// a screen reader may keep the object longer, so the window cuts it off when it goes.
struct BoardAccessibleSource {
  HWND Window = nullptr;
  const GameFlow* Flow = nullptr;
  // Posted to Window, its WPARAM the cell's child index, when a screen reader activates a cell.
  UINT ActivateMessage = 0;
  const UINT* Dpi = nullptr;
  const std::wstring* Status = nullptr;  // the last announcement
};

// The client area for MSAA: a table named as the board, its cells as simple elements (child
// ids, not objects) named by the flow, and a status text. Calls come on the window's thread,
// from its message loop.
class BoardAccessible final : public IAccessible {
 public:
  explicit BoardAccessible(const BoardAccessibleSource& source);
  BoardAccessible(const BoardAccessible&) = delete;
  BoardAccessible& operator=(const BoardAccessible&) = delete;

  // The window is gone: every call fails from now on, as for a closed window.
  void Disconnect();

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IDispatch: no type information; screen readers call IAccessible directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override;

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

 private:
  ~BoardAccessible();
  RECT ClientOnScreen() const;

  LONG references_ = 1;
  BoardAccessibleSource source_;
  // The system's object for the client area, which knows the window around it.
  IAccessible* standard_ = nullptr;
};

// Tells screen readers a sentence: the status's live-region event for MSAA, and on Windows
// 10 and later a UI Automation notification, which Narrator speaks.
void RaiseAnnouncement(HWND window, const std::wstring& text);

}  // namespace gomoku
