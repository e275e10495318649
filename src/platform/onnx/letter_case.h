#pragma once

#include <vector>

#include "platform/onnx/ctc_decoding.h"
#include "platform/onnx/word_spaces.h"

namespace orvane {

// Some letters differ between cases only in size (c, o, s, u, v, w, x, z), and in small text the
// recogniser often takes the case of the letters around them: "OCR" among lower-case words reads
// "ocR". Such a letter is set in the case its ink's height says, against the line's other
// letters (characters read from a line image whose ink is ink, each output step covering
// pixelsPerStep columns): lower case when about as high as the letters of the x-height (a, e, m,
// n, r), upper case when about as high as capitals, digits and ascenders, where the recogniser
// found the other case at all likely. Letters whose ink runs into another character's, and lines
// without both kinds of reference, are left as read.
std::vector<ReadCharacter> checkedCase(std::vector<ReadCharacter> characters, const LineInk& ink,
                                       double pixelsPerStep);

}  // namespace orvane
