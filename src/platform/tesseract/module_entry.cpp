// The entry point of the Tesseract text recognition module.
#include "platform/recognition/module_glue.h"
#include "platform/tesseract/leptonica_decoder.h"
#include "platform/tesseract/leptonica_messages.h"
#include "platform/tesseract/tesseract_recognizer.h"

std::unique_ptr<orvane::ImageDecoder> orvane::makeModuleDecoder() {
  return std::make_unique<LeptonicaDecoder>();
}

std::unique_ptr<orvane::TextRecognizer> orvane::makeModuleRecognizer() {
  // The recogniser is given the folder that ORVANE_TESSDATA_DIR holds, fixed when the module is
  // built.
  return std::make_unique<TesseractRecognizer>(ORVANE_TESSDATA_DIR);
}

extern "C" __attribute__((visibility("default"))) const OrvaneOCRModuleInterface*
orvane_ocr_module_interface() noexcept {
  // Leptonica's messages are turned off before the host gets the table, so that none of its
  // decoding output reaches the host's standard error.
  orvane::silenceLeptonica();
  return orvane::moduleInterfaceTable();
}
