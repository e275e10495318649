/*
 * Builds a ProcessStart from main's argv copied as strings and from sinks over the descriptors
 * that prepareStandardStreams returns.
 */
#include "platform/process_start.h"

#include "platform/posix/standard_streams.h"

namespace orvane {

ProcessStart startProcess(int argc, char** argv) {
  StandardStreams streams = prepareStandardStreams();
  return {std::vector<std::string>(argv, argv + argc),
          std::make_unique<FileDescriptorSink>(streams.out),
          std::make_unique<FileDescriptorSink>(streams.err)};
}

}  // namespace orvane
