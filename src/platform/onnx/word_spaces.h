#pragma once

#include <string>
#include <vector>

#include "platform/onnx/ctc_decoding.h"
#include "platform/onnx/grey_image.h"

namespace orvane {

// A line recogniser's reading: its text and its confidence from 0 to 1 (the mean probability of
// the characters read; 0 when none were).
struct LineReading {
  std::string text;
  float confidence;
};

// A run of columns of a line image without ink, from begin to end (exclusive).
struct InkGap {
  int begin;
  int end;
};

// A run of inked columns of a line image, from begin to end (exclusive), and the rows its ink
// spans, from top to bottom (exclusive).
struct InkMark {
  int begin;
  int end;
  int top;
  int bottom;
};

// The ink of a line image: the gaps between its marks, left to right, the height its marks span
// (about an em for a line of mixed letters) and the width from the first mark to the last, with
// ink as inkThresholdOf finds it over the whole line; and the marks themselves, their rows counted
// only from ownTop to ownBottom, where the line's own ink lies (the lines above and below may
// reach into the image's margins).
struct LineInk {
  std::vector<InkGap> gaps;
  int height;
  int width;
  std::vector<InkMark> marks;
};
LineInk lineInkOf(const GreyImage& line, int ownTop, int ownBottom);

// The mark of ink under column x, or the nearest within reach of it; null when none is: the
// recogniser's step for a character need not fall on its ink.
const InkMark* markNear(const LineInk& ink, double x, double reach);

// The text of characters read from a line, where each output step covers pixelsPerStep columns of
// the line image whose ink is ink. The recogniser, trained mostly on Chinese, often leaves out the
// space between two Latin words, and nearly always the one between a Chinese word and a Latin
// one; a space is put back where the gap between such characters is as wide as a word space
// (about a third of an em, and well over the line's usual gap between letters). Spaces at the
// ends and repeated ones are dropped.
LineReading lineText(const std::vector<ReadCharacter>& characters, const LineInk& ink,
                     double pixelsPerStep);

}  // namespace orvane
