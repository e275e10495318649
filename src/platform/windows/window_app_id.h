#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvane {

// The AppUserModelID a window carries (PKEY_AppUserModel_ID of its property store), which a
// program may set apart from its process's, or nothing when it has none.
std::optional<std::string> windowAppUserModelId(std::uintptr_t window);

}  // namespace orvane
