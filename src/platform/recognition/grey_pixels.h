#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ocr/text_recognition.h"

namespace orvane {

// An 8-bit grey image, row by row without padding.
struct GreyImage {
  int width;
  int height;
  std::vector<std::uint8_t> pixels;

  std::uint8_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// A decoded image as the learned recogniser takes it, whichever library decoded it.
class GreyDecodedImage : public DecodedImage {
 public:
  explicit GreyDecodedImage(GreyImage grey) : grey_(std::move(grey)) {}
  const GreyImage& grey() const { return grey_; }

 private:
  GreyImage grey_;
};

}  // namespace orvane
