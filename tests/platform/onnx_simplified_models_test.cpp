// The models the build simplifies must answer as the ones npm ships: on a page of Chinese and
// English, the same lines found and the same text read, with the same confidence to rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/onnx/ctc_decoding.h"
#include "platform/onnx/ink_box.h"
#include "platform/onnx/line_recognizer.h"
#include "platform/onnx/onnx_model.h"
#include "platform/onnx/text_detector.h"
#include "platform/tesseract/leptonica_decoder.h"
#include "platform/tesseract/text_tiles.h"

namespace orvane {
namespace {

// Runs one mixed Chinese and English page through the PP-OCRv4 detection model from both the
// shipped and the simplified folders and requires the same line boxes, each edge within a pixel.
// It then crops those lines once and reads them with both recognition models, requiring identical
// text and confidences within 1e-4. Both folders come from compile-time macros, so the test needs
// both model sets on disk.
const std::string shipped = ORVANE_SHIPPED_MODELS_DIR;
const std::string simplified = ORVANE_SIMPLIFIED_MODELS_DIR;

// Reads the character list from the shipped folder only, one entry per line, so both recognizers
// decode against the same classes. A file that cannot be opened gives an empty list rather than an
// error.
std::vector<std::string> characterList() {
  std::ifstream file(shipped + "/ppocr_keys_v1.txt");
  std::vector<std::string> characters;
  for (std::string line; std::getline(file, line);)
    characters.push_back(line);
  return characters;
}

TEST(SimplifiedModels, FindAndReadWhatTheShippedModelsDo) {
  const PixPointer pix = decodeGreyPix(std::string(ORVANE_CORPUS_DIR) + "/doc.mixed.png");
  const GreyImage page = greyImageOf(pix.get());

  // Both models get the same second argument, so any difference in boxes comes from the model
  // files alone.
  const std::vector<PixelRect> lines =
      detectTextLines(OnnxModel(shipped + "/ch_PP-OCRv4_det_infer.onnx", 1), page);
  const std::vector<PixelRect> linesNow =
      detectTextLines(OnnxModel(simplified + "/ch_PP-OCRv4_det_infer.onnx", 1), page);
  // Requiring at least five lines rules out a page where both detectors find nothing and every
  // comparison below passes vacuously.
  ASSERT_GE(lines.size(), 5u);
  ASSERT_EQ(linesNow.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Boxes are compared by index, so the two detectors must also return them in the same order.
    // One pixel per edge absorbs rounding between the two graphs.
    EXPECT_LE(std::abs(linesNow[i].left - lines[i].left), 1) << i;
    EXPECT_LE(std::abs(linesNow[i].top - lines[i].top), 1) << i;
    EXPECT_LE(std::abs(linesNow[i].right - lines[i].right), 1) << i;
    EXPECT_LE(std::abs(linesNow[i].bottom - lines[i].bottom), 1) << i;
  }

  // Crops come from the shipped model's boxes only and are shared by both recognizers, so a
  // detection difference cannot leak into the reading comparison.
  std::vector<PixelRect> crops;
  for (const PixelRect& line : lines)
    crops.push_back(recognizerCrop(line, page.width, page.height));
  const std::vector<std::string> classes = recognizerClasses(characterList());
  const std::vector<LineReading> read =
      readLines(OnnxModel(shipped + "/ch_PP-OCRv4_rec_infer.onnx", 1), classes, page, crops, 1);
  const std::vector<LineReading> readNow =
      readLines(OnnxModel(simplified + "/ch_PP-OCRv4_rec_infer.onnx", 1), classes, page, crops, 1);
  // Text must match exactly, while confidence may drift by at most 1e-4. A failure message names
  // the expected text.
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(readNow[i].text, read[i].text);
    EXPECT_NEAR(readNow[i].confidence, read[i].confidence, 1e-4) << read[i].text;
  }
}

}  // namespace
}  // namespace orvane
