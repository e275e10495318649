#include "platform/onnx/ink_box.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace orvane {

namespace {

constexpr double detectorBoxInEms = 1.8;
constexpr double ruleShare = 0.9;
// Of the ink's height: the widest run of empty rows bridged, and the recogniser's margins.
constexpr double bridgedGap = 0.12;
// Of the most inked row: a row inked at least this much is part of a line's body, not a dot, an
// accent or the tail of a letter. Terminal fonts leave as little as two empty rows between lines.
constexpr double bodyShare = 0.5;
constexpr double horizontalMargin = 0.3;

}  // namespace

std::vector<PixelRect> inkLinesWithin(const GreyImage& image, const PixelRect& box) {
  if (box.width() <= 0 || box.height() <= 0)
    return {box};
  const InkThreshold ink = inkThresholdOf(image, box);
  // A column inked nearly down the box is a window's or a panel's edge beside the text, which
  // would join the lines above and below to this one.
  std::vector<bool> edgeColumn(static_cast<std::size_t>(box.width()), false);
  for (int x = box.left; x < box.right; ++x) {
    int inkedPixels = 0;
    for (int y = box.top; y < box.bottom; ++y)
      inkedPixels += ink.inked(image.at(x, y)) ? 1 : 0;
    edgeColumn[static_cast<std::size_t>(x - box.left)] = inkedPixels > ruleShare * box.height();
  }
  const auto inked = [&](int x, int y) {
    return !edgeColumn[static_cast<std::size_t>(x - box.left)] && ink.inked(image.at(x, y));
  };
  std::vector<int> rowInk(static_cast<std::size_t>(box.height()), 0);
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      rowInk[static_cast<std::size_t>(y - box.top)] += inked(x, y) ? 1 : 0;
  // A row inked nearly across the box is a rule, a frame's edge or another panel, not text.
  for (int& inkedPixels : rowInk)
    if (inkedPixels > ruleShare * box.width())
      inkedPixels = 0;
  // The detector pads its box by about half a line on either side, so the line's own body lies
  // in the box's middle half; the edges may hold the body of the line above or below. Of rows
  // inked alike, the one nearest the middle.
  const int middle = box.height() / 2;
  const auto mostInked = [&](int from, int to) {
    return std::max_element(rowInk.begin() + from, rowInk.begin() + to,
                            [&](const int& a, const int& b) {
                              const auto distance = [&](const int& row) {
                                return std::abs(&row - &rowInk[static_cast<std::size_t>(middle)]);
                              };
                              return a < b || (a == b && distance(a) > distance(b));
                            });
  };
  auto most = mostInked(box.height() / 4, std::max(box.height() / 4 + 1, 3 * box.height() / 4));
  if (*most == 0)
    most = mostInked(0, box.height());
  if (*most == 0)
    return {box};
  const int centre = static_cast<int>(most - rowInk.begin());
  const int bridge = std::max(1, static_cast<int>(std::lround(bridgedGap * box.height() / 1.5)));
  const auto inside = [&](int at) { return at >= 0 && at < box.height(); };
  const auto inkAt = [&](int at) { return rowInk[static_cast<std::size_t>(at)]; };
  // Ink past a gap belongs to another line when it holds a row inked like a line's body, or runs
  // on to the box's edge: the detector pads a line's own box beyond its dots and accents.
  const auto anotherLineFrom = [&](int at, int step) {
    for (; inside(at) && inkAt(at) > 0; at += step)
      if (inkAt(at) >= bodyShare * *most)
        return true;
    return !inside(at);
  };
  const auto extend = [&](int from, int step) {
    int last = from;
    for (int at = from + step, empty = 0; inside(at) && empty <= bridge; at += step) {
      if (inkAt(at) == 0) {
        ++empty;
        continue;
      }
      if (empty > 0 && anotherLineFrom(at, step))
        break;
      last = at;
      empty = 0;
    }
    return last;
  };
  const int top = box.top + extend(centre, -1);
  const int bottom = box.top + extend(centre, 1) + 1;
  std::vector<bool> inkedColumn(static_cast<std::size_t>(box.width()), false);
  for (int y = top; y < bottom; ++y)
    if (rowInk[static_cast<std::size_t>(y - box.top)] > 0)
      for (int x = box.left; x < box.right; ++x)
        if (inked(x, y))
          inkedColumn[static_cast<std::size_t>(x - box.left)] = true;
  // A line of small letters only (no capitals, ascenders or descenders) has ink about half an em
  // high; the detector's padded box is nearer two.
  const double em = std::max<double>(bottom - top, box.height() / detectorBoxInEms);
  const int widestGap = static_cast<int>(lineGapInEms * em);
  std::vector<PixelRect> lines;
  int gap = 0;
  for (int x = 0; x < box.width(); ++x) {
    if (!inkedColumn[static_cast<std::size_t>(x)]) {
      ++gap;
      continue;
    }
    if (lines.empty() || gap > widestGap)
      lines.push_back({box.left + x, top, box.left + x + 1, bottom});
    lines.back().right = box.left + x + 1;
    gap = 0;
  }
  return lines;
}

namespace {

bool piecesOfOneLine(const PixelRect& a, const PixelRect& b) {
  const int smaller = std::min(a.height(), b.height());
  const int shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  const int gap = std::max(a.left, b.left) - std::min(a.right, b.right);
  return 2 * shared >= smaller && gap <= lineGapInEms * smaller / detectorBoxInEms;
}

}  // namespace

std::vector<PixelRect> joinedRowPieces(std::vector<PixelRect> boxes) {
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < boxes.size() && !joined; ++i) {
      for (std::size_t j = i + 1; j < boxes.size() && !joined; ++j) {
        if (!piecesOfOneLine(boxes[i], boxes[j]))
          continue;
        boxes[i] = {std::min(boxes[i].left, boxes[j].left), std::min(boxes[i].top, boxes[j].top),
                    std::max(boxes[i].right, boxes[j].right),
                    std::max(boxes[i].bottom, boxes[j].bottom)};
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
      }
    }
  }
  return boxes;
}

void alignRows(std::vector<PixelRect>& lines) {
  const std::vector<PixelRect> found = lines;
  for (PixelRect& line : lines) {
    for (const PixelRect& other : found) {
      const int shared = std::min(line.bottom, other.bottom) - std::max(line.top, other.top);
      if (2 * shared < std::min(line.height(), other.height()))
        continue;
      line.top = std::min(line.top, other.top);
      line.bottom = std::max(line.bottom, other.bottom);
    }
  }
}

PixelRect recognizerCrop(const PixelRect& inkBox, int imageWidth, int imageHeight) {
  const int vertical = static_cast<int>(std::lround(recognizerCropMargin * inkBox.height()));
  const int horizontal = static_cast<int>(std::lround(horizontalMargin * inkBox.height()));
  return {std::max(0, inkBox.left - horizontal), std::max(0, inkBox.top - vertical),
          std::min(imageWidth, inkBox.right + horizontal),
          std::min(imageHeight, inkBox.bottom + vertical)};
}

}  // namespace orvane
