#pragma once

namespace orvane {

// The processors this process may use, at least 1.
int availableProcessors();

}  // namespace orvane
