/*
 * Turns a grey decoded image into text observations. A cheap tile survey comes first, and an image
 * with no text returns an empty list. Otherwise the character list is read and the recogniser
 * starts loading on another thread while the detector finds line boxes, each box is split into ink
 * lines, and those lines are aligned into rows. It then waits for the recogniser and reads every
 * crop on threads_ threads. Empty or doubtful readings are dropped, and the rest get boxes as
 * fractions of the image.
 */
#include "platform/onnx/onnx_recognizer.h"

#include <fstream>
#include <future>

#include "base/tool_error.h"
#include "platform/onnx/detection_scale.h"
#include "platform/onnx/ink_box.h"
#include "platform/onnx/line_recognizer.h"
#include "platform/recognition/grey_pixels.h"
#include "platform/recognition/tile_survey.h"

namespace orvane {

namespace {

std::vector<std::string> characterList(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file)
    throw PlatformError("the text recogniser's character list is missing: cannot read " + path);
  std::vector<std::string> characters;
  // One class per line; a trailing '\r' from CRLF files is stripped, and blank lines are kept as
  // entries too.
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    characters.push_back(line);
  }
  return characters;
}

constexpr float leastConfidence = 0.5f;
NormalizedBox normalizedBox(const PixelRect& box, int width, int height) {
  // y is measured from the bottom: in an image 1000 high, a box whose bottom is at row 800 gets y
  // = 0.2.
  return {static_cast<double>(box.left) / width, 1.0 - static_cast<double>(box.bottom) / height,
          static_cast<double>(box.width()) / width, static_cast<double>(box.height()) / height};
}

}  // namespace

std::optional<std::vector<TextObservation>> OnnxRecognizer::recognizeText(
    const DecodedImage& image) {
  const auto* stored = dynamic_cast<const GreyDecodedImage*>(&image);
  // Only images this module decoded carry the grey pixels needed here.
  if (stored == nullptr)
    throw PlatformError("the image was not decoded by the text recognition module");
  const GreyImage& grey = stored->grey();
  // Decided first and cheaply: an image without text is an empty reading, without loading the
  // models.
  const TileSurvey survey = surveyTiles(grey);
  if (!survey.anyText())
    return std::vector<TextObservation>{};
  const std::vector<std::string> classes =
      recognizerClasses(characterList(modelDirectory_ + "/" + characterListFile));
  // The recogniser loads while the detector reads the page.
  std::future<std::unique_ptr<OnnxModel>> loading = std::async(std::launch::async, [this] {
    // One thread per run, since readLines already gives each line a thread of its own.
    return std::make_unique<OnnxModel>(modelDirectory_ + "/" + recognizerModelFile, 1);
  });
  const std::vector<PixelRect> boxes =
      textLineBoxes(OnnxModel(modelDirectory_ + "/" + detectorModelFile, threads_), grey, survey);
  std::vector<PixelRect> inkBoxes;
  std::vector<PixelRect> crops;
  for (const PixelRect& box : boxes) {
    for (const PixelRect& line : inkLinesWithin(grey, box)) {
      inkBoxes.push_back(line);
      crops.push_back(recognizerCrop(line, grey.width, grey.height));
    }
  }
  // Aligning happens after the crops are taken, so it changes the reported boxes but not what is
  // read.
  alignRows(inkBoxes);
  // get waits for the load and rethrows any failure from it.
  const std::unique_ptr<OnnxModel> recognizer = loading.get();
  const std::vector<LineReading> readings = readLines(*recognizer, classes, grey, crops, threads_);
  std::vector<TextObservation> observations;
  // readings[i] belongs to inkBoxes[i], since crops and inkBoxes were filled in the same order.
  for (std::size_t i = 0; i < inkBoxes.size(); ++i) {
    // Icons and pictures come out as a character or two that the recogniser doubts.
    if (readings[i].text.empty() || readings[i].confidence < leastConfidence)
      continue;
    observations.push_back({normalizedBox(inkBoxes[i], grey.width, grey.height),
                            RecognizedText{readings[i].text, readings[i].confidence}});
  }
  return observations;
}

}  // namespace orvane
