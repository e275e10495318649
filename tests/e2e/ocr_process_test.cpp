// `ocr` on the built binary with the real Tesseract module, as a host runs it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/ocr_fixtures.h"
#include "e2e/ocr_output.h"
#include "support/child_process.h"
#include "support/temporary_folder.h"

namespace orvane {
namespace {

using testing::OCRFixtures;
using testing::PrintedLine;
using testing::ProcessOptions;
using testing::ProcessOutcome;
using testing::runTool;
using testing::TemporaryFolder;

// The exact stderr object, trailing newline included, that every refused input must produce.
const std::string invalidImage = "{\"success\":false,\"error\":\"invalid image\"}\n";

std::string fixture(const std::string& name) {
  return OCRFixtures::get().path(name);
}

ProcessOutcome ocr(const std::string& path, const ProcessOptions& options = {}) {
  return runTool({"ocr", path}, options);
}

// A successful run: status 0, nothing on stderr; returns its lines.
std::vector<PrintedLine> readLines(const ProcessOutcome& outcome) {
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  // Output must end with a newline. A run cut off midway would fail here even if its lines parsed.
  EXPECT_TRUE(outcome.out.ends_with('\n')) << outcome.out;
  return testing::printedLines(outcome.out);
}

std::vector<std::string> textsOf(const std::vector<PrintedLine>& lines) {
  std::vector<std::string> texts;
  for (const PrintedLine& line : lines)
    texts.push_back(line.text);
  return texts;
}

// Pixel rows of a box in an image of the given height, counted from the top.
double topRow(const PrintedLine& line, int imageHeight) {
  // Boxes are fractions of the image, with y measured up from the bottom edge. For y 0.65, height
  // 0.13 and a 200 px image, the top row is (1 − 0.78) × 200 = 44 and the bottom row is 0.35 × 200
  // = 70.
  return (1.0 - line.y - line.height) * imageHeight;
}
double bottomRow(const PrintedLine& line, int imageHeight) {
  return (1.0 - line.y) * imageHeight;
}

TEST(OCRProcess, ReadsEnglishLinesTopDownWithLowerLeftBoxes) {
  const auto outcome = ocr(fixture("english.png"));
  const auto lines = readLines(outcome);
  ASSERT_EQ(textsOf(lines),
            (std::vector<std::string>{"Hello World from Orvane", "Second line of text"}));
  EXPECT_EQ(testing::printedText(outcome.out), "Hello World from Orvane\nSecond line of text");
  // Drawn on a 900 x 200 canvas from x = 40, baselines at rows 70 and 150, capitals 26 px tall.
  for (const PrintedLine& line : lines) {
    EXPECT_NEAR(line.x * 900, 40, 6);
    EXPECT_GT(line.confidence, 0.5);
    EXPECT_LE(line.confidence, 1.0);
  }
  // With the origin at the bottom left, the first line, drawn higher, has the larger y.
  EXPECT_GT(lines[0].y, 0.5);
  EXPECT_LT(lines[1].y, 0.5);
  EXPECT_NEAR(bottomRow(lines[0], 200), 70, 4);
  // Baseline 70 minus the 26 px capitals gives 44.
  EXPECT_NEAR(topRow(lines[0], 200), 44, 4);
  EXPECT_NEAR(bottomRow(lines[1], 200), 150, 4);
  EXPECT_NEAR(lines[1].width * 900, 330, 30);
}

TEST(OCRProcess, ReadsSimplifiedChinese) {
  const auto lines = readLines(ocr(fixture("chinese.png")));
  EXPECT_EQ(textsOf(lines), (std::vector<std::string>{"今天是星期一", "简体中文识别测试"}));
}

TEST(OCRProcess, RowsAtSlightlyDifferentHeightsReadLeftToRight) {
  const auto lines = readLines(ocr(fixture("rows.png")));
  // RIGHT WORDS sits 20 px above LEFT WORDS yet comes after it, because the two share a row. HIGH
  // RIGHT is 100 px above LOW LEFT, so it comes first in plain top-down order.
  ASSERT_EQ(textsOf(lines),
            (std::vector<std::string>{"LEFT WORDS", "RIGHT WORDS", "HIGH RIGHT", "LOW LEFT"}));
  // The right-hand words really are higher, so left-to-right came from the row rule.
  EXPECT_GT(lines[1].y, lines[0].y);
}

TEST(OCRProcess, TextAnEmOrMoreApartOnOneRowIsTwoLinesWithoutPadding) {
  const auto lines = readLines(ocr(fixture("columns.png")));
  ASSERT_EQ(textsOf(lines), (std::vector<std::string>{"Tom: build is green again", "14:37"}));
  // The time is drawn at x 600. The first box must end well before it, at under 300 px, so it is
  // not stretched across the gap.
  EXPECT_LT((lines[0].x + lines[0].width) * 900, 300);
  EXPECT_NEAR(lines[1].x * 900, 600, 4);
}

TEST(OCRProcess, ReadsLowContrastAndWhiteTextOnMidTonePanels) {
  const std::vector<std::string> expected = {"Placeholder: search settings",
                                             "Selected row: Network settings"};
  for (const char* name :
       {"grey-on-grey.png", "faint-on-grey.png", "white-on-blue.png", "white-on-grey.png"})
    EXPECT_EQ(textsOf(readLines(ocr(fixture(name)))), expected) << name;
}

TEST(OCRProcess, ReadsTheTextOfAPageAndOfALightGreyPanelBesideIt) {
  EXPECT_EQ(textsOf(readLines(ocr(fixture("grey-panel.png")))),
            (std::vector<std::string>{"Inbox settings", "Review the changes", "Network devices",
                                      "Schedule a backup"}));
}

// Finding no text is not a failure of the run. The exit status stays 0 and stderr stays empty, and
// only the JSON says success false, with empty lines and zero confidence.
TEST(OCRProcess, ImageWithoutTextIsAnUnsuccessfulResult) {
  for (const char* name : {"blank.png", "noise.png", "gradient.png"}) {
    const auto outcome = ocr(fixture(name));
    EXPECT_EQ(outcome.exitStatus, 0) << name;
    EXPECT_EQ(outcome.out,
              "{\"success\":false,\"lines\":[],\"text\":\"\",\"averageConfidence\":0}\n")
        << name;
    EXPECT_EQ(outcome.err, "") << name;
  }
}

// Every line read whole: none of its squares was taken for a picture.
TEST(OCRProcess, SmallTextInALowQualityJPEGIsNotTakenForAPicture) {
  const auto lines = readLines(ocr(fixture("small-text.jpg")));
  // Exactly four lines, each wider than half the image. A line broken by a square taken for a
  // picture would show up as extra, narrower boxes.
  ASSERT_EQ(lines.size(), 4u);
  // Quality 20 blurs digits; the words are what shows the line was read.
  EXPECT_EQ(lines[0].text.rfind("total 24 drwxr-xr-x 2 root root ", 0), 0u) << lines[0].text;
  for (const PrintedLine& line : lines)
    EXPECT_GT(line.width, 0.5) << line.text;
}

TEST(OCRProcess, TextBesideAPictureIsReadAndThePictureIsNot) {
  const auto lines = readLines(ocr(fixture("captioned.png")));
  EXPECT_EQ(textsOf(lines), (std::vector<std::string>{"Words above a picture"}));
}

TEST(OCRProcess, ReadsOnlyTheFirstPageOrFrame) {
  for (const char* name : {"pages.tif", "frames.gif"}) {
    const auto outcome = ocr(fixture(name));
    EXPECT_EQ(textsOf(readLines(outcome)), std::vector<std::string>{"FIRST PAGE"}) << name;
  }
}

TEST(OCRProcess, OrientationTagIsNotApplied) {
  const auto stored = readLines(ocr(fixture("plain.jpg")));
  const auto tagged = readLines(ocr(fixture("turned.jpg")));
  // turned.jpg is plain.jpg with an EXIF orientation block spliced in after the start marker.
  // Boxes that match exactly mean the pixels were read as stored.
  ASSERT_EQ(textsOf(tagged), std::vector<std::string>{"FIRST PAGE"});
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(tagged[0].x, stored[0].x);
  EXPECT_EQ(tagged[0].y, stored[0].y);
  EXPECT_EQ(tagged[0].width, stored[0].width);
}

TEST(OCRProcess, RelativePathsStartAtTheWorkingDirectory) {
  ProcessOptions options;
  options.workingDirectory = OCRFixtures::get().directory();
  // "first.png" exists only in the fixture folder, which here is the child's working directory and
  // not the test's own.
  EXPECT_EQ(textsOf(readLines(ocr("first.png", options))), std::vector<std::string>{"FIRST PAGE"});
}

TEST(OCRProcess, LanguageDataLocationIgnoresTheEnvironment) {
  ProcessOptions options;
  // A data prefix that points nowhere must not matter. The run still reads the page, so the
  // language data is located without this variable.
  options.environment = {"TESSDATA_PREFIX=/nonexistent/tessdata"};
  EXPECT_EQ(textsOf(readLines(ocr(fixture("first.png"), options))),
            std::vector<std::string>{"FIRST PAGE"});
}

void expectInvalidImage(const std::string& path) {
  const auto outcome = ocr(path);
  // A read that blocks would show up as a time-out, not as an error object. This check is what
  // gives the special-file test its meaning.
  EXPECT_FALSE(outcome.timedOut) << path;
  EXPECT_EQ(outcome.exitStatus, 1) << path;
  EXPECT_EQ(outcome.out, "") << path;
  EXPECT_EQ(outcome.err, invalidImage) << path;
}

TEST(OCRProcess, FilesThatAreNotImagesAreInvalidImage) {
  expectInvalidImage(fixture("missing.png"));
  expectInvalidImage(fixture("notes.txt"));
  expectInvalidImage(fixture("truncated.png"));
  expectInvalidImage(fixture("empty.png"));
  expectInvalidImage("");
}

TEST(OCRProcess, SpecialFilesAreInvalidImageWithoutBlocking) {
  const std::string fifo = fixture("pipe.png");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The FIFO has no writer, so a plain blocking open for reading would wait forever. /dev/zero
  // never ends, and /dev/null and the folder give no image bytes.
  expectInvalidImage(fifo);
  expectInvalidImage(OCRFixtures::get().directory());
  expectInvalidImage("/dev/zero");
  expectInvalidImage("/dev/null");
}

TEST(OCRProcess, UnreadableFileIsInvalidImage) {
  // Root ignores permission bits, so a mode of 0 would not stop the read.
  if (geteuid() == 0)
    GTEST_SKIP() << "root reads every file";
  const std::string locked = OCRFixtures::get().write("locked.png", "");
  // The copy puts real image bytes in the locked file. Only the permission change, and not the
  // content, can then make it invalid.
  std::filesystem::copy_file(fixture("first.png"), locked,
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  expectInvalidImage(locked);
}

TEST(OCRProcess, ImagesBeyondThePixelLimitAreRefused) {
  // Both files are all white, 2 rows high. 32767 columns is accepted with exit 0 even though it
  // holds no text, and one column more is refused as an invalid image.
  const auto widest = ocr(fixture("widest.pgm"));
  EXPECT_EQ(widest.exitStatus, 0) << widest.err;
  EXPECT_EQ(widest.err, "");
  expectInvalidImage(fixture("too-wide.pgm"));
}

// What the dynamic loader reported about one run: the tool keeps descriptor 2 for its own
// error object, so the loader writes to files instead.
std::string loaderReport(const std::vector<std::string>& arguments) {
  const TemporaryFolder folder("loader-report");
  ProcessOptions options;
  // glibc's loader appends the process id to the LD_DEBUG_OUTPUT prefix. So the report is every
  // file in the folder, read back below.
  options.environment = {"DISPLAY", "WAYLAND_DISPLAY", "LD_DEBUG=libs",
                         "LD_DEBUG_OUTPUT=" + (folder.path() / "ld").string()};
  // The run's own outcome is ignored. Only what the loader wrote is examined.
  runTool(arguments, options);
  std::ostringstream report;
  for (const auto& file : std::filesystem::directory_iterator(folder.path()))
    report << std::ifstream(file.path()).rdbuf();
  return report.str();
}

TEST(OCRProcess, WindowCommandsDoNotLoadTheRecogniser) {
  const std::string list = loaderReport({"list"});
  // The loader logs "calling fini" at exit. Its presence proves the report was captured, so the
  // absence checks below cannot pass just because the report is empty.
  EXPECT_NE(list.find("calling fini"), std::string::npos) << "the probe printed nothing";
  for (const char* library : {ORVANE_OCR_MODULE_NAME, "libtesseract", "libonnxruntime", "liblept"})
    EXPECT_EQ(list.find(library), std::string::npos) << library;
  // The same probe does see the module and its libraries when `ocr` loads them.
  EXPECT_NE(loaderReport({"ocr", fixture("first.png")}).find(ORVANE_OCR_MODULE_NAME),
            std::string::npos);
}

}  // namespace
}  // namespace orvane
