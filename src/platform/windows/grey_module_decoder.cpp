// The learned recogniser's decoder on Windows: the first image as the tool's own WIC decoder
// reads it, in the grey that Leptonica makes on Linux.
#include "platform/recognition/bgra_grey.h"
#include "platform/recognition/module_glue.h"
#include "platform/windows/wic_decoder.h"

namespace orvane {

namespace {

class WicGreyDecoder : public ImageDecoder {
 public:
  std::unique_ptr<DecodedImage> decodeFirstImage(const std::string& path) override {
    const std::optional<DecodedPixels> pixels = decodeWithWic(path);
    if (!pixels)
      return nullptr;
    return std::make_unique<GreyDecodedImage>(greyOfBgra(
        static_cast<int>(pixels->width), static_cast<int>(pixels->height), pixels->bgra.data()));
  }
};

}  // namespace

std::unique_ptr<ImageDecoder> makeModuleDecoder() {
  return std::make_unique<WicGreyDecoder>();
}

}  // namespace orvane
