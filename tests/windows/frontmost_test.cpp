/*
 * Tests frontmostApplication, which takes one snapshot from a window source and names the owner of
 * its first entry that passes the layer, alpha and system-surface filters it shares with isUsable,
 * with a size floor of only 80 by 60. frontmostName wraps it and turns a windowNotFound error into
 * "(none)", so each case reads as one comparison. The fakes count snapshots taken and record every
 * process id looked up. That lets tests check how many registry queries are made, in what order,
 * and where the search stops.
 */
#include "windows/frontmost.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "base/tool_error.h"
#include "support/fakes.h"
#include "windows/entry_builder.h"

namespace orvane {
namespace {

using testing::FakeRegistry;
using testing::FakeWindowSource;
using testing::windowEntry;
using testing::with;
using testing::without;

// The name of the frontmost application, or "(none)" when no window qualifies.
std::string frontmostName(std::vector<WindowEntry> snapshot,
                          std::map<std::int32_t, std::string> ids = {}) {
  FakeWindowSource source(std::move(snapshot));
  FakeRegistry registry(std::move(ids));
  try {
    return frontmostApplication(source, registry).name;
  } catch (const ToolError& error) {
    // Any other ToolError case still fails the test here, so "(none)" stands only for a real
    // not-found.
    EXPECT_EQ(error.which(), ToolError::Case::windowNotFound);
    return "(none)";
  }
}

// The floor is inclusive: exactly 80 by 60 passes, while 79.5 fails even with a height of 600. The
// 200 by 150 window is below the 320 by 220 floor of isUsable, yet it is first in the snapshot and
// passes the 80 by 60 floor, so it wins.
TEST(Frontmost, MinimumSizeIs80By60Inclusive) {
  EXPECT_EQ(frontmostName({windowEntry(1, 0, 0, 80, 60, 1, "A")}), "A");
  EXPECT_EQ(frontmostName({windowEntry(1, 0, 0, 79.5, 600, 1, "A")}), "(none)");
  EXPECT_EQ(frontmostName({windowEntry(1, 0, 0, 800, 59.5, 1, "A")}), "(none)");
  // A window too small for `list` still decides the frontmost application.
  EXPECT_EQ(frontmostName({windowEntry(1, 0, 0, 200, 150, 1, "Small"),
                           windowEntry(2, 0, 0, 800, 600, 2, "Big")}),
            "Small");
}

// The filters it shares with `list` are tested with isUsable; this shows they apply here.
TEST(Frontmost, PassesOverOtherLayersInvisibleWindowsAndSystemSurfaces) {
  // Window 1 is on layer 101, window 2 has no layer, window 3 has alpha 0 and window 4 has alpha
  // 0.05, which is not above the minimum. Window 5 has the exact owner name "Dock". Window 6
  // belongs to process 6, whose bundle id is excluded. Window 7's owner "dock" differs in case
  // from "Dock", so it is the first to pass.
  EXPECT_EQ(
      frontmostName(
          {
              with(windowEntry(1, 0, 0, 800, 600, 1, "Menu"), kCGWindowLayer, numberValue(101)),
              without(windowEntry(2, 0, 0, 800, 600, 2, "NoLayer"), kCGWindowLayer),
              with(windowEntry(3, 0, 0, 800, 600, 3, "Clear"), kCGWindowAlpha, numberValue(0)),
              with(windowEntry(4, 0, 0, 800, 600, 4, "Faint"), kCGWindowAlpha, floatingValue(0.05)),
              windowEntry(5, 0, 0, 800, 600, 5, "Dock"),
              windowEntry(6, 0, 0, 800, 600, 6, "Host"),
              windowEntry(7, 0, 0, 800, 600, 7, "dock"),
          },
          {{6, "com.orvane.desktop.dev"}}),
      "dock");
  // An alpha of 0.051 is just above the 0.05 minimum, so this window is accepted.
  EXPECT_EQ(frontmostName({with(windowEntry(1, 0, 0, 800, 600, 1, "Just"), kCGWindowAlpha,
                                floatingValue(0.051))}),
            "Just");
}

// The owner name is localised; the bundle id still marks the Notification Center.
TEST(Frontmost, PassesOverTheNotificationCenterUnderALocalisedName) {
  EXPECT_EQ(frontmostName({windowEntry(1, 0, 0, 800, 600, 1, "Mitteilungszentrale"),
                           windowEntry(2, 0, 0, 800, 600, 2, "Editor")},
                          {{1, "com.apple.notificationcenterui"}}),
            "Editor");
}

TEST(Frontmost, AsksTheRegistryOnlyForVisibleLayerZeroWindowsAndStopsAtTheFirstMatch) {
  FakeWindowSource source({
      with(windowEntry(1, 0, 0, 800, 600, 1), kCGWindowLayer, numberValue(25)),
      with(windowEntry(2, 0, 0, 800, 600, 2), kCGWindowAlpha, floatingValue(0.0)),
      windowEntry(3, 0, 0, 10, 10, 3),
      windowEntry(4, 0, 0, 800, 600, 4),
      windowEntry(5, 0, 0, 800, 600, 5),
  });
  FakeRegistry registry;
  EXPECT_EQ(frontmostApplication(source, registry).name, "Editor");
  // Windows 1 and 2 fail the layer and alpha tests without a query. Window 3 is looked up even
  // though 10 by 10 fails the size floor, so the size test does not come before the registry
  // query. The search ends at window 4, and process 5 is never asked.
  EXPECT_EQ(registry.lookups, (std::vector<std::int32_t>{3, 4}));
  EXPECT_EQ(source.snapshotsTaken, 1);
}

// The bundle id is returned with the case the registry gives. An entry with no owner name and no
// registry entry still counts as frontmost, with both fields empty rather than an error.
TEST(Frontmost, ReportsTheBundleIdInItsOwnCaseAndEmptyWhenUnknown) {
  FakeWindowSource source({windowEntry(1, 0, 0, 800, 600, 1, "Maps")});
  FakeRegistry registry({{1, "Org.Example.Maps"}});
  const FrontmostResult front = frontmostApplication(source, registry);
  EXPECT_EQ(front.bundleId, "Org.Example.Maps");
  EXPECT_EQ(front.name, "Maps");
  EXPECT_EQ(source.snapshotsTaken, 1);

  FakeWindowSource unnamed({without(windowEntry(1, 0, 0), kCGWindowOwnerName)});
  FakeRegistry none;
  const FrontmostResult anonymous = frontmostApplication(unnamed, none);
  EXPECT_EQ(anonymous.bundleId, "");
  EXPECT_EQ(anonymous.name, "");
}

TEST(Frontmost, EmptySnapshotIsNotFound) {
  // With nothing to choose, the result is windowNotFound rather than an empty name.
  EXPECT_EQ(frontmostName({}), "(none)");
}

}  // namespace
}  // namespace orvane
