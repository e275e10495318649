/*
 * Checks and reads the JSON window list that a desktop shell sends as text. readShellAnswer parses
 * it and checks its shape once: an object with no "error" string, whose "windows" member is an
 * array of objects. answerWindows then indexes it without checking again. Any other form throws
 * PlatformError naming the sender. describedWindow maps one window object to WindowFacts, rounding
 * its geometry and keeping optional members only when they are present and in range.
 */
#include "platform/desktop/shell_answer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/tool_error.h"
#include "platform/common/json_members.h"

namespace orvane {

// Always throws; callers rely on it not returning.
void malformedShellAnswer(const std::string& sender) {
  throw PlatformError("window list unavailable: " + sender + " sent an answer of unexpected form");
}

json::Value readShellAnswer(std::string_view text, const std::string& sender) {
  json::Value answer;
  try {
    answer = json::parse(text);
  } catch (const json::ParseError& error) {
    throw PlatformError("window list unavailable: " + sender + " sent " + error.what());
  }
  if (answer.object() == nullptr)
    malformedShellAnswer(sender);
  // An "error" string reports the shell's own failure and is checked before the window list.
  if (const std::string* error = json::stringMember(answer, "error"))
    throw PlatformError("window list unavailable: " + sender + " failed: " + *error);
  const json::Value* windows = answer.member("windows");
  if (windows == nullptr || windows->array() == nullptr)
    malformedShellAnswer(sender);
  for (const json::Value& window : *windows->array())
    if (window.object() == nullptr)
      malformedShellAnswer(sender);
  return answer;
}

// The answer must come from readShellAnswer, which guarantees that "windows" exists and is an
// array.
const json::Array& answerWindows(const json::Value& answer) {
  return *answer.member("windows")->array();
}

// Geometry members are required, so a missing or non-numeric one throws.
double requiredNumber(const json::Value& node, std::string_view key, const std::string& sender) {
  const std::optional<double> number = json::numberMember(node, key);
  if (!number)
    malformedShellAnswer(sender);
  return *number;
}

WindowFacts describedWindow(const json::Value& node, std::uint32_t number, std::int64_t layer,
                            const DescriptionKeys& keys, const std::string& sender) {
  using json::clampedRound;
  WindowFacts window;
  window.number = number;
  // KWin 6 keeps fractional frames under fractional scaling; the list has whole pixels.
  window.x = clampedRound<std::int32_t>(requiredNumber(node, "x", sender));
  window.y = clampedRound<std::int32_t>(requiredNumber(node, "y", sender));
  window.width = clampedRound<std::uint32_t>(requiredNumber(node, "width", sender));
  window.height = clampedRound<std::uint32_t>(requiredNumber(node, "height", sender));
  // The title's key name comes from keys. A missing title leaves name as it is.
  if (const std::string* title = json::stringMember(node, keys.title))
    window.name = *title;
  // An empty class name is treated as absent.
  if (const std::string* className = json::stringMember(node, keys.className);
      className != nullptr && !className->empty())
    window.className = *className;
  // The pid must lie between 1 and INT32_MAX. A fractional one is truncated by the cast, so 1234.7
  // becomes 1234.
  if (const std::optional<double> pid = json::numberMember(node, "pid");
      pid && *pid >= 1 && *pid <= std::numeric_limits<std::int32_t>::max())
    window.processId = static_cast<std::uint32_t>(*pid);
  window.layer = layer;
  // Opacity is clamped into 0..1, so 1.5 becomes 1.0.
  if (const std::optional<double> opacity = json::numberMember(node, "opacity"))
    window.alpha = std::clamp(*opacity, 0.0, 1.0);
  return window;
}

// A missing type, or a name that is not in names, gives nullopt.
std::optional<WindowType> namedWindowType(const json::Value& node, const WindowTypeNames& names) {
  const std::string* name = json::stringMember(node, "type");
  if (name == nullptr)
    return std::nullopt;
  const auto found = names.find(*name);
  return found == names.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace orvane
