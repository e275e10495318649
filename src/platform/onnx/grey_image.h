#pragma once

#include <cstdint>
#include <vector>

#include "platform/onnx/text_regions.h"
#include "platform/recognition/grey_pixels.h"

namespace orvane {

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
