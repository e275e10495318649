// The tool inside a GNOME Wayland session: GNOME Shell answers through the project's extension,
// with native Wayland and XWayland windows alike; without the extension, the tool says how to
// enable it.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "gnome_desktop.h"
#include "session_windows.h"
#include "wayland_desktop.h"
#include "window_json.h"

namespace orvane::testing {
namespace {

constexpr const char* terminalAppId = "org.freedesktop.weston.wayland-terminal";
constexpr const char* notEnabledError =
    "{\"success\":false,\"error\":\"window list unavailable: the OrvaneScreenTool GNOME Shell "
    "extension is not enabled; run: gnome-extensions enable orvane-screen-tool@orvane, then log "
    "out and back in\"}\n";

class GnomeSession : public ::testing::Test {
 protected:
  // One session for the suite: a weston-terminal (native Wayland), an xterm, a dialog and a
  // panel (XWayland) shown; a minimised window and one on the second workspace.
  static void SetUpTestSuite() {
    if (!WaylandDesktop::available())
      return;
    // A session that fails to start fails every test (an assertion here would skip them).
    try {
      gnome = new GnomeDesktop();
      std::printf("GNOME Shell %s, the extension running\n", gnome->shellVersion().c_str());
      populate();
    } catch (const std::exception& error) {
      startFailure = error.what();
      delete gnome;
      gnome = nullptr;
    }
  }

  static void populate() {
    // The terminal's app id names a launcher; the xterm's class names none.
    gnome->installLauncher(terminalAppId);
    gnome->startClient({"weston-terminal"});
    waitForWindows({"Wayland Terminal"});
    const std::string minimised = openTestWindow({"--title", "Minimised window"});
    openTestWindow({"--title", "Panel", "--type", "DOCK", "--geometry", "1280x40+0+760"});
    const std::string dialog = openTestWindow({"--title", "Dialog window", "--type", "DIALOG"});
    // The shell keeps an empty workspace after the last one, here the second.
    openTestWindow({"--title", "Away window", "--desktop", "1"});
    const auto awayWindowKnown = [] {
      return gnome
                 ->run({"dbus-send", "--session", "--print-reply=literal",
                        "--dest=org.orvane.ScreenTool", "/org/orvane/ScreenTool",
                        "org.orvane.ScreenTool.WindowList.GetWindows"})
                 .find(R"("title":"Away window")") != std::string::npos;
    };
    if (!waitUntil(awayWindowKnown, 120))
      throw std::runtime_error("the shell has no window on its second workspace");
    waitForWindows({"Dialog window", "Minimised window", "Panel", "Wayland Terminal"});
    gnome->run({"xdotool", "windowminimize", minimised});
    waitForWindows({"Dialog window", "Panel", "Wayland Terminal"});
    gnome->startClient({"xterm", "-T", "X term", "-geometry", "80x24+600+300"});
    waitForWindows({"Dialog window", "Panel", "Wayland Terminal", "X term"});
    // By class: from GNOME Shell 44 on, the frame around an X11 window bears its title too.
    const std::string xterm = firstLine(gnome->run({"xdotool", "search", "--class", "^XTerm$"}));
    raiseInTurn({dialog, xterm}, {"X term", "Dialog window", "Wayland Terminal"});
  }

  // Which new window the shell puts in front depends on when each asked for the focus; raising
  // them in turn, as a pager would, settles the order. A request the shell did not act on is sent
  // again until the windows shown are in that order.
  static void raiseInTurn(const std::vector<std::string>& windowIds,
                          const std::vector<std::string>& frontToBack) {
    std::vector<std::string> shown;
    const auto inOrder = [&] {
      shown = titles(
          parseWindowArray(gnome->runTool({"list"}).out).value_or(std::vector<ListedWindow>{}));
      return shown == frontToBack;
    };
    const auto raised = [&] {
      for (const std::string& id : windowIds)
        gnome->activate(id);
      return waitUntil(inOrder, 5);
    };
    if (!waitUntil(raised, 300))
      throw std::runtime_error("the windows raised did not come to the front: " +
                               ::testing::PrintToString(shown));
  }

  static void TearDownTestSuite() {
    delete gnome;
    gnome = nullptr;
  }
  void SetUp() override {
    if (!WaylandDesktop::available())
      GTEST_SKIP() << "no user " << compositorUser
                   << " to run GNOME Shell as (scripts/test.sh makes it)";
    ASSERT_NE(gnome, nullptr) << "the GNOME session did not start: " << startFailure;
  }

  // The X11 window's id, which the test window prints once its window is mapped.
  static std::string openTestWindow(std::vector<std::string> options) {
    options.insert(options.begin(), gnome->runnableCopy(ORVANE_TEST_WINDOW_PATH));
    const std::optional<std::string> id = gnome->startClient(options).readLine(120);
    if (!id)
      throw std::runtime_error("the test window did not start: " + options[2]);
    return *id;
  }

  static std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

  static ProcessOutcome tool(const std::vector<std::string>& arguments) {
    return gnome->runTool(arguments);
  }
  static std::vector<ListedWindow> run(const std::vector<std::string>& command) {
    return listedWindows(tool, command);
  }
  static std::vector<std::string> shownTitles() { return testing::shownTitles(tool); }
  static void waitForWindows(std::vector<std::string> expected) {
    testing::waitForWindows(tool, std::move(expected));
  }

  static GnomeDesktop* gnome;
  static std::string startFailure;
};

GnomeDesktop* GnomeSession::gnome = nullptr;
std::string GnomeSession::startFailure;

TEST_F(GnomeSession, ListsShownWindowsFrontToBackWithTheirFrames) {
  const std::vector<ListedWindow> all = run({"list-all"});
  // The panel stays above the windows, the xterm opened last; the minimised window, the one on
  // the second workspace and the shell's own X11 window, which it keeps off the screen, are not
  // on screen.
  ASSERT_EQ(titles(all),
            (std::vector<std::string>{"Panel", "X term", "Dialog window", "Wayland Terminal"}));
  EXPECT_EQ(titles(run({"list"})),
            (std::vector<std::string>{"X term", "Dialog window", "Wayland Terminal"}));
  const ListedWindow& panel = all[0];
  EXPECT_EQ(panel.width, 1280);  // no decoration on a panel
  EXPECT_EQ(panel.height, 40);
  const ListedWindow& xterm = all[1];
  EXPECT_EQ(xterm.owner, "XTerm");
  EXPECT_EQ(xterm.bundleId, "xterm");
  // The frame a user sees: the 400x300 window with the shell's title bar above it.
  const ListedWindow& dialog = all[2];
  EXPECT_GE(dialog.width, 400);
  EXPECT_GT(dialog.height, 300);
  const ListedWindow& terminal = all[3];
  EXPECT_EQ(terminal.owner, terminalAppId);
  EXPECT_EQ(terminal.bundleId, terminalAppId);
  EXPECT_GT(terminal.width, 0);
  std::vector<std::uint32_t> ids;
  for (const ListedWindow& window : all)
    ids.push_back(window.windowId);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

TEST_F(GnomeSession, LookupsAnswerFromTheCompositor) {
  const ProcessOutcome frontmost = gnome->runTool({"frontmost"});
  EXPECT_EQ(parseFrontmost(frontmost.out), (std::pair<std::string, std::string>{"xterm", "XTerm"}))
      << frontmost.err;
  const ProcessOutcome terminal = gnome->runTool({"window-for-bundle", terminalAppId});
  EXPECT_EQ(parseWindowObject(terminal.out).value_or(ListedWindow{}).title, "Wayland Terminal")
      << terminal.err;
  const std::vector<ListedWindow> all = run({"list-all"});
  ASSERT_EQ(all.size(), 4u);
  const ListedWindow& xterm = all[1];
  const auto atPoint = [](double x, double y) {
    const ProcessOutcome outcome =
        gnome->runTool({"window-at-point", std::to_string(x), std::to_string(y)});
    return parseWindowObject(outcome.out).value_or(ListedWindow{}).title;
  };
  EXPECT_EQ(atPoint(xterm.x, xterm.y), "X term");                    // its title bar's corner
  EXPECT_NE(atPoint(xterm.x + xterm.width, xterm.y + 1), "X term");  // just right of it
}

TEST_F(GnomeSession, DisabledExtensionGivesTheMessageUntilEnabledAgain) {
  gnome->run({"gnome-extensions", "disable", "orvane-screen-tool@orvane"});
  ProcessOutcome outcome;
  EXPECT_TRUE(waitUntil([&] { return (outcome = gnome->runTool({"list"})).exitStatus == 1; }, 120));
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, notEnabledError);
  gnome->run({"gnome-extensions", "enable", "orvane-screen-tool@orvane"});
  EXPECT_TRUE(waitUntil([&] { return gnome->runTool({"list"}).exitStatus == 0; }, 120));
}

TEST_F(GnomeSession, AShellThatNeverAnswersFailsInTime) {
  gnome->signalShell(SIGSTOP);
  const ProcessOutcome outcome = gnome->runTool({"frontmost"});
  gnome->signalShell(SIGCONT);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err,
            "{\"success\":false,\"error\":\"window list unavailable: GNOME Shell gave no answer "
            "within the time limit\"}\n");
  EXPECT_TRUE(waitUntil([] { return gnome->runTool({"list"}).exitStatus == 0; }, 120));
}

// GNOME Shell 43 lays its monitors out in pixels, 48 as Debian 13 sets it up in points; the tool
// answers in points either way, so a native window that draws at twice the scale keeps its size.
// (Whether an X11 window keeps its size in pixels or in points is the shell's own choice, which
// the two make differently.) Last: it changes the session's monitor.
TEST_F(GnomeSession, BoundsAreInPointsWhateverTheScale) {
  const auto terminal = [] {
    for (const ListedWindow& window : run({"list-all"}))
      if (window.title == "Wayland Terminal")
        return window;
    return ListedWindow{};
  };
  const ListedWindow atScaleOne = terminal();
  gnome->scaleMonitor(2);
  // Until the terminal has drawn at the new scale, its old picture shows at half the size.
  ListedWindow atScaleTwo;
  waitUntil([&] { return (atScaleTwo = terminal()).height == atScaleOne.height; }, 120);
  gnome->scaleMonitor(1);
  EXPECT_GT(atScaleOne.width, 0);
  EXPECT_EQ(atScaleTwo.width, atScaleOne.width);
  EXPECT_EQ(atScaleTwo.height, atScaleOne.height);
}

TEST(GnomeWithoutExtension, ABusWithoutTheExtensionGivesTheMessage) {
  BackgroundProcess bus({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address"});
  const std::optional<std::string> address = bus.readLine();
  ASSERT_TRUE(address);
  ProcessOptions options;
  options.environment = {"WAYLAND_DISPLAY=wayland-orvane-none", "XDG_CURRENT_DESKTOP=GNOME",
                         "DBUS_SESSION_BUS_ADDRESS=" + *address};
  for (const char* command : {"list", "frontmost"}) {
    const ProcessOutcome outcome = runTool({command}, options);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, notEnabledError);
  }
}

}  // namespace
}  // namespace orvane::testing
