/*
 * Finds the text lines in a detector probability map. The map is scanned row by row, and each
 * unvisited 4-connected group of pixels above textPixelThreshold is flood-filled into a Region.
 * Groups thinner than three pixels, or whose mean probability is below textRegionThreshold, are
 * dropped. Each kept box is grown back by regionGrowth. The visited mask is shared between the
 * scan and regionFrom, so each pixel joins at most one region. The pending stack is reused across
 * calls.
 */
#include "platform/onnx/text_regions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace orvane {

namespace {

// Holds a component's bounding box, probability sum and pixel count, which the caller needs to
// judge its size and mean.
struct Region {
  PixelRect box;
  double probabilitySum;
  std::size_t pixels;
};

// The 4-connected region of text pixels around start, marking each as visited.
Region regionFrom(const TextProbabilityMap& map, std::vector<std::uint8_t>& visited,
                  std::size_t start, std::vector<std::size_t>& pending) {
  const int width = map.width;
  const int startX = static_cast<int>(start % width);
  const int startY = static_cast<int>(start / width);
  Region region{{startX, startY, startX + 1, startY + 1}, 0, 0};
  // An explicit stack instead of recursion, so a region covering the whole map cannot exhaust the
  // call stack; assign also clears what the previous region left.
  pending.assign(1, start);
  visited[start] = 1;
  while (!pending.empty()) {
    const std::size_t at = pending.back();
    pending.pop_back();
    const int x = static_cast<int>(at % width);
    const int y = static_cast<int>(at / width);
    region.box = {std::min(region.box.left, x), std::min(region.box.top, y),
                  std::max(region.box.right, x + 1), std::max(region.box.bottom, y + 1)};
    region.probabilitySum += map.values[at];
    ++region.pixels;
    const auto visit = [&](int nx, int ny) {
      if (nx < 0 || ny < 0 || nx >= width || ny >= map.height)
        return;
      const std::size_t next = static_cast<std::size_t>(ny) * width + nx;
      if (visited[next] || map.values[next] <= textPixelThreshold)
        return;
      // Marking on push rather than pop keeps a pixel from being pushed twice by two of its
      // neighbours.
      visited[next] = 1;
      pending.push_back(next);
    };
    visit(x - 1, y);
    visit(x + 1, y);
    visit(x, y - 1);
    visit(x, y + 1);
  }
  return region;
}

// The core grown back to the line: by area times the growth over the perimeter on each side.
PixelRect grown(const PixelRect& core, int width, int height) {
  const double w = core.width();
  const double h = core.height();
  // Example: a 100x10 core gives by = round(100 * 10 * 1.5 / (2 * 110)) = round(6.82) = 7, so each
  // side moves out by 7 pixels.
  const int by = static_cast<int>(std::lround(w * h * regionGrowth / (2 * (w + h))));
  // Clamped to the map, so a core at the edge grows only inwards.
  return {std::max(0, core.left - by), std::max(0, core.top - by), std::min(width, core.right + by),
          std::min(height, core.bottom + by)};
}

}  // namespace

std::vector<PixelRect> textRegionsOf(const TextProbabilityMap& map) {
  std::vector<PixelRect> regions;
  if (map.width <= 0 || map.height <= 0)
    return regions;
  std::vector<std::uint8_t> visited(map.values.size(), 0);
  std::vector<std::size_t> pending;
  for (std::size_t at = 0; at < map.values.size(); ++at) {
    if (visited[at] || map.values[at] <= textPixelThreshold)
      continue;
    const Region region = regionFrom(map, visited, at, pending);
    // A region only one or two pixels high or wide, such as a thin stroke of noise, is skipped
    // here.
    if (std::min(region.box.width(), region.box.height()) < 3)
      continue;
    // pixels is at least 1 because regionFrom always counts its start pixel, so this never divides
    // by zero.
    if (region.probabilitySum / static_cast<double>(region.pixels) < textRegionThreshold)
      continue;
    regions.push_back(grown(region.box, map.width, map.height));
  }
  return regions;
}

}  // namespace orvane
