#pragma once

#include <vector>

#include "platform/onnx/onnx_model.h"
#include "platform/onnx/text_regions.h"
#include "platform/recognition/grey_pixels.h"
#include "platform/recognition/tile_survey.h"

namespace orvane {

// Small text (9 to 14 pixels, the usual size on a screen at scale 1) draws most of its stems one
// pixel wide; at scale 2, and in large text anywhere, a stem is two pixels or more. This is the
// share of glyph edges, in the squares that hold text, that rise and fall again within a pixel.
double thinStrokeShare(const GreyImage& grey, const TileSurvey& survey);

// Whether the detector may look at the image at half its size without losing text: its text is
// large.
bool detectableAtHalfSize(const GreyImage& grey, const TileSurvey& survey);

// Lines set close together (a terminal's, whose ink rows are a few pixels apart) run into one box
// at half size, twice as tall as the others or more; then the half-size boxes are not kept.
bool linesKeptApart(const std::vector<PixelRect>& lines);

// The boxes of the text lines in grey, pieces of a row joined. The detector's cost grows with the
// pixels it sees, so large text (a screen at scale 2) is found at half size.
std::vector<PixelRect> textLineBoxes(const OnnxModel& detector, const GreyImage& grey,
                                     const TileSurvey& survey);

}  // namespace orvane
