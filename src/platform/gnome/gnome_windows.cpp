/*
 * Turns the GNOME Shell extension's JSON answer into the windows a user can see on the active
 * workspace, plus the app ids seen for their processes. windowsOnScreen reads the answer through
 * readShellAnswer and takes the screen size. It then builds each window's facts with windowFacts
 * before filtering with shown and onScreen, so a bad id fails the whole answer even for a window
 * that would be skipped. Kept windows stay in the answer's order.
 */
#include "platform/gnome/gnome_windows.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "base/tool_error.h"
#include "platform/common/json_members.h"
#include "platform/desktop/shell_answer.h"

namespace orvane::gnome {

namespace {

using json::flagMember;
using json::numberMember;
using json::stringMember;
using json::Value;

const std::string sender = "the GNOME Shell extension";

// Meta.WindowType's names, as the extension writes them.
const WindowTypeNames typesByName = {
    {"normal", WindowType::normal},
    {"dialog", WindowType::dialog},
    {"modal_dialog", WindowType::dialog},
    {"desktop", WindowType::desktop},
    {"dock", WindowType::dock},
    {"toolbar", WindowType::toolbar},
    {"menu", WindowType::menu},
    {"utility", WindowType::utility},
    {"splashscreen", WindowType::splash},
    {"dropdown_menu", WindowType::dropdownMenu},
    {"popup_menu", WindowType::popupMenu},
    {"tooltip", WindowType::tooltip},
    {"notification", WindowType::notification},
    {"combo", WindowType::combo},
    {"dnd", WindowType::dnd},
};

std::optional<WindowType> windowType(const Value& node) {
  return namedWindowType(node, typesByName);
}

struct Screen {
  double width;
  double height;
};

WindowFacts windowFacts(const Value& node) {
  const std::optional<double> id = numberMember(node, "id");
  // The id must be a whole number within 32 bits: -1, 2.5 or 4294967296 each make the whole answer
  // malformed, and the check keeps the cast below inside the range of the type.
  if (!id || *id < 0 || *id > std::numeric_limits<std::uint32_t>::max() || *id != std::floor(*id))
    malformedShellAnswer(sender);
  // Override-redirect X11 windows (menus, tooltips) are placed by their application.
  const std::int64_t layer = windowLayer(
      {flagMember(node, "overrideRedirect"), windowType(node), flagMember(node, "above")});
  return describedWindow(node, static_cast<std::uint32_t>(*id), layer, {"title", "wmClass"},
                         sender);
}

// At least partly on the screen, as on X11: GNOME Shell keeps a window of its own off it.
bool onScreen(const WindowFacts& window, const Screen& screen) {
  // Any overlap with the screen counts: on a 1920-wide screen, a window at x = -100 with width 150
  // stays because its right edge is at 50, and one at x = 1920 is dropped. A zero-sized window
  // never counts.
  return window.width > 0 && window.height > 0 && window.x < screen.width &&
         window.y < screen.height && window.x + static_cast<double>(window.width) > 0 &&
         window.y + static_cast<double>(window.height) > 0;
}

bool shown(const Value& node) {
  // A type name not in typesByName gives an empty optional, which compares unequal to desktop, so
  // such a window passes this test.
  return flagMember(node, "onActiveWorkspace") && !flagMember(node, "minimized") &&
         windowType(node) != WindowType::desktop;
}

// The app id that may name the window's launcher: the sandbox's or GTK's id, else the class,
// which is a native window's app id.
const std::string* appId(const Value& node) {
  // An empty appId counts as absent, so the class is tried next; if both are empty, nothing is
  // returned.
  const std::string* id = stringMember(node, "appId");
  if (id != nullptr && !id->empty())
    return id;
  id = stringMember(node, "wmClass");
  return id != nullptr && !id->empty() ? id : nullptr;
}

}  // namespace

ShellWindows windowsOnScreen(std::string_view answerText) {
  const Value answer = readShellAnswer(answerText, sender);
  // The screen's size is required, so an answer without it fails as a whole instead of letting
  // every window pass the bounds test.
  const Value* screenNode = answer.member("screen");
  if (screenNode == nullptr)
    malformedShellAnswer(sender);
  const Screen screen{requiredNumber(*screenNode, "width", sender),
                      requiredNumber(*screenNode, "height", sender)};

  ShellWindows shell;
  for (const Value& node : answerWindows(answer)) {
    WindowFacts window = windowFacts(node);
    if (!shown(node) || !onScreen(window, screen))
      continue;
    // try_emplace keeps the first app id met for a process, so a later window of the same process
    // never replaces it. A window without a process id records nothing.
    if (const std::string* id = appId(node); id != nullptr && window.processId)
      shell.appIds.try_emplace(*window.processId, *id);
    shell.windows.push_back(std::move(window));
  }
  return shell;
}

}  // namespace orvane::gnome
