/*
 * Bridges Leptonica Pix images to the tile survey: greyImageOf copies an 8-bit Pix into a packed
 * byte array, which surveyTiles classifies, and whitenPictures then paints each square the survey
 * marked as picture white in the Pix itself. The survey and the Pix must be of the same image,
 * with squares of tileSide pixels.
 */
#include "platform/tesseract/text_tiles.h"

#include <allheaders.h>

#include <cstddef>

namespace orvane {

GreyImage greyImageOf(Pix* grey) {
  const int width = pixGetWidth(grey);
  const int height = pixGetHeight(grey);
  GreyImage image{width, height,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
  const l_uint32* data = pixGetData(grey);
  const int wordsPerLine = pixGetWpl(grey);
  for (int y = 0; y < height; ++y) {
    // Pix rows are padded to whole 32-bit words, so each row starts wordsPerLine words after the
    // previous one, not width bytes.
    const l_uint32* line = data + static_cast<std::ptrdiff_t>(y) * wordsPerLine;
    for (int x = 0; x < width; ++x)
      image.pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint8_t>(GET_DATA_BYTE(line, x));
  }
  return image;
}

TileSurvey surveyTiles(Pix* grey) {
  return surveyTiles(greyImageOf(grey));
}

bool whitenPictures(Pix* grey, const TileSurvey& survey) {
  for (int row = 0; row < survey.rows; ++row) {
    for (int column = 0; column < survey.columns; ++column) {
      if (survey.kinds[static_cast<std::size_t>(row) * survey.columns + column] !=
          TileKind::picture)
        continue;
      // Setting every bit of an 8-bit pixel makes it white; the last squares reach to the edge.
      const int right = column + 1 == survey.columns ? pixGetWidth(grey) : (column + 1) * tileSide;
      const int bottom = row + 1 == survey.rows ? pixGetHeight(grey) : (row + 1) * tileSide;
      if (pixRasterop(grey, column * tileSide, row * tileSide, right - column * tileSide,
                      bottom - row * tileSide, PIX_SET, nullptr, 0, 0) != 0)
        return false;
    }
  }
  return true;
}

}  // namespace orvane
