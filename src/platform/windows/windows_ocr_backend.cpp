#include "platform/windows/windows_ocr_backend.h"

#include "platform/windows/ocr_module.h"
#include "platform/windows/wic_decoder.h"

namespace orvane {

namespace {

class WindowsOCRBackend : public OCRBackend, public ImageDecoder, public TextRecognizer {
 public:
  ImageDecoder& imageDecoder() override { return *this; }
  TextRecognizer& textRecognizer() override { return *this; }

  // A file that is not an image fails as on Linux, module or not. The module's interface takes a
  // path, not pixels, so it reads the file again itself.
  std::unique_ptr<DecodedImage> decodeFirstImage(const std::string& path) override {
    if (!decodeWithWic(path))
      return nullptr;
    return module().imageDecoder().decodeFirstImage(path);
  }

  std::optional<std::vector<TextObservation>> recognizeText(const DecodedImage& image) override {
    return module().textRecognizer().recognizeText(image);
  }

 private:
  OCRBackend& module() {
    if (!module_)
      module_ = loadWindowsOCRModule();
    return *module_;
  }

  std::unique_ptr<OCRBackend> module_;
};

}  // namespace

std::unique_ptr<OCRBackend> makeWindowsOCRBackend() {
  return std::make_unique<WindowsOCRBackend>();
}

}  // namespace orvane
