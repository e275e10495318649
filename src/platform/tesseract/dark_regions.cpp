#include "platform/tesseract/dark_regions.h"

#include <allheaders.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace orvane {

namespace {

// Half the side of the neighbourhood that decides: several text lines high, so that a line of
// text sits well inside the region it belongs to.
constexpr l_int32 neighbourhoodRadius = 24;
constexpr l_int32 neighbourhoodSide = 2 * neighbourhoodRadius + 1;
constexpr l_int32 midGrey = 128;
// Below this spread of grey a neighbourhood holds no text to tell its polarity by.
constexpr l_int32 smallestInkContrast = 32;
// Means this far from mid-grey tell the polarity by themselves: the text of a dark panel cannot
// lift its mean this far, nor that of a light one lower it.
constexpr l_int32 clearlyLightOrDark = 32;
// A panel: a solid area of one shade at least this wide and tall, which is background, not a
// glyph. Large glyphs cover well under this share of their box.
constexpr l_int32 smallestPanelSide = neighbourhoodSide;
constexpr double smallestPanelCover = 0.6;

enum class Polarity { lightText, darkText, unknown };

// Text covers a small share of its neighbourhood, so the neighbourhood's mean lies near its
// background: near the lightest grey for dark text, near the darkest for light text. Neither end
// is near where there is no text, a gradient or a picture.
Polarity polarityAround(l_int32 mean, l_int32 lightest, l_int32 darkest) {
  const l_int32 spread = lightest - darkest;
  if (spread < smallestInkContrast)
    return Polarity::unknown;
  if (3 * (mean - darkest) < spread)
    return Polarity::lightText;
  if (3 * (lightest - mean) < spread)
    return Polarity::darkText;
  return Polarity::unknown;
}

// A mean far from mid-grey tells by itself. Near it, the text tells white text on a mid-tone
// button or row (GNOME's accent blue, a grey) from dark text on it.
bool inverted(l_int32 mean, Polarity polarity) {
  if (std::abs(mean - midGrey) > clearlyLightOrDark || polarity == Polarity::unknown)
    return mean < midGrey;
  return polarity == Polarity::lightText;
}

struct DarkMask {
  PixPointer invert;     // 1 where the text is light, or without text where the mean is dark
  PixPointer inked;      // 1 where the text tells its polarity
  PixPointer lightText;  // 1 where it tells light text
};

l_uint32* row(Pix* pix, l_int32 y) {
  return pixGetData(pix) + static_cast<std::ptrdiff_t>(y) * pixGetWpl(pix);
}

DarkMask darkMask(Pix* grey) {
  const PixPointer mean(pixBlockconv(grey, neighbourhoodRadius, neighbourhoodRadius));
  const PixPointer lightest(pixDilateGray(grey, neighbourhoodSide, neighbourhoodSide));
  const PixPointer darkest(pixErodeGray(grey, neighbourhoodSide, neighbourhoodSide));
  const l_int32 width = pixGetWidth(grey);
  const l_int32 height = pixGetHeight(grey);
  if (!mean || !lightest || !darkest)
    return {};
  DarkMask mask{PixPointer(pixCreate(width, height, 1)), PixPointer(pixCreate(width, height, 1)),
                PixPointer(pixCreate(width, height, 1))};
  if (!mask.invert || !mask.inked || !mask.lightText)
    return {};
  for (l_int32 y = 0; y < height; ++y) {
    const l_uint32* means = row(mean.get(), y);
    const l_uint32* lights = row(lightest.get(), y);
    const l_uint32* darks = row(darkest.get(), y);
    l_uint32* invert = row(mask.invert.get(), y);
    l_uint32* inked = row(mask.inked.get(), y);
    l_uint32* lightText = row(mask.lightText.get(), y);
    for (l_int32 x = 0; x < width; ++x) {
      const l_int32 around = GET_DATA_BYTE(means, x);
      const Polarity polarity =
          polarityAround(around, GET_DATA_BYTE(lights, x), GET_DATA_BYTE(darks, x));
      if (polarity != Polarity::unknown)
        SET_DATA_BIT(inked, x);
      if (polarity == Polarity::lightText)
        SET_DATA_BIT(lightText, x);
      if (inverted(around, polarity))
        SET_DATA_BIT(invert, x);
    }
  }
  return mask;
}

struct Panel {
  PixPointer area;  // the panel with the holes its text makes filled in
  l_int32 x, y, width, height;
  bool dark;
};

bool isPanel(Pix* component, l_int32 width, l_int32 height) {
  l_int32 pixels = 0;
  return width >= smallestPanelSide && height >= smallestPanelSide &&
         pixCountPixels(component, &pixels, nullptr) == 0 &&
         pixels >= smallestPanelCover * width * height;
}

// The panel with the holes that text makes in it filled in. Holes large both ways (pictures, other
// windows) are not its own, and are left to decide for themselves.
PixPointer withTextHoles(Pix* panel) {
  const PixPointer holes(pixHolesByFilling(panel, 8));
  if (!holes)
    return nullptr;
  PixPointer textHoles(pixSelectBySize(holes.get(), smallestPanelSide, smallestPanelSide, 8,
                                       L_SELECT_IF_EITHER, L_SELECT_IF_LT, nullptr));
  if (!textHoles || pixOr(textHoles.get(), textHoles.get(), panel) == nullptr)
    return nullptr;
  return textHoles;
}

// The pixels of mask under the panel's area.
l_int32 pixelsUnder(const Panel& panel, Pix* mask) {
  const PixPointer under(pixCreate(panel.width, panel.height, 1));
  l_int32 count = 0;
  if (!under ||
      pixRasterop(under.get(), 0, 0, panel.width, panel.height, PIX_SRC, mask, panel.x, panel.y) !=
          0 ||
      pixAnd(under.get(), under.get(), panel.area.get()) == nullptr ||
      pixCountPixels(under.get(), &count, nullptr) != 0)
    return 0;
  return count;
}

// A panel is dark when most of its text is light; without text, when its shade is.
bool holdsLightText(const Panel& panel, const DarkMask& mask, bool darkShade) {
  const l_int32 inked = pixelsUnder(panel, mask.inked.get());
  if (inked == 0)
    return darkShade;
  return 2 * pixelsUnder(panel, mask.lightText.get()) > inked;
}

// Adds the panels among the connected components of a binary image of one shade to panels.
bool addPanels(Pix* shade, bool darkShade, const DarkMask& mask, std::vector<Panel>& panels) {
  Pixa* rawComponents = nullptr;
  const BoxaPointer boxes(pixConnComp(shade, &rawComponents, 4));
  const PixaPointer components(rawComponents);
  if (!boxes || !components)
    return false;
  for (l_int32 i = 0; i < boxaGetCount(boxes.get()); ++i) {
    Panel panel{nullptr, 0, 0, 0, 0, false};
    boxaGetBoxGeometry(boxes.get(), i, &panel.x, &panel.y, &panel.width, &panel.height);
    const PixPointer component(pixaGetPix(components.get(), i, L_CLONE));
    if (!component || !isPanel(component.get(), panel.width, panel.height))
      continue;
    panel.area = withTextHoles(component.get());
    if (!panel.area)
      return false;
    panel.dark = holdsLightText(panel, mask, darkShade);
    panels.push_back(std::move(panel));
  }
  return true;
}

// Where a dark and a light area meet, the neighbourhood mean is wrong by up to its radius, most
// at corners, where it inverts the first letters of text that runs close to a window's edge.
// Solid panels therefore decide for themselves and for everything they enclose, by what most of
// their area holds: a panel of dark text is kept, one of light text inverted, the innermost panel
// deciding last.
bool snapToPanels(Pix* grey, const DarkMask& mask) {
  const PixPointer dark(pixThresholdToBinary(grey, midGrey));
  const PixPointer light(dark ? pixInvert(nullptr, dark.get()) : nullptr);
  std::vector<Panel> panels;
  if (!light || !addPanels(dark.get(), true, mask, panels) ||
      !addPanels(light.get(), false, mask, panels))
    return false;
  std::stable_sort(panels.begin(), panels.end(), [](const Panel& a, const Panel& b) {
    return static_cast<l_int64>(a.width) * a.height > static_cast<l_int64>(b.width) * b.height;
  });
  for (const Panel& panel : panels) {
    const l_int32 operation = panel.dark ? (PIX_SRC | PIX_DST) : (PIX_NOT(PIX_SRC) & PIX_DST);
    pixRasterop(mask.invert.get(), panel.x, panel.y, panel.width, panel.height, operation,
                panel.area.get(), 0, 0);
  }
  return true;
}

}  // namespace

bool hasDarkRegions(Pix* grey) {
  const DarkMask mask = darkMask(grey);
  l_int32 empty = 1;
  return mask.invert && pixZero(mask.invert.get(), &empty) == 0 && empty == 0;
}

PixPointer invertDarkRegions(Pix* grey) {
  const DarkMask mask = darkMask(grey);
  if (!mask.invert || !snapToPanels(grey, mask))
    return nullptr;
  PixPointer result(pixCopy(nullptr, grey));
  const PixPointer inverted(pixInvert(nullptr, grey));
  if (!result || !inverted ||
      pixCombineMasked(result.get(), inverted.get(), mask.invert.get()) != 0)
    return nullptr;
  return result;
}

}  // namespace orvane
