#pragma once

#include <vector>

namespace orvane {

// A box in pixels: left and top inclusive, right and bottom exclusive, y growing downwards.
struct PixelRect {
  int left;
  int top;
  int right;
  int bottom;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

// The text detector's answer: for each pixel, how likely it lies inside the shrunk core of a
// text line, from 0 to 1, row by row.
struct TextProbabilityMap {
  int width;
  int height;
  std::vector<float> values;
};

// The detector marks a line's core, shrunk from the line by about 0.4 of its height on every
// side; the regions above the pixel threshold whose mean probability clears the region threshold,
// grown back to the whole line. Regions thinner than three pixels are noise.
inline constexpr float textPixelThreshold = 0.3f;
inline constexpr float textRegionThreshold = 0.6f;
inline constexpr double regionGrowth = 1.5;

// The text lines the map shows, each grown back by regionGrowth and kept inside the map, in the
// order of their top-left pixel.
std::vector<PixelRect> textRegionsOf(const TextProbabilityMap& map);

}  // namespace orvane
