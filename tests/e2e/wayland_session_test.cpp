// The tool inside Wayland sessions: sway answers from its window tree, with native and XWayland
// windows alike; weston and labwc give no window list, so every window command fails.
#include <gtest/gtest.h>

#include <ostream>

#include "shell_session.h"
#include "wayland_desktop.h"

namespace orvane::testing {
namespace {

// sway tiles: the terminal, the xterm and the panel (a window like any other here) lie side by
// side in the order they opened, each across a third of the 1280x800 output and from its top to
// its bottom, title bar included; they lie in the order they had the focus, below the dialog,
// which floats at the centre (400 pixels and 2-pixel borders wide, 300 and a title bar whose
// height follows the font high). The tool names the front window's application frontmost.
struct SwayTraits {
  using Desktop = WaylandDesktop;
  static constexpr const char* name = "sway";
  static std::unique_ptr<WaylandDesktop> start() {
    return std::make_unique<WaylandDesktop>("sway");
  }
  // A tiled window: a third of the output wide, from its top to its bottom.
  static ExpectedWindow tiled(const char* title, const char* owner, const char* bundleId, Span x) {
    constexpr Span third = {426, 427};
    return {title, owner, bundleId, x, exactly(0), third, exactly(800)};
  }
  static inline const DesktopExpectations expected = {
      .listedAll = {{"Dialog window", testWindowProgram, testWindowProgram, exactly(438),
                     Span{200, 249}, exactly(404), Span{301, 399}},
                    tiled("X term", "XTerm", "xterm", {426, 427}),
                    tiled("Panel", testWindowProgram, testWindowProgram, {853, 854}),
                    tiled("Wayland Terminal", terminalAppId, terminalAppId, exactly(0))},
      .listed = {"Dialog window", "X term", "Panel", "Wayland Terminal"},
      .frontmost = {testWindowProgram, testWindowProgram},
      .noAnswer = "sway IPC gave no answer within the time limit"};
};

INSTANTIATE_TYPED_TEST_SUITE_P(Sway, ShellSession, SwayTraits);

class SwaySession : public ShellSession<SwayTraits> {
 protected:
  static std::vector<ListedWindow> listAll() { return desktop().listed("list-all"); }
};

TEST_F(SwaySession, FullscreenWindowComesFirstAndCoversTheOutput) {
  const std::string terminal = std::string("[app_id=\"") + terminalAppId + "\"] ";
  desktop().swayCommand(terminal + "fullscreen enable");
  std::vector<ListedWindow> windows;
  waitUntil(
      [&] {
        windows = listAll();
        return !windows.empty() && windows[0].title == "Wayland Terminal";
      },
      sessionHangGuardSeconds);
  desktop().swayCommand(terminal + "fullscreen disable");
  ASSERT_FALSE(windows.empty());
  EXPECT_EQ(windows[0].title, "Wayland Terminal");
  EXPECT_EQ(windows[0].x, 0);
  EXPECT_EQ(windows[0].y, 0);
  EXPECT_EQ(windows[0].width, 1280);
  EXPECT_EQ(windows[0].height, 800);
}

// The second workspace, shown, lists its own windows: a foot window there, its app id naming no
// launcher, is named by its program.
TEST_F(SwaySession, AWorkspaceShownListsItsOwnWindows) {
  desktop().swayCommand("workspace 2");
  desktop().startClient(
      {"foot", "--app-id=orvane.unnamed", "--title=Foot window", "sleep", "100000"});
  std::vector<ListedWindow> windows;
  waitUntil([&] { return (windows = listAll()).size() == 2; }, sessionHangGuardSeconds);
  desktop().swayCommand("[app_id=orvane.unnamed] kill");
  desktop().swayCommand("workspace 1");
  ASSERT_EQ(titles(windows), (std::vector<std::string>{"Foot window", "Away window"}));
  EXPECT_EQ(windows[0].owner, "orvane.unnamed");
  EXPECT_EQ(windows[0].bundleId, "foot");
  // The first workspace shows what it showed. The switch may have moved the focus, so the tiled
  // windows are focused again in the order the other cases expect.
  desktop().waitForWindows({"Dialog window", "Panel", "Wayland Terminal", "X term"});
  for (const char* title : {"Wayland Terminal", "Panel"})
    desktop().raise(title);
  raiseInTurn(desktop(), expected().listed);
}

// A compositor that gives other programs no window list, and the XDG_CURRENT_DESKTOP settings to
// run the tool with: as the compositor gives it to its clients, and unset ("XDG_CURRENT_DESKTOP"
// alone), where the process serving the socket names the compositor.
struct WindowlessCompositor {
  std::string name;
  std::vector<std::string> desktopSettings;
};

// Test names and CTest's list show the compositor.
void PrintTo(const WindowlessCompositor& compositor, std::ostream* out) {
  *out << compositor.name;
}

std::string compositorName(const ::testing::TestParamInfo<WindowlessCompositor>& info) {
  return info.param.name;
}

class WindowlessSession : public ::testing::TestWithParam<WindowlessCompositor> {};

TEST_P(WindowlessSession, EveryWindowCommandFailsNamingTheCompositor) {
  const std::string& compositor = GetParam().name;
  if (!compositorUserExists())
    GTEST_SKIP() << "no user " << compositorUser << " to run " << compositor
                 << " as (scripts/test.sh makes it)";
  if (!WaylandDesktop::installed(compositor))
    GTEST_SKIP() << compositor << " is not installed";
  const WaylandDesktop session(compositor);
  const std::vector<std::vector<std::string>> commands = {{"list"},
                                                          {"list-all"},
                                                          {"frontmost"},
                                                          {"window-for-bundle", "foot"},
                                                          {"window-at-point", "10", "10"}};
  for (const std::string& desktop : GetParam().desktopSettings)
    for (const auto& command : commands) {
      const ProcessOutcome outcome = session.runTool(command, {desktop});
      EXPECT_EQ(outcome.exitStatus, 1) << command[0] << " with " << desktop;
      EXPECT_EQ(outcome.out, "");
      EXPECT_EQ(
          outcome.err,
          "{\"success\":false,\"error\":\"window list unavailable: this Wayland compositor (" +
              compositor + ") gives other programs no window list\"}\n");
    }
}

// weston gives its clients no desktop name.
INSTANTIATE_TEST_SUITE_P(Weston, WindowlessSession,
                         ::testing::Values(WindowlessCompositor{"weston", {"XDG_CURRENT_DESKTOP"}}),
                         compositorName);
// labwc shows other programs its windows (wlr-foreign-toplevel-management,
// ext-foreign-toplevel-list) but not where they are.
INSTANTIATE_TEST_SUITE_P(Labwc, WindowlessSession,
                         ::testing::Values(WindowlessCompositor{
                             "labwc",
                             {"XDG_CURRENT_DESKTOP=labwc:wlroots", "XDG_CURRENT_DESKTOP"}}),
                         compositorName);

}  // namespace
}  // namespace orvane::testing
