#pragma once

#include <vector>

#include "platform/onnx/ctc_decoding.h"

namespace orvane {

// The recogniser, trained mostly on Chinese, reads a parenthesis after a Chinese character as a
// full-width one even around Latin text: "王明 (Wang Ming)" comes out as "王明（Wang Ming）".
// Full-width parentheses whose inside neighbour is a Latin letter or digit are read as ASCII
// ones; the word space before one is then judged like any other.
std::vector<ReadCharacter> latinBrackets(std::vector<ReadCharacter> characters);

}  // namespace orvane
