#include "platform/tesseract/background_light.h"

#include <allheaders.h>

#include <algorithm>

namespace orvane {

namespace {

constexpr l_int32 white = 255;
// Mid-tone and light-grey backgrounds change. Near-white ones are left as they are:
// Tesseract's threshold already puts them apart from their text. Light-grey panels (a theme's
// cards and sidebars, dark panels inverted) beside white or beside each other are whitened: one
// threshold for the page falls between the panels' greys rather than between a panel and its
// text. Dark ones hold light text that was not turned dark, which Tesseract reads as it is.
constexpr l_int32 darkestMidTone = 64;
constexpr l_int32 lightestMidTone = 191;
constexpr l_int32 lightestGrey = 240;
// How much darker than a light-grey panel its own background pixels may be (noise, gradients).
constexpr l_int32 lightGreyShading = 12;

// Less contrast than this to the background is shading (a bar's gradient, its edges), not text.
constexpr l_int32 faintestInk = 36;
// Grey labels are drawn on the light half of the mid-tones (a grey theme's panels). A darker
// background here is a light bar that was inverted, whose thin white title came out as grey
// ink, and the bar's shading beside it with it.
constexpr l_int32 darkestGreyLabelPanel = 128;

// The grey around a pixel: the lightest within a glyph's square (around), the darkest there, and
// the lightest within a square three glyphs wide (panel), which dense small text cannot fill.
struct Surroundings {
  l_int32 around;
  l_int32 darkest;
  l_int32 panel;
  l_int32 lightestPanel;  // of the whole page, once whitened
};

bool shaded(const Surroundings& grey) {
  if (grey.around < darkestMidTone)
    return false;
  if (grey.around <= lightestMidTone)
    return true;
  // Within dense small text a glyph's square may hold no background: only a panel that is grey
  // across several glyphs is a light-grey one. A page of one light grey is left to Tesseract.
  return grey.around <= lightestGrey && grey.panel <= lightestGrey &&
         grey.lightestPanel - grey.panel > lightGreyShading;
}

// The lightest panel grey of the page, sampled, with mid-tones counted as the white they turn.
l_int32 lightestPanel(Pix* panel) {
  constexpr l_int32 step = 4;
  l_int32 lightest = 0;
  for (l_int32 y = 0; y < pixGetHeight(panel); y += step) {
    const l_uint32* row = pixGetData(panel) + static_cast<std::ptrdiff_t>(y) * pixGetWpl(panel);
    for (l_int32 x = 0; x < pixGetWidth(panel); x += step) {
      const l_int32 value = GET_DATA_BYTE(row, x);
      const bool midTone = value >= darkestMidTone && value <= lightestMidTone;
      lightest = std::max(lightest, midTone ? white : value);
    }
  }
  return lightest;
}

// On a light grey only the background itself turns white and text keeps its grey, edges
// included: Tesseract's reading of small text shifts with every change of it. On a mid-tone,
// pixels closer to their background than to black are background: title text often has a light
// halo that makes the background seem lighter than it is near the glyphs. Grey text of a disabled
// label or placeholder lies closer to its panel than to black, so near such ink the line between
// background and text lies halfway to that ink instead. Text there is lightened with its
// background, to keep its contrast to it.
l_int32 lightened(l_int32 value, const Surroundings& grey) {
  if (!shaded(grey))
    return value;
  if (grey.around > lightestMidTone)
    return value + lightGreyShading >= grey.around ? white : value;
  const bool greyLabel =
      grey.around >= darkestGreyLabelPanel && grey.around - grey.darkest >= faintestInk;
  const l_int32 ink = greyLabel ? grey.darkest : 0;
  if (2 * value >= grey.around + ink)
    return white;
  return value * white / grey.around;
}

}  // namespace

PixPointer whitenBackgrounds(Pix* grey, int glyphHeight) {
  // Odd, as the grey closing needs, and no narrower than a glyph.
  const l_int32 side = glyphHeight | 1;
  const PixPointer background(pixCloseGray(grey, side, side));
  const PixPointer ink(pixErodeGray(grey, side, side));
  const l_int32 wide = (3 * glyphHeight) | 1;
  const PixPointer panel(pixCloseGray(grey, wide, wide));
  PixPointer result(background && ink && panel ? pixCreateTemplate(grey) : nullptr);
  if (!result)
    return nullptr;
  const l_int32 width = pixGetWidth(grey);
  const l_int32 height = pixGetHeight(grey);
  const l_int32 wordsPerLine = pixGetWpl(grey);
  const l_int32 pageLightest = lightestPanel(panel.get());
  for (l_int32 y = 0; y < height; ++y) {
    const l_uint32* in = pixGetData(grey) + static_cast<std::ptrdiff_t>(y) * wordsPerLine;
    const l_uint32* light =
        pixGetData(background.get()) + static_cast<std::ptrdiff_t>(y) * pixGetWpl(background.get());
    const l_uint32* dark =
        pixGetData(ink.get()) + static_cast<std::ptrdiff_t>(y) * pixGetWpl(ink.get());
    const l_uint32* wider =
        pixGetData(panel.get()) + static_cast<std::ptrdiff_t>(y) * pixGetWpl(panel.get());
    l_uint32* out =
        pixGetData(result.get()) + static_cast<std::ptrdiff_t>(y) * pixGetWpl(result.get());
    for (l_int32 x = 0; x < width; ++x) {
      const l_int32 value = GET_DATA_BYTE(in, x);
      const l_int32 around = GET_DATA_BYTE(light, x);
      const Surroundings surroundings{around, static_cast<l_int32>(GET_DATA_BYTE(dark, x)),
                                      static_cast<l_int32>(GET_DATA_BYTE(wider, x)), pageLightest};
      SET_DATA_BYTE(out, x, lightened(value, surroundings));
    }
  }
  return result;
}

}  // namespace orvane
