/*
 * Reads line boxes in parallel. Each box is scaled to the recogniser's height and turned into a
 * three-channel tensor together with its ink profile. The tensor is run, decoded greedily, then
 * checked for dots, letter case and brackets before it becomes text. readLines hands lines out
 * widest first from a shared atomic counter and stores each reading at its box's own index, so the
 * results keep the boxes' order. A failure on any thread stops the handing out, and the last
 * failure stored is rethrown once every thread has joined.
 */
#include "platform/onnx/line_recognizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <numeric>
#include <thread>

#include "base/tool_error.h"
#include "platform/onnx/dot_marks.h"
#include "platform/onnx/ink_box.h"
#include "platform/onnx/latin_brackets.h"
#include "platform/onnx/letter_case.h"

namespace orvane {

namespace {

// A line longer than this many heights is read squeezed to it.
constexpr int widestLine = 160 * recognizerLineHeight;

int scaledWidth(const PixelRect& box) {
  const double width = std::ceil(recognizerLineHeight * static_cast<double>(box.width()) /
                                 std::max(1, box.height()));
  // The box's aspect ratio is kept at height 48: a 300x20 box gives ceil(48*300/20) = 720, and a
  // 4x40 box gives 5, which is raised to 12. max(1, height) avoids dividing by zero on an empty
  // box.
  return std::clamp(static_cast<int>(width), recognizerLineHeight / 4, widestLine);
}

// The line scaled to the recogniser's height and normalised to -1..1, as the recogniser was
// trained, and its ink.
struct LineInput {
  FloatTensor tensor;
  LineInk ink;
};

LineInput lineInput(const GreyImage& image, const PixelRect& box) {
  const GreyImage line = scaledPart(image, box, scaledWidth(box), recognizerLineHeight);
  const std::size_t plane = static_cast<std::size_t>(line.height) * line.width;
  // The crop's margins, where the lines above and below may reach.
  const auto margin = static_cast<int>(
      std::lround(line.height * recognizerCropMargin / (1 + 2 * recognizerCropMargin)));
  LineInput input{{{1, 3, line.height, line.width}, std::vector<float>(3 * plane)},
                  lineInkOf(line, margin, line.height - margin)};
  float* channels = input.tensor.values.data();
  // Grey values 0..255 map to -1..1 (0 gives -1, 255 gives 1) and are copied into all three
  // channels of the colour input.
  for (std::size_t at = 0; at < plane; ++at)
    channels[at] = channels[plane + at] = channels[2 * plane + at] =
        line.pixels[at] / 127.5f - 1.0f;
  return input;
}

LineReading readLine(const OnnxModel& recognizer, const std::vector<std::string>& classes,
                     const GreyImage& image, const PixelRect& box) {
  const LineInput input = lineInput(image, box);
  std::vector<ReadCharacter> read;
  double pixelsPerStep = 0;
  recognizer.run(input.tensor, [&](const std::vector<std::int64_t>& shape, const float* values) {
    if (shape.size() != 3 || shape[0] != 1 ||
        shape[2] != static_cast<std::int64_t>(classes.size()) || shape[1] <= 0)
      throw PlatformError("the text recogniser's classes do not match its character list");
    const auto steps = static_cast<int>(shape[1]);
    pixelsPerStep = static_cast<double>(input.tensor.shape[3]) / steps;
    read = decodeGreedy(values, steps, classes);
  });
  // The nesting fixes the order: dots are checked first, then case on that result, then brackets.
  const std::vector<ReadCharacter> characters = latinBrackets(checkedCase(
      checkedDots(std::move(read), input.ink, pixelsPerStep), input.ink, pixelsPerStep));
  return lineText(characters, input.ink, pixelsPerStep);
}

// The widest lines first, so that the last ones to be read, on whichever thread is free, are
// short.
std::vector<std::size_t> widestFirst(const std::vector<PixelRect>& boxes) {
  std::vector<std::size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), 0);
  // A stable sort keeps boxes of equal scaled width in their given order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return scaledWidth(boxes[a]) > scaledWidth(boxes[b]);
  });
  return order;
}

}  // namespace

std::vector<LineReading> readLines(const OnnxModel& recognizer,
                                   const std::vector<std::string>& classes, const GreyImage& image,
                                   const std::vector<PixelRect>& boxes, int threads) {
  const std::vector<std::size_t> order = widestFirst(boxes);
  std::vector<LineReading> readings(boxes.size());
  std::atomic<std::size_t> next{0};
  std::mutex failureGuard;
  std::exception_ptr failure;
  const auto work = [&] {
    // Each atomic increment hands one index to exactly one thread, and a thread stops once the
    // counter passes the last line.
    for (std::size_t at = next++; at < order.size(); at = next++) {
      try {
        readings[order[at]] = readLine(recognizer, classes, image, boxes[order[at]]);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failureGuard);
        failure = std::current_exception();
        // Moving the counter to the end makes every thread stop after its current line; a later
        // failure replaces the stored one under the lock.
        next = order.size();
      }
    }
  };
  std::vector<std::thread> helpers;
  // The calling thread works too, so at most threads-1 helpers start, and fewer when there are
  // fewer lines; with one thread or one line, none start.
  for (int i = 1; i < std::min<int>(threads, static_cast<int>(order.size())); ++i)
    helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers)
    helper.join();
  if (failure)
    std::rethrow_exception(failure);
  return readings;
}

}  // namespace orvane
