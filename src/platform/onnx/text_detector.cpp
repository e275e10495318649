/*
 * Runs the text detector over horizontal bands of the image, so each run's input stays bounded,
 * and gathers line regions in image coordinates. Each band is normalised into a three-channel
 * tensor padded to multiples of 32, run, checked for shape and turned into regions. A region
 * clipped at a band's inner cut is dropped, since the overlapping neighbour band holds it whole. A
 * region mostly covered by one already found is skipped. Bands step down by bandHeight minus
 * detectorBandOverlap until one reaches the image's bottom.
 */
#include "platform/onnx/text_detector.h"

#include <algorithm>
#include <array>

#include "base/tool_error.h"

namespace orvane {

namespace {

constexpr int sizeStep = 32;
// The detector was trained on images normalised with these means and deviations per channel.
constexpr std::array<float, 3> channelMeans = {0.485f, 0.456f, 0.406f};
constexpr std::array<float, 3> channelDeviations = {0.229f, 0.224f, 0.225f};

int roundedUp(int length) {
  // Rounds up to a multiple of 32, never below 32: 100 gives 128, and 0 gives 32.
  return std::max(sizeStep, (length + sizeStep - 1) / sizeStep * sizeStep);
}

// Rows top to bottom of image as the detector's input, the last column and row repeated out to
// a multiple of 32.
FloatTensor detectorInput(const GreyImage& image, int top, int bottom) {
  const int width = roundedUp(image.width);
  const int height = roundedUp(bottom - top);
  const std::size_t plane = static_cast<std::size_t>(width) * height;
  FloatTensor input{{1, 3, height, width}, std::vector<float>(plane * 3)};
  for (int y = 0; y < height; ++y) {
    // Padding rows and columns repeat the band's last row and the image's last column.
    const int sourceY = std::min(top + y, bottom - 1);
    for (int x = 0; x < width; ++x) {
      // Each channel is normalised with its own mean and deviation: a white pixel gives
      // (1-0.485)/0.229, about 2.25, in channel 0.
      const float value = image.at(std::min(x, image.width - 1), sourceY) / 255.0f;
      const std::size_t at = static_cast<std::size_t>(y) * width + x;
      for (std::size_t channel = 0; channel < 3; ++channel)
        input.values[channel * plane + at] =
            (value - channelMeans[channel]) / channelDeviations[channel];
    }
  }
  return input;
}

TextProbabilityMap probabilityMap(FloatTensor output, int expectedWidth, int expectedHeight) {
  // The map must have one image and one channel at the input's own height and width.
  if (output.shape.size() != 4 || output.shape[0] != 1 || output.shape[1] != 1 ||
      output.shape[2] != expectedHeight || output.shape[3] != expectedWidth)
    throw PlatformError("the text detector answered a map of an unexpected shape");
  return {expectedWidth, expectedHeight, std::move(output.values)};
}

// A region that touches a band's cut edge is found whole in the neighbouring band.
bool cutByBand(const PixelRect& region, int top, int bottom, int imageHeight) {
  // Coordinates are band-relative: a region at row 0 of a band that starts below the top, or one
  // reaching the band's bottom above the image's end, touches a cut.
  return (top > 0 && region.top <= 0) || (bottom < imageHeight && region.bottom >= bottom - top);
}

double overlapShare(const PixelRect& a, const PixelRect& b) {
  // The intersection's area is divided by the smaller box's: a 10x10 box inside a 100x10 box gives
  // 1.0.
  const int width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const int height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  if (width <= 0 || height <= 0)
    return 0;
  const double smaller = std::min(static_cast<double>(a.width()) * a.height(),
                                  static_cast<double>(b.width()) * b.height());
  return width * static_cast<double>(height) / smaller;
}

void addUnlessFound(std::vector<PixelRect>& lines, const PixelRect& line) {
  for (const PixelRect& found : lines)
    if (overlapShare(found, line) > 0.8)
      return;
  lines.push_back(line);
}

// The text lines of image at its stored size, band by band.
std::vector<PixelRect> detectInBands(const OnnxModel& detector, const GreyImage& image) {
  // The band holds about detectorBandPixels at the padded width, floored to a multiple of 32; the
  // floor of twice the overlap keeps each step down at least one overlap, so the loop always
  // advances.
  const int bandHeight =
      std::max(2 * detectorBandOverlap,
               static_cast<int>(detectorBandPixels / roundedUp(image.width)) / sizeStep * sizeStep);
  std::vector<PixelRect> lines;
  for (int top = 0;; top += bandHeight - detectorBandOverlap) {
    const int bottom = std::min(image.height, top + bandHeight);
    const FloatTensor input = detectorInput(image, top, bottom);
    const TextProbabilityMap map = probabilityMap(
        detector.run(input), static_cast<int>(input.shape[3]), static_cast<int>(input.shape[2]));
    for (PixelRect region : textRegionsOf(map)) {
      // The input is padded, so regions are clipped to the image's width and the band's real
      // height.
      region.right = std::min(region.right, image.width);
      region.bottom = std::min(region.bottom, bottom - top);
      if (region.width() <= 0 || region.height() <= 0 ||
          cutByBand(region, top, bottom, image.height))
        continue;
      // The region is shifted from band rows into image rows.
      region.top += top;
      region.bottom += top;
      addUnlessFound(lines, region);
    }
    // The band that reaches the image's bottom is the last one.
    if (bottom >= image.height)
      break;
  }
  return lines;
}

}  // namespace

std::vector<PixelRect> detectTextLines(const OnnxModel& detector, const GreyImage& image) {
  return detectInBands(detector, image);
}

}  // namespace orvane
