// The entry point of the ONNX Runtime text recognition module. The models travel with the
// module, in a folder beside it, wherever the module was installed or unpacked.
#include <dlfcn.h>

#include <string>

#include "base/tool_error.h"
#include "platform/linux/recognition_threads.h"
#include "platform/onnx/onnx_recognizer.h"
#include "platform/tesseract/module_glue.h"

namespace {

std::string modelDirectory() {
  Dl_info module{};
  if (dladdr(reinterpret_cast<const void*>(&orvane::makeModuleRecognizer), &module) == 0 ||
      module.dli_fname == nullptr)
    throw orvane::PlatformError("the text recognition module cannot tell where it was loaded from");
  const std::string path = module.dli_fname;
  const std::size_t slash = path.rfind('/');
  return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/" +
         ORVANE_OCR_MODEL_FOLDER;
}

}  // namespace

std::unique_ptr<orvane::TextRecognizer> orvane::makeModuleRecognizer() {
  return std::make_unique<OnnxRecognizer>(modelDirectory(), availableProcessors());
}

extern "C" __attribute__((visibility("default"))) const OrvaneOCRModuleInterface*
orvane_ocr_module_interface() noexcept {
  return orvane::moduleInterfaceTable();
}
