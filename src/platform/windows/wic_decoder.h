#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// An image's first frame as 8-bit BGRA rows, top to bottom.
struct DecodedPixels {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> bgra;
};

// The first frame (a GIF's first frame, a TIFF's first page) of a PNG, JPEG, GIF, TIFF or BMP
// file, as Windows Imaging Component decodes it, no orientation applied; nothing when the file
// is missing, unreadable or not an image WIC knows.
std::optional<DecodedPixels> decodeWithWic(const std::string& utf8Path);

}  // namespace orvane
