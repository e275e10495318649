/*
 * Pins windowLayer's mapping from three inputs to Mac-style layer numbers: the first flag, the
 * window type and the above flag. managed and overrideRedirect fill those three fields in order,
 * so each test reads as a type plus, at most, an above flag.
 */
#include "platform/desktop/window_level.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace orvane {
namespace {

std::int64_t managed(std::optional<WindowType> type, bool above = false) {
  return windowLayer({false, type, above});
}

std::int64_t overrideRedirect(std::optional<WindowType> type) {
  return windowLayer({true, type, false});
}

TEST(WindowLayer, OrdinaryWindowsAndDialogsAreAtTheNormalLevel) {
  EXPECT_EQ(managed(std::nullopt), 0);
  EXPECT_EQ(managed(WindowType::normal), 0);
  EXPECT_EQ(managed(WindowType::dialog), 0);
}

TEST(WindowLayer, OtherManagedWindowsTakeTheNearestMacLevel) {
  // Above lifts a normal window to 3, but a dock stays at 20 either way.
  EXPECT_EQ(managed(WindowType::normal, true), 3);
  EXPECT_EQ(managed(WindowType::utility), 3);
  EXPECT_EQ(managed(WindowType::toolbar), 3);
  EXPECT_EQ(managed(WindowType::splash), 3);
  EXPECT_EQ(managed(WindowType::dock), 20);
  EXPECT_EQ(managed(WindowType::dock, true), 20);
  EXPECT_EQ(managed(WindowType::notification), 25);
  EXPECT_EQ(managed(WindowType::popupMenu), 101);
  EXPECT_EQ(managed(WindowType::tooltip), 200);
  EXPECT_EQ(managed(WindowType::dnd), 500);
  // A desktop window sits below the normal level.
  EXPECT_LT(managed(WindowType::desktop), 0);
}

TEST(WindowLayer, OverrideRedirectWindowsAreNeverAtTheNormalLevel) {
  // With no type, or as a normal, utility or dropdown menu window, an override-redirect window
  // gets 101 instead of 0. Tooltip, notification and dnd keep their managed levels.
  EXPECT_EQ(overrideRedirect(std::nullopt), 101);
  EXPECT_EQ(overrideRedirect(WindowType::normal), 101);
  EXPECT_EQ(overrideRedirect(WindowType::utility), 101);
  EXPECT_EQ(overrideRedirect(WindowType::dropdownMenu), 101);
  EXPECT_EQ(overrideRedirect(WindowType::tooltip), 200);
  EXPECT_EQ(overrideRedirect(WindowType::notification), 25);
  EXPECT_EQ(overrideRedirect(WindowType::dnd), 500);
}

}  // namespace
}  // namespace orvane
