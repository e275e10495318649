#pragma once

#include <string>

namespace orvane {

// The folder of the shared library (or program) this function was linked into, in UTF-8, so
// that what travels with a module is found beside it wherever it was unpacked. Throws
// PlatformError when the system cannot tell.
std::string moduleDirectory();

}  // namespace orvane
