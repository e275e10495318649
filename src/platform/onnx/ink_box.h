#pragma once

#include <vector>

#include "platform/onnx/grey_image.h"
#include "platform/onnx/text_regions.h"

namespace orvane {

// A reader sees pieces of text on one row as one line while the gap between them is at most
// about an em (two spaces of a monospaced font, as terminals align columns); a wider gap (a
// column, a cell, the next button) starts a new line.
inline constexpr double lineGapInEms = 1.6;

// The detector's box around a line is padded by about half the line's height, may take in the
// edge of the line above or below, and may run across a wide gap into the next column. The boxes
// of the line's own ink within it: the rows around the most inked one while they hold ink (short
// gaps, as between an i and its dot, bridged; a row inked nearly across, a rule, counts as none),
// cut where the columns of those rows leave a gap wider than lineGapInEms, each piece trimmed to
// its inked columns, with ink as inkThresholdOf finds it in the box. The box itself when it holds
// no ink.
std::vector<PixelRect> inkLinesWithin(const GreyImage& image, const PixelRect& box);

// The detector may cut a line into pieces, overlapping or a space apart (terminal text, where
// two words touch a column of punctuation). Pieces on one row (sharing at least half the smaller's
// height) and at most lineGapInEms apart are joined into one box, so that no character is read
// twice and the line rule above decides where the line ends.
std::vector<PixelRect> joinedRowPieces(std::vector<PixelRect> boxes);

// Lines on one row (their ink overlapping by at least half the smaller's height) take the row's
// top and bottom, so that they stay one row in reading order whatever their letters reach above
// or below: "14:37" has neither the ascenders nor the descenders of the words beside it.
void alignRows(std::vector<PixelRect>& lines);

// The part of the image that the line recogniser reads for a line whose ink is inkBox: the ink
// with a margin that the recogniser was trained to expect, inside the image; above and below,
// the margin is recognizerCropMargin of the ink's height.
inline constexpr double recognizerCropMargin = 0.2;
PixelRect recognizerCrop(const PixelRect& inkBox, int imageWidth, int imageHeight);

}  // namespace orvane
