#include "platform/windows/ocr_module.h"

#include <windows.h>

#include <string>

#include "base/tool_error.h"
#include "platform/common/module_backend.h"
#include "platform/windows/process_names.h"

namespace orvane {

namespace {

const std::wstring moduleFileName = L"" ORVANE_OCR_MODULE_FILE;

std::wstring programDirectory() {
  std::wstring path(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(length);
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::string systemMessage(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message(text == nullptr ? L"" : text, length);
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L' ' || message.back() == L'.'))
    message.pop_back();
  return message.empty() ? "Windows error " + std::to_string(code) : utf8OfWide(message);
}

}  // namespace

// Only the program's own folder is searched, never the DLL search path, so that the module that
// travels with the program is the one loaded.
std::unique_ptr<OCRBackend> loadWindowsOCRModule() {
  const std::wstring directory = programDirectory();
  const std::wstring path = directory + L"\\" + moduleFileName;
  const std::string shownPath = utf8OfWide(path);
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    throw PlatformError("text recognition module " + utf8OfWide(moduleFileName) + " not found in " +
                        utf8OfWide(directory));
  }
  // Never freed: the module's images and results must outlive the backend's last use. The
  // module's own DLLs are looked for in its folder first.
  const HMODULE module = LoadLibraryExW(
      path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
  if (module == nullptr) {
    throw PlatformError("cannot load text recognition module: " + shownPath + ": " +
                        systemMessage(GetLastError()));
  }
  const auto entry = reinterpret_cast<OCRModuleEntry>(
      reinterpret_cast<void*>(GetProcAddress(module, ocrModuleEntryName)));
  return moduleBackend(entry, shownPath);
}

}  // namespace orvane
