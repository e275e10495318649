/*
 * Walks the top-level windows front to back through a Win32WindowCalls, keeps the visible,
 * uncloaked ones that have a readable rectangle, and turns each into WindowFacts. All system
 * access goes through the calls object, so these rules run unchanged against a fake. Each window's
 * layer comes from a table of shell and system classes mapped onto WindowType, passed with the
 * topmost flag to the shared windowLayer rule.
 */
#include "platform/windows/win32_window_walk.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "base/utf16_text.h"
#include "platform/desktop/window_level.h"

namespace orvane {

namespace {

struct ClassKind {
  std::u16string_view className;
  WindowType type;
};

// The shell's own surfaces and the system's menus and tooltips, by window class.
constexpr std::array<ClassKind, 9> classKinds = {{
    {u"Progman", WindowType::desktop},
    {u"WorkerW", WindowType::desktop},
    {u"Shell_TrayWnd", WindowType::dock},
    {u"Shell_SecondaryTrayWnd", WindowType::dock},
    {u"NotifyIconOverflowWindow", WindowType::dock},
    {u"MultitaskingViewFrame", WindowType::dock},
    {u"XamlExplorerHostIslandWindow", WindowType::dock},
    {u"#32768", WindowType::popupMenu},
    {u"tooltips_class32", WindowType::tooltip},
}};

std::optional<WindowType> typeOf(std::u16string_view className, bool toolWindow) {
  // A class in the table wins over the tool-window style, so a tooltip that is also a tool window
  // stays a tooltip; class names compare exactly, case included.
  const auto* known = std::find_if(classKinds.begin(), classKinds.end(), [&](const ClassKind& row) {
    return row.className == className;
  });
  if (known != classKinds.end())
    return known->type;
  // Tool windows are palettes and pop-ups that the taskbar does not show.
  if (toolWindow)
    return WindowType::popupMenu;
  return std::nullopt;
}

std::string utf8Of(const std::u16string& text) {
  // char16_t and uint16_t are both 16-bit, so the units are reinterpreted for the UTF-8 converter
  // without copying.
  return utf8FromUtf16(std::span(reinterpret_cast<const std::uint16_t*>(text.data()), text.size()));
}

std::uint32_t extent(std::int32_t from, std::int32_t to) {
  // Subtracts in 64 bits: from -2147483648 to 2147483647 gives 4294967295 without overflow, and an
  // empty or inverted span gives 0.
  return to > from ? static_cast<std::uint32_t>(static_cast<std::int64_t>(to) - from) : 0;
}

std::optional<WindowFacts> factsOf(Win32WindowCalls& calls, WindowHandle window) {
  std::optional<WindowRect> rect = calls.extendedFrame(window);
  if (!rect)
    rect = calls.windowRect(window);
  // With neither rectangle the window is left out of the list.
  if (!rect)
    return std::nullopt;
  WindowFacts facts;
  // Handles are 32-bit values on 64-bit Windows too, so that 32-bit processes can share them.
  facts.number = static_cast<std::uint32_t>(window);
  facts.x = rect->left;
  facts.y = rect->top;
  facts.width = extent(rect->left, rect->right);
  facts.height = extent(rect->top, rect->bottom);
  facts.name = utf8Of(calls.title(window));
  // processId already resolves a frame host to the app it hosts, so the application name below is
  // that app's.
  const std::uint32_t processId = calls.processId(window);
  facts.processId = processId;
  facts.className = calls.applicationName(processId);
  facts.layer = win32WindowLayer(calls.className(window), calls.isTopmost(window),
                                 calls.isToolWindow(window));
  if (const std::optional<std::uint8_t> alpha = calls.layeredAlpha(window))
    facts.alpha = *alpha / 255.0;
  return facts;
}

}  // namespace

std::int64_t win32WindowLayer(std::u16string_view className, bool topmost, bool toolWindow) {
  return windowLayer(
      {.overrideRedirect = false, .type = typeOf(className, toolWindow), .keptAbove = topmost});
}

std::vector<WindowFacts> shownWindows(Win32WindowCalls& calls, std::size_t bound) {
  std::vector<WindowFacts> shown;
  std::optional<WindowHandle> window = calls.topWindow();
  // bound counts every window visited, shown or not, so a looping z-order stops after bound steps.
  for (std::size_t visited = 0; window && visited < bound; ++visited) {
    // A DWM that cannot say (Wine has none) leaves the window shown.
    if (calls.isVisible(*window) && !calls.isCloaked(*window).value_or(false)) {
      if (std::optional<WindowFacts> facts = factsOf(calls, *window))
        shown.push_back(std::move(*facts));
    }
    // When nextWindow gives nothing, for example because the window has gone, the walk ends there.
    window = calls.nextWindow(*window);
  }
  return shown;
}

}  // namespace orvane
