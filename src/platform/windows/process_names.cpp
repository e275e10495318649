/*
 * Names Windows processes from their executables: executablePath asks a handle with limited query
 * rights for the image path, applicationNameOf prefers the file's version-resource FileDescription
 * and falls back to executableStem, and packageApplicationId asks for a packaged process's
 * AppUserModelID through a function found at run time. Wide strings leave as UTF-8 through
 * utf8OfWide; a failure gives nothing rather than an error.
 */
#include "platform/windows/process_names.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/utf16_text.h"

namespace orvane {

namespace {

struct HandleCloser {
  // OwnedHandle closes the process handle whichever way its function returns; a null handle never
  // reaches CloseHandle, since unique_ptr skips its deleter for null.
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

OwnedHandle openForQuery(std::uint32_t processId) {
  return OwnedHandle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
}

std::wstring fileNameOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  // Either slash counts as a separator; a bare name comes back whole.
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::optional<std::wstring> fileDescription(const std::wstring& executable) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(executable.c_str(), &ignored);
  if (size == 0)
    return std::nullopt;
  std::vector<std::byte> info(size);
  if (!GetFileVersionInfoW(executable.c_str(), 0, size, info.data()))
    return std::nullopt;
  struct Translation {
    WORD language;
    WORD codePage;
  };
  Translation* translations = nullptr;
  UINT translationBytes = 0;
  if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translations), &translationBytes) ||
      translationBytes < sizeof(Translation))
    return std::nullopt;
  // Only the first listed language and code page are used to form the description's key.
  wchar_t key[64];
  swprintf(key, 64, L"\\StringFileInfo\\%04x%04x\\FileDescription", translations[0].language,
           translations[0].codePage);
  wchar_t* text = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), key, reinterpret_cast<void**>(&text), &length) || length == 0)
    return std::nullopt;
  // The reported length may count the terminating null, so the text is cut at the first null
  // within it.
  std::wstring description(text, wcsnlen(text, length));
  if (description.empty())
    return std::nullopt;
  return description;
}

}  // namespace

std::string utf8OfWide(std::wstring_view text) {
  static_assert(sizeof(wchar_t) == sizeof(std::uint16_t));
  return utf8FromUtf16(std::span(reinterpret_cast<const std::uint16_t*>(text.data()), text.size()));
}

std::optional<std::wstring> executablePath(std::uint32_t processId) {
  const OwnedHandle process = openForQuery(processId);
  if (!process)
    return std::nullopt;
  std::wstring path(32768, L'\0');
  // length goes in as the buffer size and comes back as the characters written, without the null.
  DWORD length = static_cast<DWORD>(path.size());
  if (!QueryFullProcessImageNameW(process.get(), 0, path.data(), &length))
    return std::nullopt;
  path.resize(length);
  return path;
}

std::string executableStem(const std::wstring& executable) {
  std::wstring name = fileNameOf(executable);
  // The suffix is compared without regard to case, and a name of exactly ".exe" is left whole.
  if (name.size() > 4 && _wcsicmp(name.c_str() + name.size() - 4, L".exe") == 0)
    name.resize(name.size() - 4);
  return utf8OfWide(name);
}

std::string applicationNameOf(const std::wstring& executable) {
  if (const std::optional<std::wstring> description = fileDescription(executable))
    return utf8OfWide(*description);
  return executableStem(executable);
}

// GetApplicationUserModelId is looked up at run time: a system without packages (Wine, Windows
// before 8) lacks it, and a missing import would stop the tool from starting at all.
std::optional<std::string> packageApplicationId(std::uint32_t processId) {
  using Getter = LONG(WINAPI*)(HANDLE, UINT32*, PWSTR);
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  const auto getter = kernel == nullptr ? nullptr
                                        : reinterpret_cast<Getter>(reinterpret_cast<void*>(
                                              GetProcAddress(kernel, "GetApplicationUserModelId")));
  if (getter == nullptr)
    return std::nullopt;
  const OwnedHandle process = openForQuery(processId);
  if (!process)
    return std::nullopt;
  UINT32 length = 0;
  // The first call, with no buffer, only asks for the length, which counts the terminating null.
  if (getter(process.get(), &length, nullptr) != ERROR_INSUFFICIENT_BUFFER || length == 0)
    return std::nullopt;
  std::wstring id(length, L'\0');
  if (getter(process.get(), &length, id.data()) != ERROR_SUCCESS)
    return std::nullopt;
  // The id is cut at its null, which the reported length included.
  id.resize(wcsnlen(id.c_str(), id.size()));
  return utf8OfWide(id);
}

}  // namespace orvane
