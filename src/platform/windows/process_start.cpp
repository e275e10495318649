#include "platform/process_start.h"

#include <windows.h>

#include <shellapi.h>

#include "base/tool_error.h"
#include "platform/windows/process_names.h"

namespace orvane {

namespace {

// Writes straight to a standard handle, retrying partial writes. A handle the process was started
// without (nothing there, or a closed pipe) makes every write fail with PlatformError.
class HandleSink : public OutputSink {
 public:
  explicit HandleSink(DWORD which) : handle_(GetStdHandle(which)) {}

  void write(std::string_view bytes) override {
    if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE)
      throw PlatformError("cannot write output: the stream is closed");
    while (!bytes.empty()) {
      DWORD written = 0;
      const DWORD chunk = bytes.size() > 1u << 20 ? 1u << 20 : static_cast<DWORD>(bytes.size());
      if (!WriteFile(handle_, bytes.data(), chunk, &written, nullptr))
        throw PlatformError("cannot write output: Windows error " + std::to_string(GetLastError()));
      bytes.remove_prefix(written);
    }
  }

 private:
  HANDLE handle_;
};

// main's argv is in the ANSI code page, which cannot hold every path; the UTF-16 command line
// can.
std::vector<std::string> wideArguments() {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  if (words == nullptr)
    return arguments;
  for (int i = 0; i < count; ++i)
    arguments.push_back(utf8OfWide(words[i]));
  LocalFree(words);
  return arguments;
}

}  // namespace

ProcessStart startProcess(int, char**) {
  // No error dialog may wait for a user who is not there (a missing DLL of the module, a fault).
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  return {wideArguments(), std::make_unique<HandleSink>(STD_OUTPUT_HANDLE),
          std::make_unique<HandleSink>(STD_ERROR_HANDLE)};
}

}  // namespace orvane
