#include "platform/onnx/detection_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/onnx/grey_image.h"
#include "platform/onnx/ink_box.h"
#include "platform/onnx/text_detector.h"

namespace orvane {

namespace {

// Measured on screens of 9 to 20 px text: at scale 1, 0.19 or more of their edges belong to
// one-pixel stems (0.2 or more where the text is 14 px or smaller), but for xterm's bold 10x20
// font (0.04), whose lines linesKeptApart catches, and a desktop whose terminal font is 20 px high
// (0.12 to 0.14, whose lines at half size took in the cursor below them); at scale 2, 0.17 or
// less, and 0.1 or less for three in four of them.
constexpr double mostThinStrokesOfLargeText = 0.1;
// Line boxes of one page differ in height by less than this, headings and icons included.
constexpr double tallestLineToMedian = 1.6;
// A line box found at half size and lower than this (text of about 15 px or less, such as a
// window's title drawn at scale 1) is placed loosely; its text is looked for again at full size.
constexpr int leastHeightFoundAtHalfSize = 30;
// When that much of the image is to be looked at again, all of it is looked at full size.
constexpr double mostToLookAtAgain = 0.5;

bool opposite(int a, int b) {
  return (a > 0) != (b > 0);
}

bool textTile(const TileSurvey& survey, int x, int y) {
  const int column = std::min(x / tileSide, survey.columns - 1);
  const int row = std::min(y / tileSide, survey.rows - 1);
  return survey.kinds[static_cast<std::size_t>(row) * survey.columns + column] == TileKind::text;
}

GreyImage halved(const GreyImage& grey) {
  return scaledPart(grey, {0, 0, grey.width, grey.height}, (grey.width + 1) / 2,
                    (grey.height + 1) / 2);
}

std::vector<PixelRect> scaledBack(std::vector<PixelRect> boxes, const GreyImage& small,
                                  const GreyImage& grey) {
  const double across = static_cast<double>(grey.width) / small.width;
  const double down = static_cast<double>(grey.height) / small.height;
  for (PixelRect& box : boxes)
    box = {static_cast<int>(box.left * across), static_cast<int>(box.top * down),
           std::min(grey.width, static_cast<int>(std::ceil(box.right * across))),
           std::min(grey.height, static_cast<int>(std::ceil(box.bottom * down)))};
  return boxes;
}

bool overlaps(const PixelRect& a, const PixelRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

PixelRect tileRect(const TileSurvey& survey, int column, int row, int width, int height) {
  return {column * tileSide, row * tileSide,
          column + 1 == survey.columns ? width : (column + 1) * tileSide,
          row + 1 == survey.rows ? height : (row + 1) * tileSide};
}

PixelRect grown(const PixelRect& area, int width, int height) {
  return {std::max(0, area.left - tileSide), std::max(0, area.top - tileSide),
          std::min(width, area.right + tileSide), std::min(height, area.bottom + tileSide)};
}

// Runs of squares along a row that hold text but none of lines, a square apart at most, each
// grown by a square all round.
std::vector<PixelRect> missedTextAreas(const TileSurvey& survey,
                                       const std::vector<PixelRect>& lines, int width, int height) {
  std::vector<PixelRect> areas;
  for (int row = 0; row < survey.rows; ++row) {
    std::optional<PixelRect> run;
    int lastMissed = -2;
    for (int column = 0; column < survey.columns; ++column) {
      if (survey.kinds[static_cast<std::size_t>(row) * survey.columns + column] != TileKind::text)
        continue;
      const PixelRect tile = tileRect(survey, column, row, width, height);
      if (std::any_of(lines.begin(), lines.end(),
                      [&](const PixelRect& line) { return overlaps(line, tile); }))
        continue;
      if (run && column - lastMissed <= 2) {
        run->right = tile.right;
      } else {
        if (run)
          areas.push_back(*run);
        run = tile;
      }
      lastMissed = column;
    }
    if (run)
      areas.push_back(*run);
  }
  for (PixelRect& area : areas)
    area = grown(area, width, height);
  return areas;
}

std::vector<PixelRect> mergedAreas(std::vector<PixelRect> areas) {
  for (bool merging = true; merging;) {
    merging = false;
    for (std::size_t i = 0; i < areas.size() && !merging; ++i)
      for (std::size_t j = i + 1; j < areas.size() && !merging; ++j)
        if (overlaps(areas[i], areas[j])) {
          areas[i] = {std::min(areas[i].left, areas[j].left), std::min(areas[i].top, areas[j].top),
                      std::max(areas[i].right, areas[j].right),
                      std::max(areas[i].bottom, areas[j].bottom)};
          areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
          merging = true;
        }
  }
  return areas;
}

double shareOfImage(const std::vector<PixelRect>& areas, int width, int height) {
  double pixels = 0;
  for (const PixelRect& area : areas)
    pixels += static_cast<double>(area.width()) * area.height();
  return pixels / (static_cast<double>(width) * height);
}

std::vector<PixelRect> linesWithin(const OnnxModel& detector, const GreyImage& grey,
                                   const PixelRect& area) {
  std::vector<PixelRect> lines =
      detectTextLines(detector, scaledPart(grey, area, area.width(), area.height()));
  for (PixelRect& line : lines)
    line = {line.left + area.left, line.top + area.top, line.right + area.left,
            line.bottom + area.top};
  return lines;
}

// The lines found at half size, and small text beside them (a window's title drawn at scale 1
// above a page at scale 2) looked for again at full size where squares hold text but no line
// found; nothing when close lines ran together or much of the page must be looked at again.
std::optional<std::vector<PixelRect>> halfSizeLines(const OnnxModel& detector,
                                                    const GreyImage& grey,
                                                    const TileSurvey& survey) {
  const GreyImage small = halved(grey);
  std::vector<PixelRect> found = scaledBack(detectTextLines(detector, small), small, grey);
  if (!linesKeptApart(joinedRowPieces(found)))
    return std::nullopt;
  std::vector<PixelRect> lines;
  std::vector<PixelRect> areas = missedTextAreas(survey, found, grey.width, grey.height);
  for (const PixelRect& line : found)
    if (line.height() >= leastHeightFoundAtHalfSize)
      lines.push_back(line);
    else
      areas.push_back(grown(line, grey.width, grey.height));
  areas = mergedAreas(areas);
  if (shareOfImage(areas, grey.width, grey.height) > mostToLookAtAgain)
    return std::nullopt;
  for (const PixelRect& area : areas)
    for (const PixelRect& line : linesWithin(detector, grey, area))
      if (std::none_of(lines.begin(), lines.end(),
                       [&](const PixelRect& kept) { return overlaps(kept, line); }))
        lines.push_back(line);
  return joinedRowPieces(lines);
}

}  // namespace

double thinStrokeShare(const GreyImage& grey, const TileSurvey& survey) {
  long edges = 0;
  long thin = 0;
  for (int y = 0; y < grey.height; ++y) {
    const std::uint8_t* line = &grey.pixels[static_cast<std::size_t>(y) * grey.width];
    for (int x = 1; x + 1 < grey.width; ++x) {
      const int rise = line[x] - line[x - 1];
      if (std::abs(rise) < glyphEdgeStep || !textTile(survey, x, y))
        continue;
      ++edges;
      const int fall = line[x + 1] - line[x];
      thin += std::abs(fall) >= glyphEdgeStep && opposite(rise, fall);
    }
  }
  return edges == 0 ? 1.0 : static_cast<double>(thin) / static_cast<double>(edges);
}

bool detectableAtHalfSize(const GreyImage& grey, const TileSurvey& survey) {
  return thinStrokeShare(grey, survey) <= mostThinStrokesOfLargeText;
}

bool linesKeptApart(const std::vector<PixelRect>& lines) {
  if (lines.empty())
    return true;
  std::vector<int> heights;
  for (const PixelRect& line : lines)
    heights.push_back(line.height());
  std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
  const int median = heights[heights.size() / 2];
  return *std::max_element(heights.begin(), heights.end()) <= tallestLineToMedian * median;
}

std::vector<PixelRect> textLineBoxes(const OnnxModel& detector, const GreyImage& grey,
                                     const TileSurvey& survey) {
  if (detectableAtHalfSize(grey, survey))
    if (std::optional<std::vector<PixelRect>> lines = halfSizeLines(detector, grey, survey))
      return *lines;
  return joinedRowPieces(detectTextLines(detector, grey));
}

}  // namespace orvane
