/*
 * Queries and nudges an X server over XCB for end-to-end tests. The constructor opens one
 * connection and the destructor closes it; every method shares that connection and the root window
 * of the first screen. Each query sends a request and waits for its reply at once, wraps the reply
 * in a pointer released with std::free, and turns a missing reply into an empty result rather than
 * an error. Windows are found through the root's _NET_CLIENT_LIST, _NET_ACTIVE_WINDOW or
 * query-tree children. The two writing methods end with a round trip, so the server has handled
 * the change before they return.
 */
#include "x_probe.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace orvane::testing {

namespace {

// Holder for XCB replies, which the caller must release with free.
template <typename T>
using Owned = std::unique_ptr<T, decltype(&std::free)>;

// Adopts a reply even when it is null, so callers test the holder itself for a failed request.
template <typename T>
Owned<T> owned(T* reply) {
  return Owned<T>(reply, &std::free);
}

}  // namespace

XProbe::XProbe(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr)) {
  // xcb_connect hands back a connection object even on failure, so failure shows only through this
  // error check.
  if (xcb_connection_has_error(connection_))
    throw std::runtime_error("cannot connect to " + display);
  // Only the first screen's root is kept; every root-relative query below uses it.
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

XProbe::~XProbe() {
  xcb_disconnect(connection_);
}

// only_if_exists is 0, so an unknown name is created rather than refused; a failed request gives
// 0.
xcb_atom_t XProbe::atom(const std::string& name) const {
  const auto reply = owned(xcb_intern_atom_reply(
      connection_,
      xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
      nullptr));
  return reply ? reply->atom : 0;
}

// A window is viewable only when it and all its ancestors are mapped, so a mapped child of an
// unmapped frame counts as hidden.
bool XProbe::isViewable(xcb_window_t window) const {
  const auto reply = owned(xcb_get_window_attributes_reply(
      connection_, xcb_get_window_attributes(connection_, window), nullptr));
  return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Reads at most 1024 32-bit units of any type, so ATOM or WINDOW properties come back as well.
// Anything not in format 32 gives an empty list.
std::vector<std::uint32_t> XProbe::cardinals(xcb_window_t window,
                                             const std::string& property) const {
  const auto reply = owned(xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, window, atom(property), XCB_ATOM_ANY, 0, 1024),
      nullptr));
  if (!reply || reply->format != 32)
    return {};
  const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  // The value length is in bytes, so dividing by 4 gives the item count: 16 bytes give 4 items.
  return {data, data + xcb_get_property_value_length(reply.get()) / 4};
}

// Window ids are 32-bit values, so the cardinal reader serves; nothing checks that the type is
// WINDOW.
std::vector<xcb_window_t> XProbe::windows(xcb_window_t window, const std::string& property) const {
  return cardinals(window, property);
}

// Asking for length 0 fetches no data; an absent property answers with type None.
bool XProbe::hasProperty(xcb_window_t window, const std::string& property) const {
  const auto reply = owned(xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, window, atom(property), XCB_ATOM_ANY, 0, 0),
      nullptr));
  return reply && reply->type != XCB_ATOM_NONE;
}

// Fetches up to 4096 four-byte units and copies the bytes raw whatever the format. A present but
// empty property gives an empty string, not nullopt.
std::optional<std::string> XProbe::text(xcb_window_t window, const std::string& property) const {
  const auto reply = owned(xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, window, atom(property), XCB_ATOM_ANY, 0, 4096),
      nullptr));
  if (!reply || reply->type == XCB_ATOM_NONE)
    return std::nullopt;
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

std::optional<xcb_window_t> XProbe::clientNamed(const std::string& title) const {
  for (const xcb_window_t window : windows(root_, "_NET_CLIENT_LIST")) {
    // _NET_WM_NAME is tried before WM_NAME, and the first client in list order that matches wins.
    if (text(window, "_NET_WM_NAME") == title || text(window, "WM_NAME") == title)
      return window;
  }
  return std::nullopt;
}

// Climbs parents until the parent is the root, so a window already a child of the root is returned
// as it is. Any failed tree query ends the climb with nullopt.
std::optional<xcb_window_t> XProbe::topLevelOf(xcb_window_t window) const {
  for (;;) {
    const auto tree =
        owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
    if (!tree)
      return std::nullopt;
    if (tree->parent == root_)
      return window;
    window = tree->parent;
  }
}

// Measures the root's child holding the client, which is the frame when a window manager
// reparents.
std::optional<Box> XProbe::frameOf(xcb_window_t client) const {
  const auto topLevel = topLevelOf(client);
  if (!topLevel)
    return std::nullopt;
  const auto geometry =
      owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, *topLevel), nullptr));
  if (!geometry)
    return std::nullopt;
  // The border lies on both sides: width 400 with border 1 gives 402.
  const double border = 2.0 * geometry->border_width;
  return Box{double(geometry->x), double(geometry->y), geometry->width + border,
             geometry->height + border};
}

// _NET_FRAME_EXTENTS is read as left, right, top, bottom. Client origin at root (110, 130), size
// 400x300, extents 10, 10, 30, 5 give the box (100, 100, 420, 335).
std::optional<Box> XProbe::announcedFrameOf(xcb_window_t client) const {
  const auto extents = cardinals(client, "_NET_FRAME_EXTENTS");
  const auto geometry =
      owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, client), nullptr));
  const auto position = owned(xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, client, root_, 0, 0), nullptr));
  // All three replies are required; a missing or short extents property gives nullopt.
  if (extents.size() != 4 || !geometry || !position)
    return std::nullopt;
  const double left = extents[0], right = extents[1], top = extents[2], bottom = extents[3];
  return Box{position->dst_x - left, position->dst_y - top, geometry->width + left + right,
             geometry->height + top + bottom};
}

std::optional<xcb_window_t> XProbe::activeWindow() const {
  const auto active = windows(root_, "_NET_ACTIVE_WINDOW");
  // An absent property and the id 0 both mean that no window is active.
  if (active.empty() || active.front() == 0)
    return std::nullopt;
  return active.front();
}

std::optional<xcb_window_t> XProbe::clientWithin(xcb_window_t topLevel) const {
  // Breadth first, a few levels down: the client nearest the top, a shown one before a hidden one.
  std::vector<xcb_window_t> level = {topLevel};
  // Looks at the top-level plus at most five levels beneath it. WM_STATE marks a client window.
  for (int depth = 0; depth < 6 && !level.empty(); ++depth) {
    xcb_window_t hidden = 0;
    std::vector<xcb_window_t> next;
    for (const xcb_window_t window : level) {
      if (hasProperty(window, "WM_STATE")) {
        if (isViewable(window))
          return window;
        // Keeps only the first hidden client of the level, and scans the whole level first so that
        // a viewable one there still wins.
        hidden = hidden != 0 ? hidden : window;
      }
      const auto below =
          owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
      if (below) {
        const xcb_window_t* children = xcb_query_tree_children(below.get());
        next.insert(next.end(), children, children + xcb_query_tree_children_length(below.get()));
      }
    }
    // A hidden client at a shallower level is preferred to a viewable one deeper down.
    if (hidden != 0)
      return hidden;
    level = std::move(next);
  }
  return std::nullopt;
}

std::vector<xcb_window_t> XProbe::stackingFrontToBack() const {
  const auto tree =
      owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
  if (!tree)
    return {};
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  std::vector<xcb_window_t> stacking;
  // Query-tree children come bottom to top in stacking order, so walking backwards gives front to
  // back.
  for (int index = xcb_query_tree_children_length(tree.get()) - 1; index >= 0; --index) {
    if (!isViewable(children[index]))
      continue;
    // Each viewable top-level is listed as the client inside it, or as itself when none is found.
    stacking.push_back(clientWithin(children[index]).value_or(children[index]));
  }
  return stacking;
}

void XProbe::destroy(xcb_window_t window) const {
  xcb_destroy_window(connection_, window);
  // GetInputFocus is a round trip: waiting for its reply flushes the destroy request and ensures
  // the server has processed it.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

void XProbe::setRootCardinal(const std::string& property, std::uint32_t value) const {
  // Replaces the property with one 32-bit CARDINAL; the atom is created if it does not exist yet.
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, atom(property), XCB_ATOM_CARDINAL,
                      32, 1, &value);
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

}  // namespace orvane::testing
