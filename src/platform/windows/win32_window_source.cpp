/*
 * Lists the desktop's shown top-level windows through the real Win32 and DWM calls, and names the
 * applications behind them. SystemWindowCalls answers the shared window walk's questions and
 * caches, per process, whether it is a frame host and what its application name is.
 * Win32WindowSource makes a fresh SystemWindowCalls for each entries() call, so those caches last
 * for one walk only. During the walk, the AppUserModelID of each process's first window goes into
 * the shared appIdsSeen map. Win32ApplicationRegistry consults that map before anything else, so
 * those IDs only count once entries() has run.
 */
#include "platform/windows/win32_window_source.h"

#include <windows.h>

#include <dwmapi.h>

#include <map>
#include <set>
#include <string>

#include "platform/desktop/window_entry_building.h"
#include "platform/windows/process_names.h"
#include "platform/windows/win32_window_walk.h"
#include "platform/windows/window_app_id.h"

namespace orvane {

namespace {

HWND hwndOf(WindowHandle window) {
  return reinterpret_cast<HWND>(window);
}

// GetTopWindow and GetWindow give a null HWND when there is no further window, and turning that
// into no handle is what ends the walk.
std::optional<WindowHandle> handleOf(HWND window) {
  if (window == nullptr)
    return std::nullopt;
  return reinterpret_cast<WindowHandle>(window);
}

// Always yields a value; the optional only lets the DWM and GetWindowRect callers return it
// directly.
std::optional<WindowRect> rectOf(const RECT& rect) {
  return WindowRect{rect.left, rect.top, rect.right, rect.bottom};
}

std::uint32_t ownProcessId(HWND window) {
  // Starts at 0 so the result is defined even if the call writes nothing.
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  return processId;
}

bool isFrameHost(std::uint32_t processId) {
  const std::optional<std::wstring> path = executablePath(processId);
  // A process whose path cannot be read counts as no frame host.
  return path && executableStem(*path) == "ApplicationFrameHost";
}

// The first child window of another process: the store app a frame host shows.
std::optional<std::uint32_t> hostedProcessId(HWND frame, std::uint32_t frameProcessId) {
  // The callback is a captureless lambda turned into a function pointer, so the frame's process
  // goes in, and the result comes out, through the LPARAM.
  struct Search {
    std::uint32_t frameProcessId;
    std::optional<std::uint32_t> found;
  } search{frameProcessId, std::nullopt};
  EnumChildWindows(
      frame,
      [](HWND child, LPARAM data) -> BOOL {
        auto& state = *reinterpret_cast<Search*>(data);
        const std::uint32_t processId = ownProcessId(child);
        // Children owned by the frame's own process are skipped; TRUE keeps the enumeration going.
        if (processId == state.frameProcessId)
          return TRUE;
        state.found = processId;
        // FALSE stops at the first child of another process, so found holds the earliest one in
        // enumeration order.
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  // Nothing when the frame has no children or all of them belong to its own process.
  return search.found;
}

class SystemWindowCalls : public Win32WindowCalls {
 public:
  std::optional<WindowHandle> topWindow() override { return handleOf(GetTopWindow(nullptr)); }

  std::optional<WindowHandle> nextWindow(WindowHandle window) override {
    return handleOf(GetWindow(hwndOf(window), GW_HWNDNEXT));
  }

  bool isVisible(WindowHandle window) override { return IsWindowVisible(hwndOf(window)) != 0; }

  // Any non-zero cloak reason counts as cloaked; a failed query gives no answer, which the walk
  // reads as not cloaked.
  std::optional<bool> isCloaked(WindowHandle window) override {
    DWORD cloaked = 0;
    if (DwmGetWindowAttribute(hwndOf(window), DWMWA_CLOAKED, &cloaked, sizeof cloaked) != S_OK)
      return std::nullopt;
    return cloaked != 0;
  }

  // Without the invisible resize borders that GetWindowRect includes from Windows 10 on.
  std::optional<WindowRect> extendedFrame(WindowHandle window) override {
    RECT rect{};
    if (DwmGetWindowAttribute(hwndOf(window), DWMWA_EXTENDED_FRAME_BOUNDS, &rect, sizeof rect) !=
        S_OK)
      return std::nullopt;
    return rectOf(rect);
  }

  std::optional<WindowRect> windowRect(WindowHandle window) override {
    RECT rect{};
    if (!GetWindowRect(hwndOf(window), &rect))
      return std::nullopt;
    return rectOf(rect);
  }

  // For another process's window (the tool has none of its own) these read the text the system
  // keeps, without a message to the window, so a hung application cannot hang the tool.
  std::u16string title(WindowHandle window) override {
    const int length = GetWindowTextLengthW(hwndOf(window));
    // A failed call also gives 0, so both cases yield an empty title.
    if (length <= 0)
      return {};
    // One element more for the terminating null that GetWindowTextW writes.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(hwndOf(window), text.data(), length + 1);
    // Trimmed to what was actually copied, since the text may have got shorter between the two
    // calls.
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    // wchar_t holds 16-bit UTF-16 units on Windows, so each unit copies straight into a char16_t.
    return std::u16string(text.begin(), text.end());
  }

  std::u16string className(WindowHandle window) override {
    // Room for 256 characters and the null; a failed call, length 0, gives an empty name.
    wchar_t name[257] = {};
    const int length = GetClassNameW(hwndOf(window), name, 257);
    return std::u16string(name, name + (length > 0 ? length : 0));
  }

  bool isTopmost(WindowHandle window) override {
    return (GetWindowLongPtrW(hwndOf(window), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  }

  bool isToolWindow(WindowHandle window) override {
    return (GetWindowLongPtrW(hwndOf(window), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
  }

  std::optional<std::uint8_t> layeredAlpha(WindowHandle window) override {
    // Only a layered window whose alpha is set with LWA_ALPHA answers; a colour-key-only layered
    // window gives nothing.
    if ((GetWindowLongPtrW(hwndOf(window), GWL_EXSTYLE) & WS_EX_LAYERED) == 0)
      return std::nullopt;
    BYTE alpha = 255;
    DWORD flags = 0;
    if (!GetLayeredWindowAttributes(hwndOf(window), nullptr, &alpha, &flags) ||
        (flags & LWA_ALPHA) == 0)
      return std::nullopt;
    return alpha;
  }

  std::uint32_t processId(WindowHandle window) override {
    // try_emplace inserts false as a placeholder, and only a fresh insert runs the costly
    // isFrameHost check, so each process is tested once per walk.
    const std::uint32_t own = ownProcessId(hwndOf(window));
    auto [known, added] = frameHosts_.try_emplace(own, false);
    if (added)
      known->second = isFrameHost(own);
    if (!known->second)
      return own;
    // A frame with no child from another process keeps its own process id.
    return hostedProcessId(hwndOf(window), own).value_or(own);
  }

  std::optional<std::string> applicationName(std::uint32_t processId) override {
    // Failed lookups are cached as nothing too, so each process's executable is read at most once
    // per walk.
    const auto known = names_.find(processId);
    if (known != names_.end())
      return known->second;
    std::optional<std::string> name;
    if (const std::optional<std::wstring> path = executablePath(processId))
      name = applicationNameOf(*path);
    names_.emplace(processId, name);
    return name;
  }

 private:
  std::map<std::uint32_t, std::optional<std::string>> names_;
  std::map<std::uint32_t, bool> frameHosts_;  // whether each process is a store app's frame host
};

// A window number back as its handle: handles are sign-extended 32-bit values.
std::uintptr_t handleOfNumber(std::uint32_t number) {
  // Example: number 0xFFFF0010 becomes int32 -65520, then 0xFFFFFFFFFFFF0010 on 64-bit; 0x00010010
  // passes through unchanged.
  return static_cast<std::uintptr_t>(static_cast<std::intptr_t>(static_cast<std::int32_t>(number)));
}

class Win32WindowSource : public WindowSource {
 public:
  explicit Win32WindowSource(std::shared_ptr<AppIdsSeen> appIdsSeen)
      : appIdsSeen_(std::move(appIdsSeen)) {}

  std::vector<WindowEntry> entries() override {
    // A fresh calls object per call means the frame-host and name caches never outlive one walk.
    SystemWindowCalls calls;
    std::vector<WindowEntry> entries;
    std::set<std::uint32_t> asked;
    for (const WindowFacts& facts : shownWindows(calls)) {
      // asked limits the COM property-store read to the first window of each process in this walk;
      // try_emplace keeps any id the shared map already holds for that process.
      if (facts.processId && asked.insert(*facts.processId).second) {
        if (std::optional<std::string> id = windowAppUserModelId(handleOfNumber(facts.number)))
          appIdsSeen_->try_emplace(*facts.processId, std::move(*id));
      }
      // The lambda given to windowEntry answers nothing for any process id.
      entries.push_back(windowEntry(facts, [](std::uint32_t) { return std::nullopt; }));
    }
    return entries;
  }

 private:
  std::shared_ptr<AppIdsSeen> appIdsSeen_;
};

class Win32ApplicationRegistry : public ApplicationRegistry {
 public:
  explicit Win32ApplicationRegistry(std::shared_ptr<const AppIdsSeen> appIdsSeen)
      : appIdsSeen_(std::move(appIdsSeen)) {}

  std::optional<std::string> bundleIdentifier(std::int32_t processId) override {
    const auto id = static_cast<std::uint32_t>(processId);
    // Example for the last step: C:\Windows\notepad.exe gives notepad; a process whose path cannot
    // be read gives nothing.
    if (const auto seen = appIdsSeen_->find(id); seen != appIdsSeen_->end())
      return seen->second;
    if (std::optional<std::string> packaged = packageApplicationId(id))
      return packaged;
    const std::optional<std::wstring> path = executablePath(id);
    if (!path)
      return std::nullopt;
    return executableStem(*path);
  }

 private:
  std::shared_ptr<const AppIdsSeen> appIdsSeen_;
};

}  // namespace

std::unique_ptr<WindowSource> makeWin32WindowSource(std::shared_ptr<AppIdsSeen> appIdsSeen) {
  return std::make_unique<Win32WindowSource>(std::move(appIdsSeen));
}

std::unique_ptr<ApplicationRegistry> makeWin32ApplicationRegistry(
    std::shared_ptr<const AppIdsSeen> appIdsSeen) {
  return std::make_unique<Win32ApplicationRegistry>(std::move(appIdsSeen));
}

}  // namespace orvane
