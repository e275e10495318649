// The tool inside a KDE Plasma Wayland session: KWin answers through a script it runs for each
// query, with native Wayland and XWayland windows alike, and keeps no script afterwards.
#include <gtest/gtest.h>

#include "kwin_desktop.h"
#include "shell_session.h"

namespace orvane::testing {
namespace {

// KWin stacks, names X11 windows by their class in lower case, and under KWin 6 draws Breeze's
// thin border around a window.
struct KWinTraits {
  using Desktop = KWinDesktop;
  static constexpr const char* name = "KWin";
  // KWin's own window, shown first so that KWin has long drawn it when the clients are up, is no
  // application's: no listing shows it.
  static std::unique_ptr<KWinDesktop> start() {
    auto kwin = std::make_unique<KWinDesktop>();
    kwin->showOwnWindow("KWin's own window");
    return kwin;
  }
  static inline const DesktopExpectations expected =
      stackingDesktop("xterm", "KWin gave no answer within the time limit");
};

INSTANTIATE_TYPED_TEST_SUITE_P(KWin, ShellSession, KWinTraits);

class KWinSession : public ShellSession<KWinTraits> {
 protected:
  static bool holdsScripts(int count) { return desktop().loadedScripts() == count; }
};

TEST_F(KWinSession, OverlappingQueriesLeaveNoScriptLoaded) {
  const int loadedBefore = desktop().loadedScripts();
  for (const ProcessOutcome& outcome : overlappingListings())
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
  // Each run's unload request has left it, though KWin may not have acted on it yet.
  EXPECT_TRUE(waitUntil([&] { return holdsScripts(loadedBefore); }, sessionHangGuardSeconds));
}

TEST_F(KWinSession, AQueryToAStoppedKWinLeavesNoScriptLoaded) {
  const int loadedBefore = desktop().loadedScripts();
  EXPECT_EQ(frontmostWhileStopped().exitStatus, 1);
  // The unload was sent after the load, so KWin, once it runs again, ends up without the script.
  EXPECT_TRUE(waitUntil([&] { return holdsScripts(loadedBefore); }, sessionHangGuardSeconds));
}

TEST(KWinUnreachable, AnUnreachableSessionBusFailsWithTheReason) {
  ProcessOptions options;
  options.environment = {"XDG_SESSION_TYPE=wayland", "XDG_CURRENT_DESKTOP=KDE",
                         "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/orvane-bus"};
  const ProcessOutcome outcome = runTool({"list"}, options);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err,
            "{\"success\":false,\"error\":\"window list unavailable: KWin session bus cannot be "
            "reached: No such file or directory\"}\n");
}

}  // namespace
}  // namespace orvane::testing
