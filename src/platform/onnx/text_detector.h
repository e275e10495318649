#pragma once

#include <vector>

#include "platform/onnx/grey_image.h"
#include "platform/onnx/onnx_model.h"
#include "platform/onnx/text_regions.h"

namespace orvane {

// The detector sees the image in bands of at most about this many pixels, so that a long
// scrolling capture costs memory in proportion to its width, not its length; a 1920x1080 screen
// is one band. Bands overlap by more than the tallest line they are meant to find whole.
inline constexpr long detectorBandPixels = 2200L * 1088L;
inline constexpr int detectorBandOverlap = 192;

// The boxes of the text lines in image, in its pixels, found by detector (a text detector that
// takes a 1x3xHxW image, H and W multiples of 32, and answers a 1x1xHxW probability map).
std::vector<PixelRect> detectTextLines(const OnnxModel& detector, const GreyImage& image);

}  // namespace orvane
