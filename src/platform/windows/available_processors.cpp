#include "platform/available_processors.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace orvane {

// The processors of the process's affinity mask: those of its processor group, which is what
// its threads run on unless they are placed otherwise.
int availableProcessors() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) == 0)
    return 1;
  return std::max(1, std::popcount(static_cast<std::uint64_t>(process)));
}

}  // namespace orvane
