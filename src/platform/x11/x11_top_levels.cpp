/*
 * Lists the root's children that are viewable, not input-only and at least partly on screen, front
 * to back. Attribute and geometry requests for every window go out before any reply is read.
 * collect then turns each pair of replies into a TopLevel whose size includes its border, and
 * overlaps drops windows wholly beyond the screen.
 */
#include "platform/x11/x11_top_levels.h"

#include <cstdint>

namespace orvane::x11 {

namespace {

struct TopLevelRequests {
  xcb_window_t window;
  xcb_get_window_attributes_cookie_t attributes;
  xcb_get_geometry_cookie_t geometry;
};

bool overlaps(const TopLevel& topLevel, ScreenSize screen) {
  // 64-bit sums cannot overflow. A 14-wide window at x = -13 has right = 1, so it overlaps; one at
  // x = 1280 on a 1280-wide screen does not.
  const std::int64_t right = std::int64_t{topLevel.x} + topLevel.width;
  const std::int64_t bottom = std::int64_t{topLevel.y} + topLevel.height;
  return right > 0 && bottom > 0 && topLevel.x < std::int64_t{screen.width} &&
         topLevel.y < std::int64_t{screen.height};
}

std::optional<TopLevel> collect(Connection& connection, const TopLevelRequests& requests) {
  const auto attributes =
      connection.reply<xcb_get_window_attributes_reply_t>(requests.attributes.sequence);
  const auto geometry = connection.reply<xcb_get_geometry_reply_t>(requests.geometry.sequence);
  if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
      attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY)
    return std::nullopt;
  // The border lies on both sides: a 400-wide window with a 5-pixel border is 410 wide, while x
  // and y stay at the outer corner.
  const std::uint32_t border = 2u * geometry->border_width;
  TopLevel topLevel;
  topLevel.window = requests.window;
  topLevel.overrideRedirect = attributes->override_redirect != 0;
  topLevel.x = geometry->x;
  topLevel.y = geometry->y;
  topLevel.width = geometry->width + border;
  topLevel.height = geometry->height + border;
  // The client starts as the top-level itself.
  topLevel.client = requests.window;
  return topLevel;
}

}  // namespace

std::vector<TopLevel> viewableTopLevels(Connection& connection, ScreenSize screen,
                                        std::span<const xcb_window_t> bottomToTop) {
  xcb_connection_t* xcb = connection.get();
  std::vector<TopLevelRequests> requests;
  requests.reserve(bottomToTop.size());
  // Walked in reverse, so that requests and results run front to back.
  for (auto window = bottomToTop.rbegin(); window != bottomToTop.rend(); ++window)
    requests.push_back(
        {*window, xcb_get_window_attributes(xcb, *window), xcb_get_geometry(xcb, *window)});
  std::vector<TopLevel> topLevels;
  for (const TopLevelRequests& request : requests) {
    const auto topLevel = collect(connection, request);
    // Some managers keep windows just beyond the edges, to notice the pointer reaching them.
    if (topLevel && overlaps(*topLevel, screen))
      topLevels.push_back(*topLevel);
  }
  return topLevels;
}

}  // namespace orvane::x11
