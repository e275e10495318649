// The learned recogniser's own rules around its models: regions from the detector's map, the
// characters of the recogniser's steps, word spaces put back, lines cut at wide gaps.
#include <gtest/gtest.h>

#include "platform/onnx/ctc_decoding.h"
#include "platform/onnx/detection_scale.h"
#include "platform/onnx/dot_marks.h"
#include "platform/onnx/ink_box.h"
#include "platform/onnx/latin_brackets.h"
#include "platform/onnx/letter_case.h"
#include "platform/onnx/text_regions.h"
#include "platform/onnx/word_spaces.h"

namespace orvane {
namespace {

bool operator==(const PixelRect& a, const PixelRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void fill(TextProbabilityMap& map, const PixelRect& rect, float value) {
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      map.values[static_cast<std::size_t>(y * map.width + x)] = value;
}

TEST(TextRegions, ConfidentCoresAreGrownBackAndKeptInsideTheMap) {
  TextProbabilityMap map{100, 30, std::vector<float>(3000, 0.0f)};
  fill(map, {10, 10, 50, 14}, 0.9f);  // a line's core: grown by 40*4*1.5/88, about 3
  fill(map, {60, 2, 99, 4}, 0.9f);    // two rows thin: noise
  fill(map, {60, 20, 90, 26}, 0.4f);  // above the pixel threshold, below the region's
  fill(map, {0, 25, 20, 30}, 0.9f);   // at the corner: grown, then cut at the map's edge
  const std::vector<PixelRect> regions = textRegionsOf(map);
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_TRUE((regions[0] == PixelRect{7, 7, 53, 17}));
  EXPECT_TRUE((regions[1] == PixelRect{0, 22, 23, 30}));
}

// Classes: blank, a, b, 中, 文, space. Each row is one step's probabilities.
std::vector<float> steps(const std::vector<std::vector<float>>& rows) {
  std::vector<float> flat;
  for (const auto& row : rows)
    flat.insert(flat.end(), row.begin(), row.end());
  return flat;
}

TEST(LineText, RepeatsMergeAndWordSpacesComeBackAcrossWideGapsButNotBetweenChineseCharacters) {
  const std::vector<std::string> classes = recognizerClasses({"a", "b", "中", "文"});
  ASSERT_EQ(classes.back(), " ");
  // a a blank b | blank (a space somewhat likely) | a, then 中 文 after blanks without one.
  const std::vector<float> probabilities = steps({{0.1f, 0.9f, 0, 0, 0, 0},
                                                  {0.1f, 0.9f, 0, 0, 0, 0},
                                                  {0.9f, 0, 0, 0, 0, 0.1f},
                                                  {0.1f, 0, 0.9f, 0, 0, 0},
                                                  {0.8f, 0, 0, 0, 0, 0.2f},
                                                  {0.1f, 0.9f, 0, 0, 0, 0},
                                                  {0.9f, 0, 0, 0, 0, 0},
                                                  {0.1f, 0, 0, 0.9f, 0, 0},
                                                  {0.9f, 0, 0, 0, 0, 0},
                                                  {0.1f, 0, 0, 0, 0.9f, 0}});
  const std::vector<ReadCharacter> read = decodeGreedy(probabilities.data(), 10, classes);
  ASSERT_EQ(read.size(), 5u);
  EXPECT_EQ(read[0].text + read[1].text + read[2].text, "aba");
  EXPECT_EQ(read[1].step, 3);

  // Ten pixels a step; marks 16 high, gaps of 2 inside letters and 12 everywhere after b.
  const LineInk wideGaps{
      {{4, 6}, {8, 10}, {16, 18}, {22, 24}, {26, 28}, {40, 52}, {60, 72}, {80, 92}}, 16, 100, {}};
  EXPECT_EQ(lineText(read, wideGaps, 10).text, "ab a 中文");
  const LineInk narrowGaps{
      {{4, 6}, {8, 10}, {16, 18}, {22, 24}, {26, 28}, {44, 46}, {64, 66}, {84, 86}}, 16, 100, {}};
  EXPECT_EQ(lineText(read, narrowGaps, 10).text, "aba中文");
  // A full-width colon carries its own space.
  std::vector<ReadCharacter> colon = read;
  colon[3].text = "：";
  EXPECT_EQ(lineText(colon, wideGaps, 10).text, "ab a：文");
}

GreyImage page(int width, int height, const std::vector<PixelRect>& marks) {
  GreyImage image{width, height,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 230)};
  for (const PixelRect& mark : marks)
    for (int y = mark.top; y < mark.bottom; ++y)
      for (int x = mark.left; x < mark.right; ++x)
        image.pixels[static_cast<std::size_t>(y * width + x)] = 40;
  return image;
}

TEST(InkLines, TheLineOwnInkIsCutAtGapsWiderThanAboutAnEmAndRowsShareTheirExtent) {
  // Letters 10 high from row 20, spaced by 4, and by 40 before a second column; the bottom of
  // the line above reaches into the detector's box.
  std::vector<PixelRect> marks = {{10, 0, 40, 3}};
  for (int x = 10; x < 60; x += 10)
    marks.push_back({x, 20, x + 6, 30});
  marks.push_back({96, 22, 110, 28});
  const GreyImage image = page(200, 50, marks);
  std::vector<PixelRect> lines = inkLinesWithin(image, {0, 0, 200, 36});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE((lines[0] == PixelRect{10, 20, 56, 30}));
  EXPECT_TRUE((lines[1] == PixelRect{96, 20, 110, 30}));

  // The detector's pieces of one row join when they overlap or lie a space apart, not across a
  // column's gap nor with the next row.
  const std::vector<PixelRect> pieces = joinedRowPieces(
      {{0, 0, 50, 18}, {44, 1, 90, 18}, {96, 0, 120, 18}, {160, 0, 200, 18}, {0, 14, 50, 32}});
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_TRUE((pieces[0] == PixelRect{0, 0, 120, 18}));

  std::vector<PixelRect> row = {{10, 20, 56, 30}, {86, 22, 100, 28}, {10, 40, 56, 50}};
  alignRows(row);
  EXPECT_TRUE((row[1] == PixelRect{86, 20, 100, 30}));
  EXPECT_TRUE((row[2] == PixelRect{10, 40, 56, 50}));
}

TEST(InkLines, TerminalLinesTwoRowsApartStaySeparateWhileADotOverALetterJoinsIt) {
  // Lines 10 high at a pitch of 12, as a bitmap terminal font draws them: the detector's box
  // around the middle one takes in the edges of the others.
  std::vector<PixelRect> marks;
  for (int top : {4, 16, 28})
    for (int x = 10; x < 60; x += 8)
      marks.push_back({x, top, x + 6, top + 10});
  std::vector<PixelRect> lines = inkLinesWithin(page(100, 50, marks), {0, 12, 100, 34});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE((lines[0] == PixelRect{10, 16, 64, 26}));
  // The same beside the window's edge, a column inked down the whole box.
  marks.push_back({0, 0, 2, 50});
  lines = inkLinesWithin(page(100, 50, marks), {0, 12, 100, 34});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE((lines[0] == PixelRect{10, 16, 64, 26}));

  // An i's dot two rows above its line.
  marks = {{10, 16, 13, 18}};
  for (int x = 10; x < 60; x += 8)
    marks.push_back({x, 20, x + 6, 30});
  lines = inkLinesWithin(page(100, 50, marks), {0, 8, 100, 40});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE((lines[0] == PixelRect{10, 16, 64, 30}));
}

std::string joined(const std::vector<ReadCharacter>& characters) {
  std::string text;
  for (const ReadCharacter& character : characters)
    text += character.text;
  return text;
}

TEST(ReadCharacters,
     DotsReadAsOtherMarksAreCheckedAgainstTheirInkAndParenthesesAroundLatinAreAscii) {
  // Ten pixels a step. Letters from row 10 (capitals) or 20 (x-height) down to the baseline at 40;
  // then a colon's two dots, a single dot, a wide plus, a dot on the baseline and a comma's tail.
  const LineInk ink{{},
                    30,
                    150,
                    {{0, 8, 10, 40},
                     {10, 18, 20, 40},
                     {20, 28, 20, 40},
                     {32, 35, 20, 40},
                     {42, 45, 36, 40},
                     {47, 64, 22, 36},
                     {72, 75, 36, 40},
                     {82, 85, 36, 46},
                     {90, 98, 20, 40}}};
  const auto read = [](const std::vector<std::string>& texts) {
    std::vector<ReadCharacter> characters;
    for (std::size_t i = 0; i < texts.size(); ++i)
      characters.push_back({texts[i], static_cast<int>(i), 0.9f, 0});
    return characters;
  };
  // Steps 3 to 8 fall on the marks after the letters.
  EXPECT_EQ(joined(checkedDots(read({"A", "b", "c", "+", "+", "+", "x", ",", ","}), ink, 10)),
            "Abc:.+x.,");

  EXPECT_EQ(joined(latinBrackets(read({"明", "（", "W", "a", "）", "设", "（", "高", "）"}))),
            "明(Wa)设（高）");
}

TEST(ReadCharacters, LettersThatDifferOnlyInSizeTakeTheCaseTheirInkShowsWhenTheRecogniserAllowsIt) {
  // Ten pixels a step, a letter's ink under each step down to the baseline at 40: capitals from
  // row 10, the x-height from row 25. "o" and "c" stand as high as capitals, "S" as low as an
  // "n"; the last "o" stands high too, but the recogniser gave its capital next to nothing.
  const std::vector<std::string> texts = {"T", "h", "e", "m", "o", "c", "R", "n", "S", "o"};
  const std::vector<int> tops = {10, 10, 25, 25, 10, 10, 10, 25, 25, 10};
  const std::vector<float> otherCase = {0, 0, 0, 0, 0.1f, 0.1f, 0, 0, 0.1f, 0.001f};
  LineInk ink{{}, 30, 100, {}};
  std::vector<ReadCharacter> read;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int left = 10 * static_cast<int>(i);
    ink.marks.push_back({left, left + 8, tops[i], 40});
    read.push_back({texts[i], static_cast<int>(i), 0.9f, 0, otherCase[i]});
  }
  EXPECT_EQ(joined(checkedCase(read, ink, 10)), "ThemOCRnso");
  // Without letters of both heights to go by, the line is left as read.
  read.erase(read.begin() + 2, read.begin() + 4);
  read.erase(read.begin() + 5);
  EXPECT_EQ(joined(checkedCase(read, ink, 10)), "ThocRSo");
}

TEST(DetectionScale, OnlyTextOfThickStrokesInSquaresOfTextIsLookedForAtHalfSize) {
  // Stems one pixel wide in the left square, three wide in the right one.
  std::vector<PixelRect> thin;
  std::vector<PixelRect> thick;
  for (int x = 2; x < 30; x += 4)
    thin.push_back({x, 4, x + 1, 28});
  for (int x = 34; x < 62; x += 6)
    thick.push_back({x, 4, x + 3, 28});
  std::vector<PixelRect> both = thin;
  both.insert(both.end(), thick.begin(), thick.end());
  const TileSurvey allText{2, 1, {TileKind::text, TileKind::text}};
  EXPECT_FALSE(detectableAtHalfSize(page(64, 32, thin), allText));
  EXPECT_TRUE(detectableAtHalfSize(page(64, 32, thick), allText));
  // Each stem has two edges; each of the 7 thin ones rises and falls within a pixel.
  EXPECT_NEAR(thinStrokeShare(page(64, 32, both), allText), 7.0 / 24.0, 1e-9);
  // Stems outside the squares that hold text (a picture's) do not count.
  EXPECT_TRUE(
      detectableAtHalfSize(page(64, 32, both), {2, 1, {TileKind::picture, TileKind::text}}));
  // No edges at all: not known to be large.
  EXPECT_FALSE(detectableAtHalfSize(page(64, 32, {}), allText));
}

TEST(DetectionScale, LinesThatRanTogetherAtHalfSizeAreNotKept) {
  EXPECT_TRUE(linesKeptApart({{0, 0, 90, 20}, {0, 30, 60, 50}, {0, 60, 40, 90}}));
  EXPECT_FALSE(linesKeptApart({{0, 0, 90, 20}, {0, 30, 60, 50}, {0, 60, 90, 110}}));
  EXPECT_TRUE(linesKeptApart({}));
}

}  // namespace
}  // namespace orvane
