/*
 * Adapts a loaded text recognition module's C interface to the tool's OCRBackend, ImageDecoder and
 * TextRecognizer. moduleBackend checks the entry and the interface version, then makes a
 * ModuleBackend that serves as both decoder and recogniser. Each decoded image is wrapped in a
 * ModuleImage, which hands it back through releaseImage when destroyed, so recognizeText accepts
 * only images that this backend produced. Both classes hold the interface by reference, so it must
 * outlive them.
 */
#include "platform/common/module_backend.h"

#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/tool_error.h"

namespace orvane {

namespace {

// An image the module decoded, handed back to it when the tool is done with it.
class ModuleImage : public DecodedImage {
 public:
  ModuleImage(const OrvaneOCRModuleInterface& module, OrvaneOCRImage* image)
      : module_(module), image_(image) {}
  // Copying is deleted below so that each image is released once.
  ~ModuleImage() override { module_.releaseImage(image_); }
  ModuleImage(const ModuleImage&) = delete;
  ModuleImage& operator=(const ModuleImage&) = delete;

  const OrvaneOCRImage* get() const { return image_; }

 private:
  const OrvaneOCRModuleInterface& module_;
  OrvaneOCRImage* image_;
};

// The module's functions as the tool's decoder and recogniser. Whatever the module allocates is
// copied into the tool's own records and handed back at once.
class ModuleBackend : public OCRBackend, public ImageDecoder, public TextRecognizer {
 public:
  ModuleBackend(const OrvaneOCRModuleInterface& module, std::string path)
      : module_(module), path_(std::move(path)) {}

  ImageDecoder& imageDecoder() override { return *this; }
  TextRecognizer& textRecognizer() override { return *this; }

  std::unique_ptr<DecodedImage> decodeFirstImage(const std::string& imagePath) override {
    OrvaneOCRImage* image = nullptr;
    OrvaneOCRError error{};
    const OrvaneOCRStatus status = module_.decodeFirstImage(imagePath.c_str(), &image, &error);
    // orvaneOCRFailed throws with the module's message. Any other status besides done, or a null
    // image, means there is no image, and the caller gets nullptr.
    if (status == orvaneOCRFailed)
      throw failure(error);
    if (status != orvaneOCRDone || image == nullptr)
      return nullptr;
    return std::make_unique<ModuleImage>(module_, image);
  }

  std::optional<std::vector<TextObservation>> recognizeText(const DecodedImage& image) override {
    // Only a ModuleImage carries the module's image handle, so other DecodedImage kinds are
    // refused.
    const auto* decoded = dynamic_cast<const ModuleImage*>(&image);
    if (decoded == nullptr)
      throw PlatformError("the image was not decoded by the text recognition module");
    OrvaneOCRResults* results = nullptr;
    const OrvaneOCRObservation* observations = nullptr;
    std::size_t count = 0;
    OrvaneOCRError error{};
    const OrvaneOCRStatus status =
        module_.recognizeText(decoded->get(), &results, &observations, &count, &error);
    if (status == orvaneOCRFailed)
      throw failure(error);
    // A status that is neither done nor failed means no result, and nullopt is returned.
    if (status != orvaneOCRDone)
      return std::nullopt;
    // The observations point into results. The module's releaseResults frees them when this
    // function returns, after copied has taken its own copies.
    const std::unique_ptr<OrvaneOCRResults, void (*)(OrvaneOCRResults*)> owned(
        results, module_.releaseResults);
    return copied(std::span(observations, count));
  }

 private:
  static std::vector<TextObservation> copied(std::span<const OrvaneOCRObservation> observations) {
    std::vector<TextObservation> copies;
    copies.reserve(observations.size());
    for (const OrvaneOCRObservation& found : observations) {
      std::optional<RecognizedText> candidate;
      // An observation with null text keeps its box but has no candidate. The text is copied with
      // its explicit length, so it need not end in NUL.
      if (found.text != nullptr)
        candidate = RecognizedText{std::string(found.text, found.textLength), found.confidence};
      copies.push_back({{found.x, found.y, found.width, found.height}, std::move(candidate)});
    }
    return copies;
  }

  PlatformError failure(const OrvaneOCRError& error) const {
    // strnlen is bounded by the array size, so a message without a terminating NUL still stays in
    // bounds. An empty message gives a generic text naming the module's path.
    const std::string message(error.message, strnlen(error.message, sizeof error.message));
    return PlatformError(message.empty() ? "text recognition module " + path_ + " failed"
                                         : message);
  }

  const OrvaneOCRModuleInterface& module_;
  std::string path_;
};

}  // namespace

std::unique_ptr<OCRBackend> moduleBackend(OCRModuleEntry entry, const std::string& path) {
  if (entry == nullptr)
    throw PlatformError("text recognition module " + path + " has no entry " + ocrModuleEntryName);
  // The entry is called once for each backend made.
  const OrvaneOCRModuleInterface* interface = entry();
  if (interface == nullptr)
    throw PlatformError("text recognition module " + path + " could not start");
  // Only an exact version match is accepted.
  if (interface->version != ocrModuleInterfaceVersion) {
    throw PlatformError("text recognition module " + path + " has interface version " +
                        std::to_string(interface->version) + ", this tool needs version " +
                        std::to_string(ocrModuleInterfaceVersion));
  }
  return std::make_unique<ModuleBackend>(*interface, path);
}

}  // namespace orvane
