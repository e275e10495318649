/*
 * Tests isUsable, the per-entry filter behind `list`, and the two listings built on it. An entry
 * passes when all of these hold: its layer is a number equal to 0; its alpha, if numeric, is above
 * 0.05; its bounds make a record of at least 320 by 220 in magnitude; its owner is not one of four
 * exact names; and its process's bundle id, lowered by lowercasedForMatching, contains no excluded
 * id. The registry is asked only after the layer and alpha tests pass. allWindows keeps every
 * entry that makes a record, and usableWindows keeps the usable ones, each in snapshot order from
 * a snapshot of its own.
 */
#include "windows/usable_windows.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>

#include "support/fakes.h"
#include "windows/entry_builder.h"
#include "windows/window_filters.h"

namespace orvane {
namespace {

using testing::FakeRegistry;
using testing::FakeWindowSource;
using testing::windowEntry;
using testing::with;
using testing::without;

// Every windowEntry defaults to process 100, so the maps passed in key their bundle ids by 100.
bool usable(const WindowEntry& entry, std::map<std::int32_t, std::string> ids = {}) {
  FakeRegistry registry(std::move(ids));
  return isUsable(entry, registry);
}

TEST(IsUsable, SizeThresholdsAreInclusive) {
  EXPECT_TRUE(usable(windowEntry(1, 0, 0, 320, 220)));
  EXPECT_FALSE(usable(windowEntry(1, 0, 0, 319.5, 220)));
  EXPECT_FALSE(usable(windowEntry(1, 0, 0, 320, 219.5)));
  // Negative sizes are compared by magnitude, so -320 by -220 meets the floor just as 320 by 220
  // does.
  EXPECT_TRUE(usable(windowEntry(1, 0, 0, -320, -220)));  // magnitudes count
}

TEST(IsUsable, LayerMustBeANumericZero) {
  const WindowEntry entry = windowEntry(1, 0, 0);
  EXPECT_FALSE(usable(without(entry, kCGWindowLayer)));
  EXPECT_FALSE(usable(with(entry, kCGWindowLayer, numberValue(3))));
  EXPECT_FALSE(usable(with(entry, kCGWindowLayer, numberValue(-1))));
  EXPECT_FALSE(usable(with(entry, kCGWindowLayer, stringValue("0"))));
  // A floating layer of 0.5 truncates toward zero to 0 and passes, while the string "0" is not a
  // number and fails.
  EXPECT_TRUE(usable(with(entry, kCGWindowLayer, floatingValue(0.5))));  // integer value 0
  // The layer is compared as a 64-bit integer: this value's low 32 bits are zero, yet it fails.
  EXPECT_FALSE(usable(with(entry, kCGWindowLayer, numberValue(0x1'0000'0000))));
}

// The test is strictly above 0.05, so 0.05 fails and 0.051 passes. NaN fails every comparison. A
// non-numeric alpha is treated as absent, so it passes.
TEST(IsUsable, AlphaMustBeAboveTheVisibleMinimumWhenGiven) {
  const WindowEntry entry = windowEntry(1, 0, 0);
  EXPECT_FALSE(usable(with(entry, kCGWindowAlpha, floatingValue(0.05))));
  EXPECT_TRUE(usable(with(entry, kCGWindowAlpha, floatingValue(0.051))));
  EXPECT_FALSE(usable(with(entry, kCGWindowAlpha, numberValue(0))));
  EXPECT_TRUE(usable(with(entry, kCGWindowAlpha, numberValue(1))));
  EXPECT_FALSE(usable(with(entry, kCGWindowAlpha, floatingValue(NAN))));
  EXPECT_TRUE(usable(with(entry, kCGWindowAlpha, stringValue("0"))));  // mistyped: passes
}

// An id is excluded when it contains an excluded id after lowering. For example,
// "com.apple.dockyard" contains "com.apple.dock", and an id can also sit in the middle of a longer
// string.
TEST(IsUsable, ExcludedBundleIdsMatchAnywhereInAnyLetterCase) {
  const WindowEntry entry = windowEntry(1, 0, 0);
  EXPECT_FALSE(usable(entry, {{100, "com.apple.dock"}}));
  EXPECT_FALSE(usable(entry, {{100, "COM.Apple.Dock.extra"}}));
  EXPECT_FALSE(usable(entry, {{100, "x.com.apple.controlcenter.y"}}));
  EXPECT_FALSE(usable(entry, {{100, "com.apple.dockyard"}}));
  EXPECT_FALSE(usable(entry, {{100, "com.orvane.desktop"}}));
  EXPECT_FALSE(usable(entry, {{100, "Com.Orvane.Desktop.Dev"}}));
  // The Kelvin sign lowers to an ASCII k, so this spelling is the dock too.
  EXPECT_FALSE(usable(entry, {{100, "com.apple.doc\xE2\x84\xAA"}}));
  // "com.apple.doc" is one letter short of the dock id, so it contains no excluded id.
  EXPECT_TRUE(usable(entry, {{100, "com.apple.doc"}}));
  EXPECT_TRUE(usable(entry, {{100, "com.apple.Safari"}}));
  // A process with no registry entry has no bundle id to test, so only the other filters apply.
  EXPECT_TRUE(usable(entry));  // no bundle id at all
}

// Only these four owner names are excluded, and only as whole, case-sensitive matches. An empty
// owner passes.
TEST(IsUsable, ExcludedOwnersMatchWholeAndCaseSensitively) {
  for (const char* owner : {"Dock", "Window Server", "Notification Center", "Control Center"}) {
    EXPECT_FALSE(usable(windowEntry(1, 0, 0, 400, 300, 100, owner))) << owner;
  }
  for (const char* owner : {"dock", "Dock2", "Docker", "", "Window server"}) {
    EXPECT_TRUE(usable(windowEntry(1, 0, 0, 400, 300, 100, owner))) << owner;
  }
}

// Rejecting layer 25 and alpha 0 needs no lookup, and one usable entry takes exactly one lookup.
TEST(IsUsable, AsksTheRegistryOnlyAfterTheLayerAndAlphaTests) {
  FakeRegistry registry;
  EXPECT_FALSE(isUsable(with(windowEntry(1, 0, 0), kCGWindowLayer, numberValue(25)), registry));
  EXPECT_FALSE(isUsable(with(windowEntry(1, 0, 0), kCGWindowAlpha, numberValue(0)), registry));
  EXPECT_TRUE(registry.lookups.empty());
  EXPECT_TRUE(isUsable(windowEntry(1, 0, 0), registry));
  EXPECT_EQ(registry.lookups.size(), 1u);

  // In a listing, the layer-3 entry of process 1 is dropped before any query, so only process 2 is
  // asked.
  FakeWindowSource source({with(windowEntry(1, 0, 0, 400, 300, 1), kCGWindowLayer, numberValue(3)),
                           windowEntry(2, 0, 0, 400, 300, 2)});
  FakeRegistry listed;
  usableWindows(source, listed);
  EXPECT_EQ(listed.lookups, std::vector<std::int32_t>{2});
}

// A string Width or a string window number makes no record, and an entry without a record is never
// usable.
TEST(IsUsable, MistypedBoundsMakeNoRecordAndSoNoUsableWindow) {
  WindowDictionary bounds = std::get<WindowDictionary>(boundsValue(0, 0, 400, 300).content);
  bounds["Width"] = stringValue("400");
  EXPECT_FALSE(usable(with(windowEntry(1, 0, 0), kCGWindowBounds, WindowValue{bounds})));
  EXPECT_FALSE(usable(with(windowEntry(1, 0, 0), kCGWindowNumber, stringValue("1"))));
}

TEST(LowercasedForMatching, LowersFullyAndTextThatIsNotUtf8InItsAsciiLetters) {
  // K, Kelvin sign, dotted capital I (two characters in lower case), E acute, Angstrom sign.
  EXPECT_EQ(lowercasedForMatching("AzK\xE2\x84\xAA\xC4\xB0\xC3\x89\xE2\x84\xAB"),
            "azkki\xCC\x87\xC3\xA9\xC3\xA5");
  // A single invalid byte makes the whole string fall back to ASCII lowering. The valid two-byte
  // letter after it keeps its capital form, and the invalid byte passes through unchanged.
  EXPECT_EQ(lowercasedForMatching("COM.APPLE.DOCK\xFF\xC3\x89"), "com.apple.dock\xFF\xC3\x89");
}

// Entries 4 and 7 make no record, so allWindows drops them. Entry 1 (layer 25), entry 3 (100 by
// 100) and entry 5 ("Dock") still appear in allWindows but fail usableWindows. Entry 7 comes
// before 6 in the snapshot and leaves no gap.
TEST(Listings, ListIsTheUsableSubsetOfListAllInSnapshotOrder) {
  FakeWindowSource source({
      with(windowEntry(1, 0, 0), kCGWindowLayer, numberValue(25)),  // a panel
      windowEntry(2, 0, 0),
      windowEntry(3, 0, 0, 100, 100),                  // too small
      without(windowEntry(4, 0, 0), kCGWindowBounds),  // no record at all
      windowEntry(5, 0, 0, 400, 300, 100, "Dock"),
      without(windowEntry(7, 0, 0), kCGWindowNumber),  // no record either
      windowEntry(6, 0, 0),
  });
  FakeRegistry registry;
  std::vector<std::uint32_t> all;
  for (const WindowResult& window : allWindows(source, registry))
    all.push_back(window.windowId);
  std::vector<std::uint32_t> usableIds;
  for (const WindowResult& window : usableWindows(source, registry)) {
    usableIds.push_back(window.windowId);
  }
  EXPECT_EQ(all, (std::vector<std::uint32_t>{1, 2, 3, 5, 6}));
  EXPECT_EQ(usableIds, (std::vector<std::uint32_t>{2, 6}));
  // Each listing takes its own snapshot, which makes two in all.
  EXPECT_EQ(source.snapshotsTaken, 2);
}

// Owner names are localised, so on a German or Chinese Mac only the bundle id names a surface.
TEST(Listings, LocalisedSystemSurfacesAreLeftOutByTheirBundleIds) {
  FakeWindowSource source({
      windowEntry(1, 0, 0, 400, 300, 11, "Mitteilungszentrale"),
      windowEntry(2, 0, 0, 400, 300, 12, "控制中心"),
      windowEntry(3, 0, 0, 400, 300, 13, "程序坞"),
      windowEntry(4, 0, 0, 400, 300, 14, "Editor"),
  });
  // None of the first three owner names is in the exact-name list, so their bundle ids alone
  // exclude them, leaving window 4.
  FakeRegistry registry({{11, "com.apple.notificationcenterui"},
                         {12, "com.apple.controlcenter"},
                         {13, "com.apple.dock"},
                         {14, "com.example.editor"}});
  const std::vector<WindowResult> windows = usableWindows(source, registry);
  ASSERT_EQ(windows.size(), 1U);
  EXPECT_EQ(windows[0].windowId, 4U);
}

TEST(Listings, EmptySnapshotGivesEmptyLists) {
  FakeWindowSource source;
  FakeRegistry registry;
  // An empty snapshot gives empty lists rather than a windowNotFound error.
  EXPECT_TRUE(usableWindows(source, registry).empty());
  EXPECT_TRUE(allWindows(source, registry).empty());
}

TEST(Listings, AskTheRegistryOncePerProcess) {
  FakeWindowSource source({windowEntry(1, 0, 0), windowEntry(2, 0, 0), windowEntry(3, 0, 0)});
  FakeRegistry registry;
  allWindows(source, registry);
  // All three windows share the default process 100, and a single lookup covers them within one
  // listing.
  EXPECT_EQ(registry.lookups, std::vector<std::int32_t>{100});
}

}  // namespace
}  // namespace orvane
