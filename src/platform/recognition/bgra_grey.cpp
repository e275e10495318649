#include "platform/recognition/bgra_grey.h"

#include <array>
#include <cstddef>

namespace orvane {

namespace {

// Every channel value over white at every alpha, with Leptonica's arithmetic: the fraction in
// single precision, the blend in double, truncated. An opaque pixel keeps its value.
using BlendTable = std::array<std::array<std::uint8_t, 256>, 256>;

BlendTable overWhite() {
  BlendTable table{};
  for (int alpha = 0; alpha < 256; ++alpha) {
    const float fraction = static_cast<float>(alpha) / 255.f;
    for (int value = 0; value < 256; ++value)
      table[alpha][value] =
          static_cast<std::uint8_t>((1.0 - fraction) * 255 + fraction * static_cast<float>(value));
  }
  return table;
}

// Leptonica's luminance weights, in single precision as it computes them.
std::uint8_t luminance(int red, int green, int blue) {
  const auto value =
      static_cast<int>(0.3f * static_cast<float>(red) + 0.5f * static_cast<float>(green) +
                       0.2f * static_cast<float>(blue) + 0.5f);
  return static_cast<std::uint8_t>(value > 255 ? 255 : value);
}

}  // namespace

GreyImage greyOfBgra(int width, int height, const std::uint8_t* bgra) {
  static const BlendTable blend = overWhite();
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  GreyImage grey{width, height, std::vector<std::uint8_t>(count)};
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* pixel = bgra + i * 4;
    const auto& over = blend[pixel[3]];
    grey.pixels[i] = luminance(over[pixel[2]], over[pixel[1]], over[pixel[0]]);
  }
  return grey;
}

}  // namespace orvane
