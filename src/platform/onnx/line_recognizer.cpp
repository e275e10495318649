#include "platform/onnx/line_recognizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <numeric>
#include <thread>

#include "base/tool_error.h"

namespace orvane {

namespace {

// Lines of about the same width are read together, as wide as the widest of them: at most this
// many, the widest at most this much wider than the narrowest.
constexpr std::size_t batchSize = 8;
constexpr double batchWidthSpread = 1.25;
// A line longer than this many heights is read squeezed to it.
constexpr int widestLine = 160 * recognizerLineHeight;

int scaledWidth(const PixelRect& box) {
  const double width = std::ceil(recognizerLineHeight * static_cast<double>(box.width()) /
                                 std::max(1, box.height()));
  return std::clamp(static_cast<int>(width), recognizerLineHeight / 4, widestLine);
}

// Lines scaled to the recogniser's height and normalised to -1..1, left-aligned in a batch
// width wide; the rest is 0, as the recogniser was trained. The ink of each line comes with it.
struct BatchInput {
  FloatTensor tensor;
  std::vector<LineInk> inks;
};

BatchInput batchInput(const GreyImage& image, const std::vector<PixelRect>& boxes,
                      const std::vector<std::size_t>& batch, int width) {
  const std::size_t plane = static_cast<std::size_t>(recognizerLineHeight) * width;
  BatchInput input{{{static_cast<std::int64_t>(batch.size()), 3, recognizerLineHeight, width},
                    std::vector<float>(batch.size() * 3 * plane, 0.0f)},
                   {}};
  for (std::size_t slot = 0; slot < batch.size(); ++slot) {
    const PixelRect& box = boxes[batch[slot]];
    const GreyImage line = scaledPart(image, box, scaledWidth(box), recognizerLineHeight);
    input.inks.push_back(lineInkOf(line));
    float* channels = input.tensor.values.data() + slot * 3 * plane;
    for (int y = 0; y < line.height; ++y) {
      for (int x = 0; x < line.width; ++x) {
        const float value = line.at(x, y) / 127.5f - 1.0f;
        const std::size_t at = static_cast<std::size_t>(y) * width + x;
        channels[at] = channels[plane + at] = channels[2 * plane + at] = value;
      }
    }
  }
  return input;
}

}  // namespace

namespace {

// The lines in order of width, cut into batches.
std::vector<std::vector<std::size_t>> batchesOf(const std::vector<PixelRect>& boxes) {
  std::vector<std::size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return scaledWidth(boxes[a]) < scaledWidth(boxes[b]);
  });
  std::vector<std::vector<std::size_t>> batches;
  for (std::size_t start = 0, end = 0; start < order.size(); start = end) {
    const int narrowest = scaledWidth(boxes[order[start]]);
    for (end = start + 1; end < order.size() && end - start < batchSize &&
                          scaledWidth(boxes[order[end]]) <= batchWidthSpread * narrowest;
         ++end) {
    }
    batches.emplace_back(order.begin() + static_cast<std::ptrdiff_t>(start),
                         order.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return batches;
}

void readBatch(const OnnxModel& recognizer, const std::vector<std::string>& classes,
               const GreyImage& image, const std::vector<PixelRect>& boxes,
               const std::vector<std::size_t>& batch, std::vector<LineReading>& readings) {
  const int width = scaledWidth(boxes[batch.back()]);
  const BatchInput input = batchInput(image, boxes, batch, width);
  const FloatTensor output = recognizer.run(input.tensor);
  if (output.shape.size() != 3 || output.shape[0] != static_cast<std::int64_t>(batch.size()) ||
      output.shape[2] != static_cast<std::int64_t>(classes.size()) || output.shape[1] <= 0)
    throw PlatformError("the text recogniser's classes do not match its character list");
  const auto steps = static_cast<std::size_t>(output.shape[1]);
  const double pixelsPerStep = static_cast<double>(width) / static_cast<double>(steps);
  for (std::size_t slot = 0; slot < batch.size(); ++slot) {
    const std::vector<ReadCharacter> characters = decodeGreedy(
        output.values.data() + slot * steps * classes.size(), static_cast<int>(steps), classes);
    readings[batch[slot]] = lineText(characters, input.inks[slot], pixelsPerStep);
  }
}

}  // namespace

std::vector<LineReading> readLines(const OnnxModel& recognizer,
                                   const std::vector<std::string>& classes, const GreyImage& image,
                                   const std::vector<PixelRect>& boxes, int threads) {
  const std::vector<std::vector<std::size_t>> batches = batchesOf(boxes);
  std::vector<LineReading> readings(boxes.size());
  std::atomic<std::size_t> next{0};
  std::mutex failureGuard;
  std::exception_ptr failure;
  const auto work = [&] {
    for (std::size_t at = next++; at < batches.size(); at = next++) {
      try {
        readBatch(recognizer, classes, image, boxes, batches[at], readings);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failureGuard);
        failure = std::current_exception();
        next = batches.size();
      }
    }
  };
  std::vector<std::thread> helpers;
  for (int i = 1; i < std::min<int>(threads, static_cast<int>(batches.size())); ++i)
    helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers)
    helper.join();
  if (failure)
    std::rethrow_exception(failure);
  return readings;
}

}  // namespace orvane
