// The tool inside a GNOME Wayland session: GNOME Shell answers through the project's extension,
// with native Wayland and XWayland windows alike; without the extension, the tool says how to
// enable it.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "gnome_desktop.h"
#include "shell_session.h"

namespace orvane::testing {
namespace {

constexpr const char* notEnabledError =
    "{\"success\":false,\"error\":\"window list unavailable: the OrvaneScreenTool GNOME Shell "
    "extension is not enabled; run: gnome-extensions enable orvane-screen-tool@orvane, then log "
    "out and back in\"}\n";

// The shell stacks; its own X11 window, which it keeps off the screen, is not listed.
struct GnomeTraits {
  using Desktop = GnomeDesktop;
  static constexpr const char* name = "GNOME Shell";
  static std::unique_ptr<GnomeDesktop> start() {
    auto gnome = std::make_unique<GnomeDesktop>();
    std::printf("GNOME Shell %s, the extension running\n", gnome->shellVersion().c_str());
    return gnome;
  }
  static inline const DesktopExpectations expected =
      stackingDesktop("XTerm", "GNOME Shell gave no answer within the time limit");
};

INSTANTIATE_TYPED_TEST_SUITE_P(Gnome, ShellSession, GnomeTraits);

class GnomeSession : public ShellSession<GnomeTraits> {};

TEST_F(GnomeSession, DisabledExtensionGivesTheMessageUntilEnabledAgain) {
  desktop().switchExtension(false);
  ProcessOutcome outcome;
  EXPECT_TRUE(waitUntil([&] { return (outcome = desktop().runTool({"list"})).exitStatus == 1; },
                        sessionHangGuardSeconds));
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, notEnabledError);
  desktop().switchExtension(true);
  EXPECT_TRUE(waitUntil([&] { return desktop().runTool({"list"}).exitStatus == 0; },
                        sessionHangGuardSeconds));
}

// GNOME Shell 43 lays its monitors out in pixels, 48 as Debian 13 sets it up in points; the tool
// answers in points either way, so a native window that draws at twice the scale keeps its size.
// (Whether an X11 window keeps its size in pixels or in points is the shell's own choice, which
// the two make differently.) Last: it changes the session's monitor.
TEST_F(GnomeSession, BoundsAreInPointsWhateverTheScale) {
  const auto terminal = [] {
    for (const ListedWindow& window : desktop().listed("list-all"))
      if (window.title == "Wayland Terminal")
        return window;
    return ListedWindow{};
  };
  const ListedWindow atScaleOne = terminal();
  desktop().scaleMonitor(2);
  // Until the terminal has drawn at the new scale, its old picture shows at half the size.
  ListedWindow atScaleTwo;
  waitUntil([&] { return (atScaleTwo = terminal()).height == atScaleOne.height; },
            sessionHangGuardSeconds);
  desktop().scaleMonitor(1);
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
