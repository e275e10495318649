/*
 * Provides the two pixel operations that line finding rests on: an ink threshold taken from a
 * rectangle's histogram, and bilinear resampling of a rectangle. samplePlaces computes, once per
 * axis, a source index and fraction for each target index, and scaledPart blends these for every
 * pixel.
 */
#include "platform/onnx/grey_image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace orvane {

namespace {

// With background 240 and darkest pixel 40, the contrast is 200, so ink is any pixel 80 or more
// from 240.
constexpr double inkShareOfContrast = 0.4;

// Where each target sample falls in the source: the lower source index and the weight of the
// next one.
struct SamplePlace {
  int lower;
  float weight;
};

std::vector<SamplePlace> samplePlaces(int start, int sourceLength, int targetLength) {
  std::vector<SamplePlace> places(static_cast<std::size_t>(targetLength));
  const double step = static_cast<double>(sourceLength) / targetLength;
  for (int i = 0; i < targetLength; ++i) {
    // Centre-aligned mapping: halving 4 source pixels to 2 gives step 2 and places 0.5 and 2.5,
    // that is lower 0 and lower 2, each with weight 0.5. The clamp keeps places inside the source
    // when enlarging.
    const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, sourceLength - 1.0);
    const int lower = std::min(static_cast<int>(at), sourceLength - 1);
    places[static_cast<std::size_t>(i)] = {start + lower, static_cast<float>(at - lower)};
  }
  return places;
}

}  // namespace

InkThreshold inkThresholdOf(const GreyImage& image, const PixelRect& rect) {
  std::array<int, 256> counts{};
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      ++counts[image.at(x, y)];
  // max_element returns the first maximum, so a tie between shades goes to the darker one.
  const int background =
      static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  int contrast = 0;
  for (int value = 0; value < 256; ++value)
    if (counts[static_cast<std::size_t>(value)] > 0)
      contrast = std::max(contrast, std::abs(value - background));
  // The difference is at least 1, so a rectangle of a single shade has no ink.
  return {background, std::max(1, static_cast<int>(contrast * inkShareOfContrast))};
}

GreyImage scaledPart(const GreyImage& image, const PixelRect& rect, int width, int height) {
  const std::vector<SamplePlace> columns = samplePlaces(rect.left, rect.width(), width);
  const std::vector<SamplePlace> rows = samplePlaces(rect.top, rect.height(), height);
  GreyImage scaled{width, height,
                   std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
  const int lastX = rect.right - 1;
  const int lastY = rect.bottom - 1;
  for (int y = 0; y < height; ++y) {
    const SamplePlace row = rows[static_cast<std::size_t>(y)];
    // Clamped to the rectangle's last row, so the bottom samples never read below rect.
    const int nextY = std::min(row.lower + 1, lastY);
    for (int x = 0; x < width; ++x) {
      const SamplePlace column = columns[static_cast<std::size_t>(x)];
      const int nextX = std::min(column.lower + 1, lastX);
      const float top = image.at(column.lower, row.lower) * (1 - column.weight) +
                        image.at(nextX, row.lower) * column.weight;
      const float bottom = image.at(column.lower, nextY) * (1 - column.weight) +
                           image.at(nextX, nextY) * column.weight;
      const float value = top * (1 - row.weight) + bottom * row.weight;
      scaled.pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint8_t>(std::lround(value));
    }
  }
  return scaled;
}

}  // namespace orvane
