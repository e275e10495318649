#pragma once

#include <memory>

#include "platform/ocr_backend.h"

namespace orvane {

// The text recognition module beside the program, loaded on demand. Throws PlatformError when it
// is not there or cannot be loaded.
std::unique_ptr<OCRBackend> loadWindowsOCRModule();

}  // namespace orvane
