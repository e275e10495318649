// The Tesseract backend called directly, for what the tool's output cannot show.
#include <gtest/gtest.h>
#include <filesystem>

#include "base/tool_error.h"
#include "e2e/ocr_fixtures.h"
#include "ocr/recognize.h"
#include "platform/tesseract/chinese_punctuation.h"
#include "platform/tesseract/image_size.h"
#include "platform/tesseract/leptonica_decoder.h"
#include "platform/tesseract/tesseract_recognizer.h"
#include "platform/tesseract/text_lines.h"
#include "support/fakes.h"

namespace orvane {
namespace {

using testing::OCRFixtures;

// 32767 × 3051 = 99,972,117 pixels fits; 10000 × 10001 = 100,010,000 is over. A side of 32768
// fails even when the other side is 1, and zero or negative sides fail.
TEST(PixelLimit, SidesUpTo32767AndAreaUpTo100Megapixels) {
  EXPECT_TRUE(fitsPixelLimit({1, 1}));
  EXPECT_TRUE(fitsPixelLimit({32767, 3051}));
  EXPECT_TRUE(fitsPixelLimit({10000, 10000}));
  EXPECT_FALSE(fitsPixelLimit({10000, 10001}));
  EXPECT_FALSE(fitsPixelLimit({32768, 1}));
  EXPECT_FALSE(fitsPixelLimit({1, 32768}));
  EXPECT_FALSE(fitsPixelLimit({0, 10}));
  EXPECT_FALSE(fitsPixelLimit({10, -1}));
}

// Only the header is read. A missing size is reported, and -1 × -1 is returned, so the caller's
// size checks fail as well.
ImageSize sizeOf(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  const auto size = readImageSize(file);
  std::fclose(file);
  EXPECT_TRUE(size.has_value()) << path;
  return size.value_or(ImageSize{-1, -1});
}

// The four fixtures are one 600x150 image in different formats.
TEST(ImageHeader, SizesComeFromTheHeaderOfEveryFormat) {
  const OCRFixtures& images = OCRFixtures::get();
  for (const char* name : {"pages.tif", "frames.gif", "plain.jpg", "first.png"}) {
    const ImageSize size = sizeOf(images.path(name));
    EXPECT_EQ(size.width, 600) << name;
    EXPECT_EQ(size.height, 150) << name;
  }
  // Header fields only: the pixel data behind them is missing.
  const std::string hugeGif =
      images.write("huge.gif", std::string("GIF89a\x40\x9c\x41\x9c\0\0\0;", 14));
  // Each sizeOf call opens the file afresh.
  EXPECT_EQ(sizeOf(hugeGif).width, 40000);
  EXPECT_EQ(sizeOf(hugeGif).height, 40001);
  std::string bmp(26, '\0');
  bmp[0] = 'B', bmp[1] = 'M', bmp[14] = 40;
  bmp[18] = '\x10', bmp[19] = '\x27';                              // width 10000
  bmp[22] = '\xf0', bmp[23] = '\xd8', bmp[24] = bmp[25] = '\xff';  // height -10000: top-down
  EXPECT_EQ(sizeOf(images.write("huge.bmp", bmp)).height, 10000);
  // Although the header gives a size, decoding this file yields a null pointer.
  EXPECT_EQ(LeptonicaDecoder().decodeFirstImage(hugeGif), nullptr);
}

TEST(TextLines, BoxesAreFractionsFromTheLowerLeftCorner) {
  // In a 200x100 image, x = 10/200 = 0.05, width = 100/200 = 0.5, height = 50/100 = 0.5, and y =
  // (100 - 70)/100 = 0.3, measured up from the bottom edge.
  const NormalizedBox box = normalizedBox({10, 20, 110, 70}, 200, 100);
  EXPECT_EQ(box.x, 0.05);
  EXPECT_EQ(box.y, 0.3);
  EXPECT_EQ(box.width, 0.5);
  EXPECT_EQ(box.height, 0.5);
}

void expectBox(const PixelBox& box, const PixelBox& expected) {
  EXPECT_EQ(box.left, expected.left);
  EXPECT_EQ(box.top, expected.top);
  EXPECT_EQ(box.right, expected.right);
  EXPECT_EQ(box.bottom, expected.bottom);
}

// A chat's sidebar entry and its time on one row, as one Tesseract line: words join as Tesseract
// spaced them, no line starts with the spaces that padded the gap, and both keep the row's height.
TEST(TextLines, AGapWiderThanAboutAnEmStartsALineOfItsOwn) {
  // The row is 12 pixels high (18 to 30), so 1.5 times its height is 18 pixels.
  const PixelBox row = {10, 18, 160, 30};
  const std::vector<LineWord> words = {
      {"Tom:", 0.9f, {10, 18, 40, 28}, true},
      {"build", 0.7f, {46, 20, 80, 28}, true},
      {"了", 0.8f, {98, 18, 100, 30}, false},     // 1.5 times the row's height from "build"
      {"14:37", 0.6f, {119, 19, 160, 28}, true},  // a pixel farther
  };
  // The gap from "build" (right 80) to "了" (left 98) is 18 and keeps one line; the gap from 100 to
  // 119 is 19 and splits it. The last field of each word acts as a space before it, so "了" joins
  // "build" without a space.
  const std::vector<ReadLine> lines = linesOfWords(words, row);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Tom: build了");
  // 0.8 is both the mean and the median of 0.9, 0.7 and 0.8.
  EXPECT_FLOAT_EQ(lines[0].confidence, 0.8f);
  expectBox(lines[0].box, {10, 18, 100, 30});
  EXPECT_EQ(lines[1].text, "14:37");
  EXPECT_FLOAT_EQ(lines[1].confidence, 0.6f);
  // The word's 19 to 28 is stretched to the row's 18 to 30.
  expectBox(lines[1].box, {119, 18, 160, 30});
  EXPECT_TRUE(linesOfWords({}, row).empty());
}

TEST(ChinesePunctuation, FullWidthAfterChineseOnly) {
  EXPECT_EQ(chinesePunctuation("会议时间: 星期三 14:00"), "会议时间：星期三 14:00");
  // Spaces around a converted mark are dropped: " :  " becomes one full-width colon.
  EXPECT_EQ(chinesePunctuation("下一步 :  优化, 完成了吗?好!"), "下一步：优化，完成了吗？好！");
  EXPECT_EQ(chinesePunctuation("王明; Li Lei"), "王明；Li Lei");
  EXPECT_EQ(chinesePunctuation("（注）: 见"), "（注）：见");
  EXPECT_EQ(chinesePunctuation("𠀋: x"), "𠀋：x");  // beyond the Basic Multilingual Plane
  // Not after Chinese: English, numbers, a mark that opens the line.
  EXPECT_EQ(chinesePunctuation("Time: 14:00, ok?"), "Time: 14:00, ok?");
  EXPECT_EQ(chinesePunctuation(": 见"), ": 见");
  EXPECT_EQ(chinesePunctuation("见 1: x"), "见 1: x");
  EXPECT_EQ(chinesePunctuation("见 . x"), "见 . x");
  EXPECT_EQ(chinesePunctuation(""), "");
  // Bytes that are not UTF-8 are passed through untouched.
  EXPECT_EQ(chinesePunctuation("见\xff: x"), "见\xff: x");
}

TEST(TesseractRecognizer, MissingLanguageDataFailsEveryAttemptSayingWhatAndWhere) {
  namespace fs = std::filesystem;
  // The folder holds only the English data as a symlink, so chi_sim cannot be read.
  const fs::path partial = fs::path(OCRFixtures::get().directory()) / "tessdata-eng-only";
  fs::create_directories(partial);
  fs::create_symlink(fs::path(ORVANE_TESSDATA_DIR) / "eng.traineddata",
                     partial / "eng.traineddata");
  LeptonicaDecoder decoder;
  TesseractRecognizer recognizer(partial.string());
  testing::FakeSleeper sleeper;
  try {
    recognize(OCRFixtures::get().path("first.png"), decoder, recognizer, sleeper);
    ADD_FAILURE() << "recognize did not throw";
  } catch (const PlatformError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Tesseract language data \"chi_sim\" is missing: cannot read " + partial.string() +
                  "/chi_sim.traineddata");
  }
  // The fake sleeper records the retry pauses rather than sleeping, and the second pause is twice
  // the first.
  EXPECT_EQ(sleeper.pauses, (std::vector<double>{0.12, 0.24}));
}

TEST(TesseractRecognizer, RefusesAnImageItDidNotDecode) {
  // A FakeImage was not made by this recognizer's decoder.
  testing::FakeImage foreign("x.png");
  TesseractRecognizer recognizer(ORVANE_TESSDATA_DIR);
  EXPECT_THROW(recognizer.recognizeText(foreign), PlatformError);
}

}  // namespace
}  // namespace orvane
