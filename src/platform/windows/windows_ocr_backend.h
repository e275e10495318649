#pragma once

#include <memory>

#include "platform/ocr_backend.h"

namespace orvane {

// `ocr` on Windows: WIC decides whether the file is an image, then the recognition module beside
// the program, loaded only then, reads it. Making it loads nothing.
std::unique_ptr<OCRBackend> makeWindowsOCRBackend();

}  // namespace orvane
