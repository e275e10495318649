#pragma once

#include <string>
#include <vector>

#include "platform/onnx/grey_image.h"
#include "platform/onnx/onnx_model.h"
#include "platform/onnx/word_spaces.h"

namespace orvane {

// The recogniser reads lines scaled to this height.
inline constexpr int recognizerLineHeight = 48;

// Reads the lines of image inside boxes with recognizer (a CTC line recogniser that takes
// Nx3x48xW and answers N x W/8 x classes probabilities), a reading per box, in the boxes' order.
// Lines are read one by one on up to threads threads at once, each run on one thread of its own:
// lines are small, and a run split across threads spends much of its time waiting. Reading
// lines together in a batch costs more than it saves: each is padded to the widest.
std::vector<LineReading> readLines(const OnnxModel& recognizer,
                                   const std::vector<std::string>& classes, const GreyImage& image,
                                   const std::vector<PixelRect>& boxes, int threads);

}  // namespace orvane
