#pragma once

#include <memory>

#include "ocr/text_recognition.h"
#include "platform/ocr_module_interface.h"

namespace orvane {

// The decoder and the recogniser of the module being built; each recognition module defines
// both, the decoder making images its recogniser takes.
std::unique_ptr<ImageDecoder> makeModuleDecoder();
std::unique_ptr<TextRecognizer> makeModuleRecognizer();

// The module's table of functions: images decoded by makeModuleDecoder's decoder, text read by
// makeModuleRecognizer's recogniser, one of each made per call.
const OrvaneOCRModuleInterface* moduleInterfaceTable();

}  // namespace orvane
