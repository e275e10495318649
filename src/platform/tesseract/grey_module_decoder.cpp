// The learned recogniser's decoder where Leptonica decodes: the grey image that the Tesseract
// module reads, handed over as plain pixels.
#include "platform/recognition/grey_pixels.h"
#include "platform/recognition/module_glue.h"
#include "platform/tesseract/leptonica_decoder.h"
#include "platform/tesseract/leptonica_messages.h"
#include "platform/tesseract/text_tiles.h"

namespace orvane {

namespace {

class LeptonicaGreyDecoder : public ImageDecoder {
 public:
  std::unique_ptr<DecodedImage> decodeFirstImage(const std::string& path) override {
    const PixPointer grey = decodeGreyPix(path);
    if (!grey)
      return nullptr;
    return std::make_unique<GreyDecodedImage>(greyImageOf(grey.get()));
  }
};

}  // namespace

std::unique_ptr<ImageDecoder> makeModuleDecoder() {
  silenceLeptonica();
  return std::make_unique<LeptonicaGreyDecoder>();
}

}  // namespace orvane
