#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace orvane {

// What a run starts from: its arguments as UTF-8 and the sinks of its two documents.
struct ProcessStart {
  std::vector<std::string> arguments;
  std::unique_ptr<OutputSink> out;
  std::unique_ptr<OutputSink> err;
};

// Reads the arguments the way the system hands them over (main's on POSIX systems, the UTF-16
// command line on Windows) and prepares the standard streams.
ProcessStart startProcess(int argc, char** argv);

}  // namespace orvane
