#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/window_facts.h"

namespace orvane {

using WindowHandle = std::uintptr_t;

struct WindowRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

// The Win32 calls the window walk makes, so that the rules it applies can be checked with a fake
// on any machine. Each answers nothing when the system gives no answer.
class Win32WindowCalls {
 public:
  virtual ~Win32WindowCalls() = default;

  virtual std::optional<WindowHandle> topWindow() = 0;                      // GetTopWindow(nullptr)
  virtual std::optional<WindowHandle> nextWindow(WindowHandle window) = 0;  // GW_HWNDNEXT
  virtual bool isVisible(WindowHandle window) = 0;
  virtual std::optional<bool> isCloaked(WindowHandle window) = 0;  // DWMWA_CLOAKED
  virtual std::optional<WindowRect> extendedFrame(WindowHandle window) = 0;
  virtual std::optional<WindowRect> windowRect(WindowHandle window) = 0;
  virtual std::u16string title(WindowHandle window) = 0;
  virtual std::u16string className(WindowHandle window) = 0;
  virtual bool isTopmost(WindowHandle window) = 0;                            // WS_EX_TOPMOST
  virtual bool isToolWindow(WindowHandle window) = 0;                         // WS_EX_TOOLWINDOW
  virtual std::optional<std::uint8_t> layeredAlpha(WindowHandle window) = 0;  // LWA_ALPHA only
  // The process of the application a window shows: its own, or for a store app's frame
  // (ApplicationFrameHost) that of the app inside it.
  virtual std::uint32_t processId(WindowHandle window) = 0;
  virtual std::optional<std::string> applicationName(std::uint32_t processId) = 0;
};

// No desktop has this many top-level windows; a z-order that changes during the walk could
// otherwise lead it round in a loop.
inline constexpr std::size_t windowWalkBound = 10000;

// The shown top-level windows, front to back: visible and not cloaked (a DWM that cannot say
// counts as not cloaked), bounds from the extended frame, else the window rectangle.
std::vector<WindowFacts> shownWindows(Win32WindowCalls& calls, std::size_t bound = windowWalkBound);

// The macOS window level of nearest meaning for a window of the given class and styles.
std::int64_t win32WindowLayer(std::u16string_view className, bool topmost, bool toolWindow);

}  // namespace orvane
