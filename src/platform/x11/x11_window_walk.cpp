/*
 * Builds the list of on-screen application windows from the X server. walkWindows sends the atom,
 * root tree and root geometry requests together. It then asks for the current desktop and the
 * client list while it filters the root's children down to viewable top-levels. findClients
 * matches those top-levels with client windows. describe sends one batch of description requests
 * for all of them before collecting any, keeps those isListed accepts and turns each into
 * WindowFacts.
 */
#include "platform/x11/x11_window_walk.h"

#include <unistd.h>
#include <xcb/res.h>

#include <array>
#include <cstdint>

#include "platform/x11/x11_atoms.h"
#include "platform/x11/x11_client_description.h"
#include "platform/x11/x11_client_search.h"
#include "platform/x11/x11_properties.h"
#include "platform/x11/x11_top_levels.h"
#include "platform/x11/x11_tree_reader.h"

namespace orvane::x11 {

namespace {

// The _NET_WM_DESKTOP value of a window shown on every desktop.
constexpr std::uint32_t allDesktops = 0xffffffff;
constexpr std::uint32_t iconicState = 3;  // WM_STATE of a minimised window
// A get-property length counts 32-bit words, so this allows up to 256 KiB of window ids.
constexpr std::uint32_t clientListWords = 65536;

std::string hostName() {
  std::array<char, 256> name{};
  // Passing one byte less than the zero-filled buffer keeps a truncated name NUL-terminated; a
  // failure gives an empty name.
  if (gethostname(name.data(), name.size() - 1) != 0)
    return {};
  return name.data();
}

bool serverHasResourceExtension(xcb_connection_t* xcb) {
  // Prefetched with the first batch, so the answer is already queued.
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(xcb, &xcb_res_id);
  return extension != nullptr && extension->present != 0;
}

// The server decides what is on screen: a window it shows is listed whatever the manager's hints
// say (kwin keeps windows of other desktops mapped, i3 its background tabs). The hints count only
// where the server agrees, for a frame left mapped around a client that is not shown.
bool isListed(const TopLevel& topLevel, const ClientDescription& description,
              std::optional<std::uint32_t> currentDesktop) {
  // Desktop-type windows are never listed, even when shown.
  if (description.type == WindowType::desktop)
    return false;
  if (topLevel.clientShown)
    return true;
  // A window is elsewhere only when both numbers are known and it is not on all desktops. With
  // current desktop 2, a window on 1 is elsewhere; a window on 0xffffffff is not.
  const bool elsewhere = description.desktop && currentDesktop &&
                         *description.desktop != allDesktops &&
                         *description.desktop != *currentDesktop;
  return !description.minimised && topLevel.clientWmState != iconicState && !elsewhere;
}

WindowFacts factsOf(const TopLevel& topLevel, ClientDescription description) {
  WindowFacts facts;
  // The number is the client's, not the frame's.
  facts.number = topLevel.client;
  facts.x = topLevel.x;
  facts.y = topLevel.y;
  facts.width = topLevel.width;
  facts.height = topLevel.height;
  facts.name = std::move(description.name);
  facts.className = std::move(description.className);
  facts.processId = description.processId;
  // A frame that holds a managed client is override-redirect only to keep other managers out.
  const bool overrideRedirect = topLevel.overrideRedirect && !topLevel.managed;
  facts.layer = windowLayer({overrideRedirect, description.type, description.keptAbove});
  facts.alpha = description.alpha;
  return facts;
}

std::vector<WindowFacts> describe(Connection& connection, const Atoms& atoms,
                                  const std::vector<TopLevel>& topLevels,
                                  std::optional<std::uint32_t> currentDesktop) {
  const DescriptionContext context{atoms, serverHasResourceExtension(connection.get()), hostName()};
  std::vector<ClientRequests> requests;
  requests.reserve(topLevels.size());
  // Every request is sent before the first collect, so the replies are read in one pass;
  // requests[index] belongs to topLevels[index].
  for (const TopLevel& topLevel : topLevels)
    requests.emplace_back(connection.get(), context, topLevel);
  std::vector<WindowFacts> windows;
  for (std::size_t index = 0; index < topLevels.size(); ++index) {
    ClientDescription description = requests[index].collect(connection, context);
    if (isListed(topLevels[index], description, currentDesktop))
      windows.push_back(factsOf(topLevels[index], std::move(description)));
  }
  return windows;
}

}  // namespace

std::vector<WindowFacts> walkWindows(Connection& connection) {
  xcb_connection_t* xcb = connection.get();
  const AtomRequests atomRequests(xcb);
  const xcb_query_tree_cookie_t rootTree = xcb_query_tree(xcb, connection.root());
  const xcb_get_geometry_cookie_t rootGeometry = xcb_get_geometry(xcb, connection.root());
  xcb_prefetch_extension_data(xcb, &xcb_res_id);
  const Atoms atoms = atomRequests.collect(connection);
  const auto tree = connection.reply<xcb_query_tree_reply_t>(rootTree.sequence);
  const auto screen = connection.reply<xcb_get_geometry_reply_t>(rootGeometry.sequence);
  // Without the root's children or its size there is nothing to list.
  if (!tree || !screen)
    return {};

  const auto desktopCookie =
      xcb_get_property(xcb, 0, connection.root(), atoms.netCurrentDesktop, XCB_ATOM_ANY, 0, 1);
  const auto clientListCookie = xcb_get_property(xcb, 0, connection.root(), atoms.netClientList,
                                                 XCB_ATOM_WINDOW, 0, clientListWords);
  // The tree lists children bottom to top. This runs while the desktop and client-list replies are
  // still pending.
  std::vector<TopLevel> topLevels =
      viewableTopLevels(connection, {screen->width, screen->height},
                        {xcb_query_tree_children(tree.get()),
                         static_cast<std::size_t>(xcb_query_tree_children_length(tree.get()))});
  const auto desktop = connection.reply<xcb_get_property_reply_t>(desktopCookie.sequence);
  // A missing or non-cardinal property leaves the current desktop unknown, which turns off the
  // other-desktop test in isListed.
  const std::optional<std::uint32_t> currentDesktop = cardinal(viewOf(desktop.get()));
  const auto clientList = connection.reply<xcb_get_property_reply_t>(clientListCookie.sequence);

  ServerTreeReader reader(connection, atoms);
  // An absent client list gives an empty window list here.
  findClients(reader, connection.root(), windowList(viewOf(clientList.get())), topLevels);
  return describe(connection, atoms, topLevels, currentDesktop);
}

}  // namespace orvane::x11
