#pragma once

#include "platform/tesseract/leptonica_image.h"

namespace orvane {

// Makes the mid-tone, light-grey and dark backgrounds of an 8-bit grey image of dark text on light
// white, each pixel compared with the lightest value around it within a square as wide as a glyph
// (and, on mid-tones, divided by it). Text on a mid-tone bar or a grey panel keeps its contrast
// to it instead of sharing one threshold with the page, which would put the bar and its text on
// the same side. Dark areas wider than the square in both directions turn white with their
// background; glyph strokes are far narrower. nullptr if memory runs out.
PixPointer whitenBackgrounds(Pix* grey, int glyphHeight);

}  // namespace orvane
