#pragma once

#include <memory>
#include <string>

#include "platform/ocr_backend.h"
#include "platform/ocr_module_interface.h"

namespace orvane {

// The decoder and recogniser of a loaded text recognition module, whose entry (null when the
// module has none) gives its interface. Throws PlatformError when the module cannot start or
// speaks another version of the interface.
std::unique_ptr<OCRBackend> moduleBackend(OCRModuleEntry entry, const std::string& path);

}  // namespace orvane
