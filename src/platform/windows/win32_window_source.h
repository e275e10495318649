#pragma once

#include <memory>

#include "platform/desktop/app_ids_seen.h"
#include "windows/window_source.h"

namespace orvane {

// The desktop's shown top-level windows, front to back, in physical pixels of the virtual screen.
// The AppUserModelID of each process's first window goes into appIdsSeen.
std::unique_ptr<WindowSource> makeWin32WindowSource(std::shared_ptr<AppIdsSeen> appIdsSeen);

// Bundle identifiers: the AppUserModelID of the process's first window in the snapshot, else the
// package's, else the executable's name without ".exe".
std::unique_ptr<ApplicationRegistry> makeWin32ApplicationRegistry(
    std::shared_ptr<const AppIdsSeen> appIdsSeen);

}  // namespace orvane
