/*
 * Finds the folder of the loaded module by asking Windows which module holds moduleDirectory's own
 * code, then taking that module's file path up to the last slash and converting it to UTF-8.
 */
#include "platform/module_location.h"

#include <windows.h>

#include "base/tool_error.h"

namespace orvane {

namespace {

std::string utf8Of(const std::wstring& wide) {
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  // A failed or empty conversion yields an empty string rather than an error.
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0)
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
  return text;
}

}  // namespace

std::string moduleDirectory() {
  HMODULE module = nullptr;
  if (GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCWSTR>(&moduleDirectory), &module) == 0)
    throw PlatformError("the text recognition module cannot tell where it was loaded from");
  // Long paths reach 32767 characters.
  std::wstring path(32768, L'\0');
  const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
  // A length equal to the buffer size means the path was cut short, so it counts as failure.
  if (length == 0 || length >= path.size())
    throw PlatformError("the text recognition module cannot tell where it was loaded from");
  path.resize(length);
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::string(".") : utf8Of(path.substr(0, slash));
}

}  // namespace orvane
