/*
 * Drives shownWindows through FakeCalls, a scripted Win32WindowCalls whose handles are 1-based
 * positions in its window vector. The tests check which windows are kept, in what order, and with
 * which bounds, title, owner and alpha, and that a looping z-order stops at the bound passed in.
 * The last test pins win32WindowLayer's mapping from a class name and two flags to layer numbers.
 */
#include "platform/windows/win32_window_walk.h"

#include <map>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Each field answers one call for its window. The defaults describe a visible, uncloaked window
// with no alpha and only a window rectangle: 100 by 200 at 10,20.
struct FakeWindow {
  bool visible = true;
  // nullopt means the cloak query could not be answered, which is distinct from false.
  std::optional<bool> cloaked = false;
  std::optional<WindowRect> extendedFrame;
  std::optional<WindowRect> windowRect = WindowRect{10, 20, 110, 220};
  std::u16string title;
  std::optional<std::uint8_t> alpha;
};

FakeWindow titled(std::u16string title) {
  FakeWindow window;
  window.title = std::move(title);
  return window;
}

// Windows in z-order, handles 1, 2, 3...; `loop` makes the last point back at the first, as a
// z-order changing under the walk can.
class FakeCalls : public Win32WindowCalls {
 public:
  std::vector<FakeWindow> windows;
  bool loop = false;

  // The walk starts at handle 1, and an empty list has no top window.
  std::optional<WindowHandle> topWindow() override {
    return windows.empty() ? std::nullopt : std::optional<WindowHandle>(1);
  }
  // Past the last handle, the walk either ends or, with loop set, wraps back to handle 1.
  std::optional<WindowHandle> nextWindow(WindowHandle window) override {
    if (window < windows.size())
      return window + 1;
    return loop ? std::optional<WindowHandle>(1) : std::nullopt;
  }
  bool isVisible(WindowHandle window) override { return at(window).visible; }
  std::optional<bool> isCloaked(WindowHandle window) override { return at(window).cloaked; }
  std::optional<WindowRect> extendedFrame(WindowHandle window) override {
    return at(window).extendedFrame;
  }
  std::optional<WindowRect> windowRect(WindowHandle window) override {
    return at(window).windowRect;
  }
  std::u16string title(WindowHandle window) override { return at(window).title; }
  // Every window reports the same class and the same two false flags, so only the per-window
  // fields differ between windows.
  std::u16string className(WindowHandle) override { return u"AppWindow"; }
  bool isTopmost(WindowHandle) override { return false; }
  bool isToolWindow(WindowHandle) override { return false; }
  std::optional<std::uint8_t> layeredAlpha(WindowHandle window) override {
    return at(window).alpha;
  }
  // Process ids are 100 plus the handle, so window 1 is process 101 and its application is named
  // "app 101".
  std::uint32_t processId(WindowHandle window) override {
    return 100 + static_cast<std::uint32_t>(window);
  }
  std::optional<std::string> applicationName(std::uint32_t processId) override {
    return "app " + std::to_string(processId);
  }

 private:
  // Handle h is element h-1. at() throws for a handle outside the list.
  FakeWindow& at(WindowHandle window) { return windows.at(window - 1); }
};

TEST(Win32WindowWalk, KeepsShownWindowsFrontToBackWithTheirFrameAndTitle) {
  FakeCalls calls;
  FakeWindow first = titled(u"first");
  FakeWindow hidden = titled(u"hidden");
  hidden.visible = false;
  FakeWindow cloaked = titled(u"cloaked, on another virtual desktop");
  cloaked.cloaked = true;
  // No DWM to ask (Wine): shown, bounds from the window rectangle.
  FakeWindow unknown = titled(std::u16string(u"lone ") + char16_t(0xD800));
  unknown.cloaked = std::nullopt;
  FakeWindow framed = titled(u"framed");
  framed.extendedFrame = WindowRect{-1920, -40, -1000, 500};
  framed.alpha = 128;
  FakeWindow boundless = titled(u"no bounds at all");
  boundless.windowRect = std::nullopt;
  calls.windows = {first, hidden, cloaked, unknown, framed, boundless};
  const std::vector<WindowFacts> shown = shownWindows(calls);

  // Three of the six survive. hidden (not visible), cloaked (cloaked true) and boundless (no
  // rectangle at all) are dropped, while unknown, whose cloak query failed, is kept.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].number, 1u);
  EXPECT_EQ(shown[0].name, "first");
  EXPECT_EQ((std::vector<std::int64_t>{shown[0].x, shown[0].y, shown[0].width, shown[0].height}),
            (std::vector<std::int64_t>{10, 20, 100, 200}));
  // className holds the application name of process 101, not the Win32 class AppWindow that the
  // fake reports.
  EXPECT_EQ(shown[0].className, "app 101");
  EXPECT_EQ(shown[0].processId, 101u);
  // alpha stays empty when layeredAlpha gives nothing.
  EXPECT_FALSE(shown[0].alpha);
  EXPECT_EQ(shown[1].number, 4u);
  // The unpaired UTF-16 surrogate at the end of the title is replaced in the UTF-8 name; it does
  // not drop the window or the name.
  EXPECT_EQ(shown[1].name, "lone \xEF\xBF\xBD");
  // Left of and above the primary monitor, the extended frame preferred.
  EXPECT_EQ((std::vector<std::int64_t>{shown[2].x, shown[2].y, shown[2].width, shown[2].height}),
            (std::vector<std::int64_t>{-1920, -40, 920, 540}));
  // Width 920 and height 540 above are the extended frame's right minus left (-1000 - -1920) and
  // bottom minus top (500 - -40). Alpha 128 becomes 128/255.
  EXPECT_DOUBLE_EQ(*shown[2].alpha, 128 / 255.0);
}

TEST(Win32WindowWalk, StopsAtItsBoundWhenTheOrderLoops) {
  FakeCalls calls;
  calls.windows = {titled(u"a"), titled(u"b")};
  calls.loop = true;
  // With two windows that loop forever, the walk returns exactly the bound of 7 entries,
  // revisiting the same handles.
  EXPECT_EQ(shownWindows(calls, 7).size(), 7u);
}

TEST(Win32WindowLayer, ShellSurfacesMenusAndTooltipsTakeTheLevelsOfTheirMacKin) {
  // For an ordinary class, the second argument alone gives 3, and the third gives 101 whatever the
  // second is.
  EXPECT_EQ(win32WindowLayer(u"AppWindow", false, false), 0);
  EXPECT_EQ(win32WindowLayer(u"AppWindow", true, false), 3);
  EXPECT_EQ(win32WindowLayer(u"AppWindow", false, true), 101);
  EXPECT_EQ(win32WindowLayer(u"AppWindow", true, true), 101);
  // The special classes take their own levels with the flags shown: #32768 gives 101,
  // tooltips_class32 200, Shell_TrayWnd 20, and Progman and WorkerW a negative level.
  EXPECT_EQ(win32WindowLayer(u"#32768", false, false), 101);
  EXPECT_EQ(win32WindowLayer(u"tooltips_class32", true, true), 200);
  EXPECT_EQ(win32WindowLayer(u"Shell_TrayWnd", true, true), 20);
  EXPECT_LT(win32WindowLayer(u"Progman", false, false), 0);
  EXPECT_LT(win32WindowLayer(u"WorkerW", false, false), 0);
}

}  // namespace
}  // namespace orvane
