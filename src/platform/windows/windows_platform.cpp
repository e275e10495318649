#include "platform/common/lazy_platform.h"
#include "platform/system_platform.h"
#include "platform/windows/ocr_module.h"
#include "platform/windows/win32_window_source.h"

namespace orvane {

std::unique_ptr<Platform> makeSystemPlatform() {
  return std::make_unique<LazyPlatform>(
      PlatformFactories{makeWin32WindowSource, makeWin32ApplicationRegistry, loadWindowsOCRModule});
}

}  // namespace orvane
