// The cases every desktop session shares, as one type-parameterised suite: each desktop's test
// file instantiates it with traits of its own, giving
//   Desktop: its session class (a ShellDesktop);
//   name: the desktop's name, for messages;
//   start(): its session, started, with whatever it shows besides the shared windows;
//   expected: what the tool says there (DesktopExpectations).
// The fixture also serves as the base of each desktop's own cases, which share its session.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <future>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell_desktop.h"
#include "window_json.h"

namespace orvane::testing {

// Where a value of a frame must lie, both ends included.
struct Span {
  double least = -std::numeric_limits<double>::infinity();
  double most = std::numeric_limits<double>::infinity();
};
constexpr Span exactly(double value) {
  return {value, value};
}
inline constexpr Span nonEmpty = {1};

// The test window sets no class, so the tool names its windows after the program.
inline constexpr const char* testWindowProgram = "orvane_testwin";

// A window as list-all should give it: where each value of its frame lies.
struct ExpectedWindow {
  std::string title, owner, bundleId;
  Span x = {}, y = {}, width = nonEmpty, height = nonEmpty;
};

struct DesktopExpectations {
  std::vector<ExpectedWindow> listedAll;          // list-all, front to back
  std::vector<std::string> listed;                // list's titles, front to back
  std::pair<std::string, std::string> frontmost;  // its bundle id and name
  std::string noAnswer;  // the error's reason when the compositor never answers
};

// What a stacking desktop shows of the shared windows: the panel (no decoration) above the
// others, then the xterm, raised last, the dialog and the terminal. Frames are what a user sees:
// the 400x300 dialog with the desktop's title bar above it (and a thin border, where the desktop
// draws one). xtermOwner is how the desktop names the xterm's class.
inline DesktopExpectations stackingDesktop(const char* xtermOwner, const std::string& noAnswer) {
  return {.listedAll = {{"Panel", testWindowProgram, testWindowProgram, exactly(0), Span{},
                         exactly(1280), exactly(40)},
                        {"X term", xtermOwner, "xterm"},
                        {"Dialog window", testWindowProgram, testWindowProgram, Span{}, Span{},
                         Span{400, 409}, Span{301, 399}},
                        {"Wayland Terminal", terminalAppId, terminalAppId}},
          .listed = {"X term", "Dialog window", "Wayland Terminal"},
          .frontmost = {"xterm", xtermOwner},
          .noAnswer = noAnswer};
}

template <class Traits>
class ShellSession : public ::testing::Test {
 protected:
  using Desktop = typename Traits::Desktop;

  static void SetUpTestSuite() { session(); }
  void SetUp() override {
    if (!compositorUserExists())
      GTEST_SKIP() << "no user " << compositorUser << " to run " << Traits::name
                   << " as (scripts/test.sh makes it)";
    // A session that failed to start fails every test rather than skipping it.
    ASSERT_NE(session().desktop, nullptr)
        << "the " << Traits::name << " session did not start: " << session().failure;
  }

  static Desktop& desktop() { return *session().desktop; }
  static const DesktopExpectations& expected() { return Traits::expected; }

  // list-all run several times at once.
  static std::vector<ProcessOutcome> overlappingListings() {
    std::vector<std::future<ProcessOutcome>> runs;
    for (int i = 0; i < 6; ++i)
      runs.push_back(
          std::async(std::launch::async, [] { return desktop().runTool({"list-all"}); }));
    std::vector<ProcessOutcome> outcomes;
    for (auto& run : runs)
      outcomes.push_back(run.get());
    return outcomes;
  }
  // frontmost run while the compositor is stopped.
  static ProcessOutcome frontmostWhileStopped() {
    desktop().signalCompositor(SIGSTOP);
    const ProcessOutcome outcome = desktop().runTool({"frontmost"});
    desktop().signalCompositor(SIGCONT);
    return outcome;
  }

 private:
  struct Started {
    std::unique_ptr<Desktop> desktop;
    std::string failure;
  };
  // One session a desktop for the whole run, started by the first of its suites, so that the
  // desktop's own cases share it with these; it ends with the run.
  static Started& session() {
    static Started started = start();
    return started;
  }
  // A session that fails to start fails every test (an assertion here would skip them).
  static Started start() {
    Started started;
    if (!compositorUserExists())
      return started;
    try {
      started.desktop = Traits::start();
      openSharedWindows(*started.desktop, Traits::expected.listed);
    } catch (const std::exception& error) {
      started.failure = error.what();
      started.desktop.reset();
    }
    return started;
  }
};

TYPED_TEST_SUITE_P(ShellSession);

inline void expectWithin(double value, Span span, const char* what) {
  EXPECT_GE(value, span.least) << what;
  EXPECT_LE(value, span.most) << what;
}

inline void expectLike(const ListedWindow& window, const ExpectedWindow& expected) {
  SCOPED_TRACE(expected.title);
  EXPECT_EQ(window.owner, expected.owner);
  EXPECT_EQ(window.bundleId, expected.bundleId);
  expectWithin(window.x, expected.x, "x");
  expectWithin(window.y, expected.y, "y");
  expectWithin(window.width, expected.width, "width");
  expectWithin(window.height, expected.height, "height");
}

inline std::vector<std::string> expectedTitles(const std::vector<ExpectedWindow>& windows) {
  std::vector<std::string> shown;
  for (const ExpectedWindow& window : windows)
    shown.push_back(window.title);
  return shown;
}

TYPED_TEST_P(ShellSession, ListsShownWindowsFrontToBackWithTheirFrames) {
  const std::vector<ExpectedWindow>& expected = TestFixture::expected().listedAll;
  const std::vector<ListedWindow> all = TestFixture::desktop().listed("list-all");
  ASSERT_EQ(titles(all), expectedTitles(expected));
  for (std::size_t i = 0; i < all.size(); ++i)
    expectLike(all[i], expected[i]);
  EXPECT_EQ(titles(TestFixture::desktop().listed("list")), TestFixture::expected().listed);
  std::vector<std::uint32_t> ids;
  for (const ListedWindow& window : all)
    ids.push_back(window.windowId);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

// The title of the window a lookup prints; empty when it prints none.
inline std::string titleFound(const ProcessOutcome& outcome) {
  return parseWindowObject(outcome.out).value_or(ListedWindow{}).title;
}

// The title of the front-most of these windows whose frame holds the point (left and top edges
// in, right and bottom edges out); empty when none does.
inline std::string holding(const std::vector<ListedWindow>& windows, double x, double y) {
  for (const ListedWindow& window : windows)
    if (x >= window.x && x < window.x + window.width && y >= window.y &&
        y < window.y + window.height)
      return window.title;
  return "";
}

TYPED_TEST_P(ShellSession, LookupsAnswerFromTheCompositor) {
  const ShellDesktop& desktop = TestFixture::desktop();
  const ProcessOutcome frontmost = desktop.runTool({"frontmost"});
  EXPECT_EQ(parseFrontmost(frontmost.out), TestFixture::expected().frontmost) << frontmost.err;
  EXPECT_EQ(titleFound(desktop.runTool({"window-for-bundle", terminalAppId})), "Wayland Terminal");
  EXPECT_EQ(titleFound(desktop.runTool({"window-for-bundle", "xterm"})), "X term");
  // Around each usable window, its corners and the points just past them find what list's frames
  // put there.
  const std::vector<ListedWindow> usable = desktop.listed("list");
  ASSERT_EQ(titles(usable), TestFixture::expected().listed);
  for (const ListedWindow& window : usable) {
    const double right = window.x + window.width, bottom = window.y + window.height;
    for (const auto& [x, y] : {std::pair{window.x, window.y},
                               {right - 1, bottom - 1},
                               {right, window.y},
                               {window.x, bottom}}) {
      const ProcessOutcome found =
          desktop.runTool({"window-at-point", std::to_string(x), std::to_string(y)});
      EXPECT_EQ(titleFound(found), holding(usable, x, y)) << "at " << x << "," << y;
    }
  }
}

TYPED_TEST_P(ShellSession, OverlappingQueriesEachAnswer) {
  for (const ProcessOutcome& outcome : TestFixture::overlappingListings()) {
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_EQ(titles(parseWindowArray(outcome.out).value_or(std::vector<ListedWindow>{})),
              expectedTitles(TestFixture::expected().listedAll));
  }
}

TYPED_TEST_P(ShellSession, ACompositorThatNeverAnswersFailsInTimeAndAnswersOnceItRuns) {
  const ProcessOutcome outcome = TestFixture::frontmostWhileStopped();
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "{\"success\":false,\"error\":\"window list unavailable: " +
                             TestFixture::expected().noAnswer + "\"}\n");
  EXPECT_TRUE(waitUntil([] { return TestFixture::desktop().runTool({"list"}).exitStatus == 0; },
                        sessionHangGuardSeconds));
}

REGISTER_TYPED_TEST_SUITE_P(ShellSession, ListsShownWindowsFrontToBackWithTheirFrames,
                            LookupsAnswerFromTheCompositor, OverlappingQueriesEachAnswer,
                            ACompositorThatNeverAnswersFailsInTimeAndAnswersOnceItRuns);

}  // namespace orvane::testing
