#pragma once

#include <cstdint>
#include <vector>

#include "platform/onnx/text_regions.h"

namespace orvane {

// An 8-bit grey image, row by row without padding.
struct GreyImage {
  int width;
  int height;
  std::vector<std::uint8_t> pixels;

  std::uint8_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// Which pixels of a part of an image are ink: those that differ from the part's commonest shade
// (its background) by at least a good share of the largest difference there, so that dark, light
// and faint text alike are found.
struct InkThreshold {
  int background;
  int difference;

  bool inked(std::uint8_t value) const {
    return (value > background ? value - background : background - value) >= difference;
  }
};
InkThreshold inkThresholdOf(const GreyImage& image, const PixelRect& rect);

// The part of image inside rect (which must lie within it), scaled to height rows and width
// columns by bilinear interpolation between pixel centres.
GreyImage scaledPart(const GreyImage& image, const PixelRect& rect, int width, int height);

}  // namespace orvane
