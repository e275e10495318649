// The entry point of the ONNX Runtime text recognition module. The models travel with the
// module, in a folder beside it, wherever the module was installed or unpacked. The decoder is
// the platform's (makeModuleDecoder).
#include "platform/available_processors.h"
#include "platform/module_location.h"
#include "platform/onnx/onnx_recognizer.h"
#include "platform/recognition/module_glue.h"

std::unique_ptr<orvane::TextRecognizer> orvane::makeModuleRecognizer() {
  return std::make_unique<OnnxRecognizer>(moduleDirectory() + "/" + ORVANE_OCR_MODEL_FOLDER,
                                          availableProcessors());
}

// ORVANE_MODULE_EXPORT, set by the build, exports the entry the way the platform does.
extern "C" ORVANE_MODULE_EXPORT const OrvaneOCRModuleInterface*
orvane_ocr_module_interface() noexcept {
  return orvane::moduleInterfaceTable();
}
