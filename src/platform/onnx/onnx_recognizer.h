#pragma once

#include <string>

#include "ocr/text_recognition.h"

namespace orvane {

// The model files the recogniser reads, in one folder.
inline constexpr const char* detectorModelFile = "ch_PP-OCRv4_det_infer.onnx";
inline constexpr const char* recognizerModelFile = "ch_PP-OCRv4_rec_infer.onnx";
inline constexpr const char* characterListFile = "ppocr_keys_v1.txt";

// Reads text with a learned text detector and line recogniser (PP-OCRv4, Chinese and English) run
// by ONNX Runtime on threads threads; the models are loaded from modelDirectory at each attempt.
// Takes GreyDecodedImage, whichever decoder made it. A failure throws PlatformError saying what
// went wrong.
class OnnxRecognizer : public TextRecognizer {
 public:
  OnnxRecognizer(std::string modelDirectory, int threads)
      : modelDirectory_(std::move(modelDirectory)), threads_(threads) {}
  std::optional<std::vector<TextObservation>> recognizeText(const DecodedImage& image) override;

 private:
  std::string modelDirectory_;
  int threads_;
};

}  // namespace orvane
