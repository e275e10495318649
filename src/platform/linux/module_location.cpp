/*
 * Reports the folder of the loaded file that holds this code: dladdr names the file containing
 * moduleDirectory's own address, and the text before its last slash is returned, or "." for a bare
 * file name.
 */
#include "platform/module_location.h"

#include <dlfcn.h>

#include "base/tool_error.h"

namespace orvane {

std::string moduleDirectory() {
  Dl_info module{};
  if (dladdr(reinterpret_cast<const void*>(&moduleDirectory), &module) == 0 ||
      module.dli_fname == nullptr)
    throw PlatformError("the text recognition module cannot tell where it was loaded from");
  const std::string path = module.dli_fname;
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace orvane
