#pragma once

#include "platform/recognition/grey_pixels.h"
#include "platform/recognition/tile_survey.h"
#include "platform/tesseract/leptonica_image.h"

namespace orvane {

// An 8-bit grey Pix's pixels as a plain grey image.
GreyImage greyImageOf(Pix* grey);

// surveyTiles of an 8-bit grey Pix.
TileSurvey surveyTiles(Pix* grey);

// Paints the picture squares of grey white, so that nothing is read there. False if Leptonica
// fails.
bool whitenPictures(Pix* grey, const TileSurvey& survey);

}  // namespace orvane
