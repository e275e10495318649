#pragma once

#include <memory>

#include "windows/window_source.h"

namespace orvane {

// The desktop's shown top-level windows, front to back, in physical pixels of the virtual screen.
std::unique_ptr<WindowSource> makeWin32WindowSource();

// Bundle identifiers: the package's AppUserModelID, else the executable's name without ".exe".
std::unique_ptr<ApplicationRegistry> makeWin32ApplicationRegistry();

}  // namespace orvane
