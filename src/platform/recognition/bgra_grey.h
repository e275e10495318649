#pragma once

#include <cstdint>

#include "platform/recognition/grey_pixels.h"

namespace orvane {

// A width x height image of 8-bit BGRA rows (without padding) in grey exactly as the Leptonica
// decoder's greyForRecognition makes it, so that a screen reads the same whichever library
// decoded it: transparency laid over white, each channel (1 - a) * 255 + a * value with
// a = alpha / 255, cut to an integer; then the luminance 0.3 R + 0.5 G + 0.2 B, rounded.
GreyImage greyOfBgra(int width, int height, const std::uint8_t* bgra);

}  // namespace orvane
