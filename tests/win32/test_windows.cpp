// Win32 windows with known titles, places and styles for the Wine suite. It makes its windows,
// writes what the system says of them to the report file named by its first argument, then
// keeps them open until the session ends.
//
//   orvane_win32_testwin REPORT main     the main set
//   orvane_win32_testwin REPORT second   one window, for a second process
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Made {
  std::string name;  // the suite's handle on the window
  HWND window;
};

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

const wchar_t* windowClass() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"OrvaneTestWindow";
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassW(&windowClass);
    registered = true;
  }
  return L"OrvaneTestWindow";
}

HWND make(const std::wstring& title, int x, int y, int width, int height, DWORD exStyle = 0,
          DWORD style = WS_OVERLAPPEDWINDOW, HWND owner = nullptr) {
  HWND window = CreateWindowExW(exStyle, windowClass(), title.c_str(), style, x, y, width, height,
                                owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  return window;
}

// Titles as UTF-16 code units in hex, so that the report needs no escaping at all.
std::string unitsOf(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
  std::string units;
  char unit[8];
  for (wchar_t c : text) {
    std::snprintf(unit, sizeof unit, "%04x", static_cast<unsigned>(c));
    units += unit;
  }
  return units;
}

std::vector<Made> makeMain() {
  std::vector<Made> made;
  made.push_back({"plain", make(L"Quote \"q\" back\\slash\nnew line\ttab", 60, 60, 500, 300)});
  made.push_back({"cjk", make(L"Emoji \U0001F600 \x4E2D\x6587\x7A97\x53E3", 600, 60, 420, 260)});
  made.push_back({"long", make(std::wstring(150000, L'\x0416') + L" end", 60, 420, 400, 240)});
  made.push_back(
      {"lone", make(std::wstring(L"lone ") + wchar_t(0xD800) + L" surrogate", 60, 700, 360, 230)});
  made.push_back({"topmost", make(L"Topmost", 1100, 60, 340, 240, WS_EX_TOPMOST)});
  made.push_back({"tool", make(L"Tool window", 1100, 340, 340, 240, WS_EX_TOOLWINDOW)});
  HWND half = make(L"Half transparent", 500, 420, 400, 260, WS_EX_LAYERED);
  SetLayeredWindowAttributes(half, 0, 128, LWA_ALPHA);
  made.push_back({"half", half});
  HWND faint = make(L"Nearly transparent", 500, 700, 400, 260, WS_EX_LAYERED);
  SetLayeredWindowAttributes(faint, 0, 5, LWA_ALPHA);
  made.push_back({"faint", faint});
  made.push_back({"small", make(L"Small", 1500, 60, 100, 80)});
  HWND minimised = make(L"Minimised", 1100, 620, 400, 260);
  ShowWindow(minimised, SW_MINIMIZE);
  made.push_back({"minimised", minimised});
  made.push_back({"dialog", make(L"Owned dialog", 120, 120, 360, 240, 0,
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU, made[0].window)});
  // The plain window ends up frontmost of the application's ordinary windows.
  SetWindowPos(made[0].window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return made;
}

void writeReport(const char* path, const std::vector<Made>& made) {
  std::FILE* report = std::fopen((std::string(path) + ".part").c_str(), "w");
  for (const Made& window : made) {
    RECT rect{};
    GetWindowRect(window.window, &rect);
    std::fprintf(report, "window %s %lu %lu %ld %ld %ld %ld %s\n", window.name.c_str(),
                 static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(window.window)),
                 GetCurrentProcessId(), rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, unitsOf(window.window).c_str());
  }
  // The system's own front-to-back order of every visible top-level window.
  std::fprintf(report, "order");
  for (HWND window = GetTopWindow(nullptr); window != nullptr;
       window = GetWindow(window, GW_HWNDNEXT)) {
    if (IsWindowVisible(window))
      std::fprintf(report, " %lu",
                   static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(window)));
  }
  std::fprintf(report, "\n");
  std::fclose(report);
  // Renamed when complete, so that the suite never reads half a report.
  MoveFileExW((std::wstring(path, path + std::strlen(path)) + L".part").c_str(),
              std::wstring(path, path + std::strlen(path)).c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3)
    return 2;
  const std::string set = argv[2];
  std::vector<Made> made;
  if (set == "main")
    made = makeMain();
  else
    made.push_back({"second", make(L"Second process", 1000, 620, 440, 300)});
  // Let every window take its place before the report is written.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    DispatchMessageW(&message);
  writeReport(argv[1], made);
  while (GetMessageW(&message, nullptr, 0, 0) > 0)
    DispatchMessageW(&message);
  return 0;
}
