#include <objbase.h>
#include <windows.h>

#include "win32/main_form.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  // The shell's "open" may hand the web address to COM; it wants an apartment here.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  int exitCode = 1;
  {
    gomoku::TMainForm form(instance);
    MainForm = &form;
    if (form.Show(showCommand)) {
      MSG message;
      while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
      exitCode = static_cast<int>(message.wParam);
    }
    MainForm = nullptr;
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return exitCode;
}
