/*
 * Brings a decoded image into the 8-bit grey form that recognition uses, and prepares it for the
 * recogniser. greyForRecognition always returns an image of its own. prepareForRecognition then
 * inverts dark regions, whitens pictures, erases non-text marks, whitens backgrounds and enlarges,
 * in that order, returning nullptr as soon as any step fails. recognitionScale picks the
 * enlargement from the typical glyph height and a pixel budget.
 */
#include "platform/tesseract/image_preparation.h"

#include <allheaders.h>
#include <algorithm>
#include <cmath>

#include "platform/tesseract/background_light.h"
#include "platform/tesseract/dark_regions.h"
#include "platform/tesseract/non_text_marks.h"
#include "platform/tesseract/text_height.h"

namespace orvane {

namespace {

constexpr l_uint32 opaqueWhite = 0xffffff00;
// Below this the enlargement is not worth its cost.
constexpr double smallestUsefulScale = 1.1;

PixPointer storedAsEightBits(Pix* stored) {
  if (pixGetDepth(stored) == 32 && pixGetSpp(stored) == 4)
    return PixPointer(pixAlphaBlendUniform(stored, opaqueWhite));
  if (pixGetDepth(stored) == 16)
    return PixPointer(pixConvert16To8(stored, L_MS_BYTE));
  return PixPointer(pixClone(stored));
}

// Inversion runs only when some region is dark, so an all-light image passes through unchanged.
PixPointer darkTextOnLight(PixPointer grey) {
  if (!grey || !hasDarkRegions(grey.get()))
    return grey;
  return invertDarkRegions(grey.get());
}

}  // namespace

PixPointer greyForRecognition(Pix* stored) {
  const PixPointer base = storedAsEightBits(stored);
  if (!base)
    return nullptr;
  // A copy, not a clone: preparation changes the grey image in place, and the stored one must
  // stay as it was.
  if (pixGetDepth(base.get()) == 8 && pixGetColormap(base.get()) == nullptr)
    return PixPointer(pixCopy(nullptr, base.get()));
  return PixPointer(pixConvertTo8(base.get(), 0));
}

double recognitionScale(std::optional<int> glyphHeight, int width, int height) {
  if (!glyphHeight || *glyphHeight <= 0 || width <= 0 || height <= 0)
    return 1;
  // E.g. glyphs 9 high on an 800x600 image: wanted is min(18/9, 3) = 2 and affordable is
  // sqrt(2073600/480000), about 2.08, so the scale is 2. Glyphs 17 high give 18/17, about 1.06,
  // below 1.1, so the scale is 1.
  const double wanted = std::min(targetGlyphHeight / *glyphHeight, maximumScale);
  const double affordable = std::sqrt(scaledPixelBudget / (static_cast<double>(width) * height));
  const double scale = std::min(wanted, affordable);
  return scale < smallestUsefulScale ? 1 : scale;
}

PixPointer prepareForRecognition(PixPointer grey, const TileSurvey& tiles) {
  grey = darkTextOnLight(std::move(grey));
  if (!grey)
    return nullptr;
  if (!grey || !whitenPictures(grey.get(), tiles))
    return nullptr;
  const std::optional<InkMarks> ink = findInkMarks(grey.get());
  if (!ink)
    return nullptr;
  // Without a glyph height, non-text marks and backgrounds are left as they are, and the scale is
  // 1.
  const std::optional<int> glyphHeight = typicalGlyphHeight(*ink);
  if (glyphHeight && !eraseNonTextMarks(grey.get(), *ink, *glyphHeight))
    return nullptr;
  if (glyphHeight)
    grey = whitenBackgrounds(grey.get(), *glyphHeight);
  if (!grey)
    return nullptr;
  const double scale =
      recognitionScale(glyphHeight, pixGetWidth(grey.get()), pixGetHeight(grey.get()));
  if (scale == 1)
    return grey;
  const auto factor = static_cast<l_float32>(scale);
  return PixPointer(pixScaleGrayLI(grey.get(), factor, factor));
}

}  // namespace orvane
