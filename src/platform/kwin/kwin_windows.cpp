#include "platform/kwin/kwin_windows.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>

#include "base/tool_error.h"
#include "platform/common/json_members.h"
#include "platform/desktop/shell_answer.h"

namespace orvane::kwin {

namespace {

using json::flagMember;
using json::stringMember;
using json::Value;

const std::string sender = "KWin's window script";

// FNV-1a: KWin's ids are UUIDs, and the list numbers windows with 32 bits.
std::uint32_t numberFromId(std::string_view id) {
  std::uint32_t hash = 2166136261u;
  for (const char c : id) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

const WindowTypeNames typesByName = {
    {"normalWindow", WindowType::normal},
    {"dialog", WindowType::dialog},
    {"desktopWindow", WindowType::desktop},
    {"dock", WindowType::dock},
    {"toolbar", WindowType::toolbar},
    {"menu", WindowType::menu},
    {"utility", WindowType::utility},
    {"splash", WindowType::splash},
    {"dropdownMenu", WindowType::dropdownMenu},
    {"popupMenu", WindowType::popupMenu},
    {"tooltip", WindowType::tooltip},
    {"notification", WindowType::notification},
    {"criticalNotification", WindowType::notification},
    // Volume and brightness feedback sits with the notifications; an applet's popup is a menu.
    {"onScreenDisplay", WindowType::notification},
    {"appletPopup", WindowType::popupMenu},
    {"comboBox", WindowType::combo},
    {"dndIcon", WindowType::dnd},
};

std::optional<WindowType> windowType(const Value& node) {
  return namedWindowType(node, typesByName);
}

bool isKind(const Value& node, std::initializer_list<std::string_view> kinds) {
  const std::string* kind = stringMember(node, "kind");
  return kind != nullptr && std::find(kinds.begin(), kinds.end(), *kind) != kinds.end();
}

// KWin 6 also gives scripts the windows it draws itself (task switcher, on-screen displays,
// outlines); KWin 5 never did, and no user would call them an application's window.
bool drawnByKWin(const Value& node) {
  return isKind(node, {"InternalWindow"});
}

bool onScreen(const Value& node) {
  return flagMember(node, "onCurrentDesktop") && !flagMember(node, "minimized") &&
         !flagMember(node, "hidden") && !flagMember(node, "deleted") &&
         windowType(node) != WindowType::desktop && !drawnByKWin(node);
}

// KWin 5 lower-cases the classes of X11 windows (WM_CLASS), KWin 6 keeps them as the
// application set them; lower-cased, an X11 window is owned by the same name under both.
// Wayland app ids keep their case under both.
void lowerX11Class(const Value& node, WindowFacts& window) {
  if (!window.className || !isKind(node, {"X11Window", "XwaylandWindow"}))
    return;
  for (char& c : *window.className)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
}

WindowFacts windowFacts(const Value& node) {
  const std::string* id = stringMember(node, "id");
  if (id == nullptr)
    malformedShellAnswer(sender);
  // Popups (menus, tooltips) are placed by their application, and so are the override-redirect
  // X11 windows that KWin does not manage, which only KWin 6 gives scripts.
  const bool placedByApplication = flagMember(node, "popup") || flagMember(node, "unmanaged");
  const std::int64_t layer =
      windowLayer({placedByApplication, windowType(node), flagMember(node, "keepAbove")});
  WindowFacts window =
      describedWindow(node, numberFromId(*id), layer, {"caption", "resourceClass"}, sender);
  lowerX11Class(node, window);
  return window;
}

struct Stacked {
  double stackingOrder;
  WindowFacts window;
};

}  // namespace

std::vector<WindowFacts> windowsOnScreen(std::string_view answerText) {
  const Value answer = readShellAnswer(answerText, sender);
  std::vector<Stacked> stacked;
  for (const Value& node : answerWindows(answer)) {
    if (onScreen(node))
      stacked.push_back({requiredNumber(node, "stackingOrder", sender), windowFacts(node)});
  }
  // KWin counts its stacking order from the bottom.
  std::stable_sort(stacked.begin(), stacked.end(), [](const Stacked& a, const Stacked& b) {
    return a.stackingOrder > b.stackingOrder;
  });
  std::vector<WindowFacts> facts;
  facts.reserve(stacked.size());
  for (Stacked& window : stacked)
    facts.push_back(std::move(window.window));
  return facts;
}

}  // namespace orvane::kwin
