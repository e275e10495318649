// Windows decodes with WIC and turns the pixels grey itself; Linux decodes with Leptonica. A screen
// must read the same on both, so the grey must be Leptonica's to the last value.
#include <allheaders.h>
#include <gtest/gtest.h>

#include "platform/recognition/bgra_grey.h"
#include "platform/tesseract/image_preparation.h"
#include "platform/tesseract/text_tiles.h"

namespace orvane {
namespace {

struct Rgba {
  int red;
  int green;
  int blue;
  int alpha;
};

// Every alpha over every channel value, and opaque colours through the whole luminance range.
std::vector<Rgba> samples() {
  std::vector<Rgba> made;
  for (int alpha = 0; alpha < 256; ++alpha)
    for (int value = 0; value < 256; ++value)
      made.push_back({value, 255 - value, (value * 7) % 256, alpha});
  for (int red = 0; red < 256; red += 3)
    for (int green = 0; green < 256; green += 5)
      for (int blue = 0; blue < 256; blue += 7)
        made.push_back({red, green, blue, 255});
  return made;
}

TEST(BgraGrey, IsLeptonicasGreyForRecognitionToTheLastValue) {
  const std::vector<Rgba> colours = samples();
  const int width = 256;
  const int height = static_cast<int>((colours.size() + width - 1) / width);
  const PixPointer pix(pixCreate(width, height, 32));
  pixSetSpp(pix.get(), 4);
  // The pixels past the samples are opaque white in both.
  pixSetAllArbitrary(pix.get(), 0xffffffff);
  std::vector<std::uint8_t> bgra(static_cast<std::size_t>(width) * height * 4, 255);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const Rgba& c = colours[i];
    l_uint32 value = 0;
    composeRGBAPixel(c.red, c.green, c.blue, c.alpha, &value);
    pixSetPixel(pix.get(), static_cast<int>(i % width), static_cast<int>(i / width), value);
    const std::uint8_t channels[] = {
        static_cast<std::uint8_t>(c.blue), static_cast<std::uint8_t>(c.green),
        static_cast<std::uint8_t>(c.red), static_cast<std::uint8_t>(c.alpha)};
    std::copy(std::begin(channels), std::end(channels), bgra.begin() + i * 4);
  }

  const PixPointer leptonica = greyForRecognition(pix.get());
  ASSERT_TRUE(leptonica);
  const GreyImage expected = greyImageOf(leptonica.get());
  const GreyImage grey = greyOfBgra(width, height, bgra.data());
  ASSERT_EQ(grey.pixels.size(), expected.pixels.size());
  for (std::size_t i = 0; i < grey.pixels.size(); ++i)
    ASSERT_EQ(grey.pixels[i], expected.pixels[i]) << "pixel " << i;
}

}  // namespace
}  // namespace orvane
