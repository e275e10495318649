/*
 * Tests windowAtPoint and windowForBundle. Each call takes a fresh snapshot and returns the
 * frontmost usable window that matches, or throws a ToolError with the windowNotFound case. A
 * point is inside a window when it lies in the half-open range from the origin to the origin plus
 * the size on each axis. Bundle ids match when canonically equivalent, with case still counting
 * and invalid UTF-8 compared byte for byte.
 */
#include "windows/window_lookup.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>

#include "base/tool_error.h"
#include "support/fakes.h"
#include "windows/entry_builder.h"

namespace orvane {
namespace {

using testing::FakeRegistry;
using testing::FakeWindowSource;
using testing::windowEntry;
using testing::with;

// Throws windowNotFound or gives the found window's id.
std::uint32_t idAt(FakeWindowSource& source, Point point) {
  // An empty registry gives no process a bundle id, so only the layer, alpha, size and owner
  // filters apply.
  FakeRegistry registry;
  return windowAtPoint(point, source, registry).windowId;
}

void expectNotFound(FakeWindowSource& source, Point point) {
  FakeRegistry registry;
  try {
    windowAtPoint(point, source, registry);
    // Reaching this line means nothing was thrown, and a found window fails the test.
    ADD_FAILURE() << "found a window at (" << point.x << ", " << point.y << ")";
  } catch (const ToolError& error) {
    EXPECT_EQ(error.which(), ToolError::Case::windowNotFound);
  }
}

// Window 1 covers x from 100 up to 500 and y from 100 up to 400. A point on the right or bottom
// edge therefore falls through to window 2 behind it.
TEST(WindowAtPoint, LeftAndTopEdgesAreInsideRightAndBottomAreNot) {
  FakeWindowSource source({windowEntry(1, 100, 100, 400, 300), windowEntry(2, 0, 0, 1000, 1000)});
  EXPECT_EQ(idAt(source, {100, 100}), 1u);
  EXPECT_EQ(idAt(source, {499.999, 399.999}), 1u);
  EXPECT_EQ(idAt(source, {500, 200}), 2u);  // right edge: the window behind
  EXPECT_EQ(idAt(source, {200, 400}), 2u);  // bottom edge
  EXPECT_EQ(idAt(source, {99.5, 200}), 2u);
  // Each of the five calls takes a snapshot of its own, none shared.
  EXPECT_EQ(source.snapshotsTaken, 5);
}

// Windows 1 to 4 fail the layer, alpha, size and owner tests in turn, so window 5 is first to pass
// and wins over window 6 behind it.
TEST(WindowAtPoint, TheFrontmostUsableWindowWins) {
  FakeWindowSource source({
      with(windowEntry(1, 0, 0, 800, 600), kCGWindowLayer, numberValue(3)),
      with(windowEntry(2, 0, 0, 800, 600), kCGWindowAlpha, floatingValue(0.01)),
      windowEntry(3, 0, 0, 200, 200),  // too small for a usable window
      windowEntry(4, 0, 0, 800, 600, 100, "Dock"),
      windowEntry(5, 0, 0, 800, 600),
      windowEntry(6, 0, 0, 800, 600),
  });
  EXPECT_EQ(idAt(source, {10, 10}), 5u);
}

TEST(WindowAtPoint, NothingContainsANonFinitePoint) {
  FakeWindowSource source({windowEntry(1, -1e9, -1e9, 2e9, 2e9)});
  EXPECT_EQ(idAt(source, {0, 0}), 1u);
  // Comparisons with NaN are false and infinity lies beyond any finite edge. So even a window
  // spanning two billion units on each axis does not contain these points.
  expectNotFound(source, {NAN, 0});
  expectNotFound(source, {0, NAN});
  expectNotFound(source, {INFINITY, 0});
  expectNotFound(source, {0, -INFINITY});
  FakeWindowSource empty;
  expectNotFound(empty, {0, 0});
}

// Window 1 of process 7 is too small, so window 3 is the front match. For the empty id, window 2
// belongs to the excluded dock process and windows 1, 3 and 4 have an id, which leaves window 5.
TEST(WindowForBundle, MatchesTheWholeIdExactlyAndTakesTheFrontOne) {
  FakeWindowSource source({
      windowEntry(1, 0, 0, 100, 100, 7),  // too small
      windowEntry(2, 0, 0, 400, 300, 8),
      windowEntry(3, 0, 0, 400, 300, 7),
      windowEntry(4, 0, 0, 400, 300, 7),
      windowEntry(5, 0, 0, 400, 300, 9),
  });
  FakeRegistry registry({{7, "org.example.Maps"}, {8, "com.apple.dock"}});
  EXPECT_EQ(windowForBundle("org.example.Maps", source, registry).windowId, 3u);
  // No bundle id: the first usable window whose process has none.
  EXPECT_EQ(windowForBundle("", source, registry).windowId, 5u);
  // A different case, a prefix or an owner name does not match. The dock id finds no window
  // because its only window is not usable.
  for (const char* id : {"org.example.maps", "org.example", "Maps", "com.apple.dock"}) {
    EXPECT_THROW(windowForBundle(id, source, registry), ToolError) << id;
  }
}

// The composed and decomposed accented forms match each other in both directions, and "K" matches
// the id spelled with the Kelvin sign. A lowercase "k", a capital accented letter, "cafe" without
// its accent or a different invalid byte does not match.
TEST(WindowForBundle, CanonicallyEquivalentSpellingsMatchButLetterCaseStillCounts) {
  const std::string composed = "org.example.caf\xC3\xA9";     // U+00E9
  const std::string decomposed = "org.example.cafe\xCC\x81";  // e + U+0301
  const std::string kelvin = "org.example.\xE2\x84\xAA";      // U+212A, canonically K
  const std::string invalid = "org.example.\xFF";
  FakeWindowSource source({windowEntry(1, 0, 0, 400, 300, 7), windowEntry(2, 0, 0, 400, 300, 8),
                           windowEntry(3, 0, 0, 400, 300, 9)});
  FakeRegistry registry({{7, composed}, {8, kelvin}, {9, invalid}});
  EXPECT_EQ(windowForBundle(decomposed, source, registry).windowId, 1u);
  EXPECT_EQ(windowForBundle(composed, source, registry).windowId, 1u);
  EXPECT_EQ(windowForBundle("org.example.K", source, registry).windowId, 2u);
  EXPECT_EQ(windowForBundle(invalid, source, registry).windowId, 3u);  // bytes, as they are
  for (const std::string& id :
       {std::string("org.example.CAF\xC3\x89"), std::string("org.example.cafe"),
        std::string("org.example.k"), std::string("org.example.\xFE")}) {
    EXPECT_THROW(windowForBundle(id, source, registry), ToolError) << id;
  }
}

}  // namespace
}  // namespace orvane
