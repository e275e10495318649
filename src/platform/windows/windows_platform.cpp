#include "platform/common/lazy_platform.h"
#include "platform/system_platform.h"
#include "platform/windows/win32_window_source.h"
#include "platform/windows/windows_ocr_backend.h"

namespace orvane {

std::unique_ptr<Platform> makeSystemPlatform() {
  // The windows' own AppUserModelIDs, read during the walk, name their applications.
  auto appIdsSeen = std::make_shared<AppIdsSeen>();
  return std::make_unique<LazyPlatform>(PlatformFactories{
      [appIdsSeen] { return makeWin32WindowSource(appIdsSeen); },
      [appIdsSeen] { return makeWin32ApplicationRegistry(appIdsSeen); }, makeWindowsOCRBackend});
}

}  // namespace orvane
