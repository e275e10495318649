#include "platform/onnx/dot_marks.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace orvane {

namespace {

// A dot is narrower than this share of the line's height (about an em), even a bitmap font's dot
// of two pixels scaled up and blurred; a "+" is half an em wide.
constexpr double widestDotShareOfHeight = 0.4;
// A comma's tail reaches at least this share of the line's height below the baseline.
constexpr double commaTailShareOfHeight = 0.08;

struct LineRows {
  int top;
  int bottom;
  int baseline;
};

std::optional<LineRows> lineRows(const LineInk& ink) {
  LineRows rows{std::numeric_limits<int>::max(), 0, 0};
  std::vector<int> bottoms;
  for (const InkMark& mark : ink.marks) {
    if (mark.bottom <= mark.top)
      continue;
    rows.top = std::min(rows.top, mark.top);
    rows.bottom = std::max(rows.bottom, mark.bottom);
    bottoms.push_back(mark.bottom);
  }
  if (bottoms.empty())
    return std::nullopt;
  std::nth_element(bottoms.begin(), bottoms.begin() + bottoms.size() / 2, bottoms.end());
  rows.baseline = bottoms[bottoms.size() / 2];
  return rows;
}

}  // namespace

std::vector<ReadCharacter> checkedDots(std::vector<ReadCharacter> characters, const LineInk& ink,
                                       double pixelsPerStep) {
  const std::optional<LineRows> rows = lineRows(ink);
  if (!rows)
    return characters;
  for (ReadCharacter& character : characters) {
    if (character.text != "+" && character.text != ",")
      continue;
    const InkMark* mark = markNear(ink, (character.step + 0.5) * pixelsPerStep, pixelsPerStep);
    const int height = rows->bottom - rows->top;
    if (mark == nullptr || mark->bottom <= mark->top ||
        mark->end - mark->begin > widestDotShareOfHeight * height)
      continue;
    if (character.text == "+")
      character.text.assign(1, 2 * mark->top < rows->top + rows->bottom ? ':' : '.');
    else if (mark->bottom < rows->baseline + commaTailShareOfHeight * height)
      character.text.assign(1, '.');
  }
  return characters;
}

}  // namespace orvane
