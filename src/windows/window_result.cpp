/*
 * Turns a window entry into a WindowResult and writes that result as a JSON object. result needs a
 * window number and a complete bounds dictionary; owner, title and bundle id fall back to empty
 * strings. writeJSON always emits the same eight keys in one order.
 */
#include "windows/window_result.h"

#include <cmath>
#include <cstdint>

#include "base/json_writer.h"

namespace orvane {

std::optional<WindowResult> result(const WindowEntry& entry, ApplicationRegistry& registry) {
  const std::string* ownerName = stringAt(entry, kCGWindowOwnerName);
  const std::string* windowName = stringAt(entry, kCGWindowName);
  const WindowNumber* ownerProcess = numberAt(entry, kCGWindowOwnerPID);
  // A missing owner pid is treated as process 0.
  const std::int32_t processId = ownerProcess ? intValue(*ownerProcess) : 0;
  // Asked even for process 0, before the checks below, as the window server's registry is.
  std::string bundleId = registry.bundleIdentifier(processId).value_or("");

  const WindowNumber* number = numberAt(entry, kCGWindowNumber);
  // Without a number or usable bounds the entry yields no record, though the registry has already
  // been asked.
  if (number == nullptr)
    return std::nullopt;
  const WindowDictionary* bounds = dictionaryAt(entry, kCGWindowBounds);
  if (bounds == nullptr)
    return std::nullopt;
  const std::optional<Rect> rect = rectFromDictionary(*bounds);
  if (!rect)
    return std::nullopt;

  // Sizes are made non-negative, so a width of -40 is reported as 40; x and y pass through
  // unchanged.
  return WindowResult{unsignedIntValue(*number),
                      ownerName ? *ownerName : std::string(),
                      std::move(bundleId),
                      windowName ? *windowName : std::string(),
                      rect->x,
                      rect->y,
                      std::fabs(rect->width),
                      std::fabs(rect->height)};
}

void writeJSON(JSONWriter& writer, const WindowResult& window) {
  writer.beginObject();
  writer.key("windowId");
  writer.writeUnsigned(window.windowId);
  writer.key("owner");
  writer.writeString(window.owner);
  writer.key("bundleId");
  writer.writeString(window.bundleId);
  writer.key("title");
  writer.writeString(window.title);
  writer.key("x");
  writer.writeDouble(window.x);
  writer.key("y");
  writer.writeDouble(window.y);
  writer.key("width");
  writer.writeDouble(window.width);
  writer.key("height");
  writer.writeDouble(window.height);
  writer.endObject();
}

}  // namespace orvane
