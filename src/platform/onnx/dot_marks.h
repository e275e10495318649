#pragma once

#include <vector>

#include "platform/onnx/ctc_decoding.h"
#include "platform/onnx/word_spaces.h"

namespace orvane {

// The recogniser, trained on print, takes a bitmap font's one-pixel dots, scaled up, for other
// marks: a colon for "+", a full stop for ",". Such a reading is checked against the ink under
// it (characters read from a line image whose ink is ink, each output step covering pixelsPerStep
// columns): a "+" no wider than a dot is a colon when its ink reaches above the line's middle and
// a full stop when it does not; a "," that does not reach below the line's baseline (where most
// marks end) is a full stop.
std::vector<ReadCharacter> checkedDots(std::vector<ReadCharacter> characters, const LineInk& ink,
                                       double pixelsPerStep);

}  // namespace orvane
