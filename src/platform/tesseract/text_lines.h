#pragma once

#include <string>
#include <vector>

#include "ocr/text_recognition.h"

namespace tesseract {
class TessBaseAPI;
}

namespace orvane {

// A box in pixels as Tesseract gives it: left and top inclusive, right and bottom exclusive, y
// growing downwards.
struct PixelBox {
  int left;
  int top;
  int right;
  int bottom;
};

// The box as a fraction of an imageWidth x imageHeight image, origin at the lower-left corner.
NormalizedBox normalizedBox(const PixelBox& box, int imageWidth, int imageHeight);

// One word of a line as Tesseract read it: its text, its confidence from 0 to 1, its box, and
// whether a space parts it from the word before (Chinese words follow one another without one).
struct LineWord {
  std::string text;
  float confidence;
  PixelBox box;
  bool spaceBefore;
};

// A line that a reader sees: the words of one Tesseract line, left to right, that no wider gap
// than about an em keeps apart.
struct ReadLine {
  std::string text;  // the words, with one space where Tesseract saw any
  float confidence;  // the words' mean
  PixelBox box;      // around the words across, the row's top and bottom down
};

// Tesseract's line over a whole page row runs from one column, cell or button into the next,
// padded with spaces. The words of such a line (row: its box), in order, cut where the gap from
// one word to the next is wider than about an em (one and a half times the row's height). Each
// line keeps the row's
// top and bottom, so that the lines of a row stay one row in reading order whatever their
// letters reach above or below.
std::vector<ReadLine> linesOfWords(const std::vector<LineWord>& words, const PixelBox& row);

// The text lines of a finished recognition, in Tesseract's order, each cut by linesOfWords: its
// text, its confidence from 0 to 1, and its box normalised to the image.
std::vector<TextObservation> readTextLines(tesseract::TessBaseAPI& api, int imageWidth,
                                           int imageHeight);

}  // namespace orvane
