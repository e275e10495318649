#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvane {

// The path of a process's executable, or nothing when it cannot be opened or read. Opened with
// limited query rights, which a process of another user or elevation level still grants.
std::optional<std::wstring> executablePath(std::uint32_t processId);

// An application's name: its executable's FileDescription where it has one, else the file name
// without ".exe".
std::string applicationNameOf(const std::wstring& executable);

// The executable's file name without ".exe", as UTF-8.
std::string executableStem(const std::wstring& executable);

// The process's package AppUserModelID, or nothing for a process outside a package.
std::optional<std::string> packageApplicationId(std::uint32_t processId);

// Wide text as UTF-8, an unpaired surrogate as U+FFFD.
std::string utf8OfWide(std::wstring_view text);

}  // namespace orvane
