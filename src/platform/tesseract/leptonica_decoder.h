#pragma once

#include "ocr/text_recognition.h"
#include "platform/tesseract/leptonica_image.h"

namespace orvane {

// Decodes image files with Leptonica: the first image only (page 0 of a TIFF, the first frame of a
// GIF), pixels as stored, no orientation tag applied. Anything but a regular file, and any image
// beyond the pixel limit of image_size.h, is refused without decoding.
class LeptonicaDecoder : public ImageDecoder {
 public:
  std::unique_ptr<DecodedImage> decodeFirstImage(const std::string& path) override;
};

// The first image of the file at path as LeptonicaDecoder decodes it, in the 8-bit grey of
// greyForRecognition; nullptr when it decodes nothing.
PixPointer decodeGreyPix(const std::string& path);

}  // namespace orvane
