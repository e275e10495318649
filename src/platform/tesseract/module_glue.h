#pragma once

#include <memory>

#include "ocr/text_recognition.h"
#include "platform/ocr_module_interface.h"

namespace orvane {

// The recogniser of the module being built; each recognition module defines it.
std::unique_ptr<TextRecognizer> makeModuleRecognizer();

// The module's table of functions: images decoded by Leptonica (whose own messages this turns
// off), text read by makeModuleRecognizer's recogniser, one made per attempt.
const OrvaneOCRModuleInterface* moduleInterfaceTable();

}  // namespace orvane
