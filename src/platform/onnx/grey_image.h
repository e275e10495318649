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

// The part of image inside rect (which must lie within it), scaled to height rows and width
// columns by bilinear interpolation between pixel centres.
GreyImage scaledPart(const GreyImage& image, const PixelRect& rect, int width, int height);

}  // namespace orvane
