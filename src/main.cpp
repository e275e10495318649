/*
 * Entry point: gathers the process arguments and output streams, builds the system platform, and
 * returns runTool's result as the exit status.
 */
#include "cli/run_tool.h"
#include "platform/process_start.h"
#include "platform/system_platform.h"

int main(int argc, char** argv) {
  orvane::ProcessStart start = orvane::startProcess(argc, argv);
  const auto platform = orvane::makeSystemPlatform();
  return orvane::runTool(start.arguments, *platform, *start.out, *start.err);
}
