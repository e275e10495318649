#include "platform/onnx/ctc_decoding.h"

#include <algorithm>
#include <cstddef>

namespace orvane {

std::vector<std::string> recognizerClasses(std::vector<std::string> characterList) {
  std::vector<std::string> classes;
  classes.reserve(characterList.size() + 2);
  classes.emplace_back();
  for (std::string& character : characterList)
    classes.push_back(std::move(character));
  classes.emplace_back(" ");
  return classes;
}

std::vector<ReadCharacter> decodeGreedy(const float* probabilities, int steps,
                                        const std::vector<std::string>& classes) {
  const std::size_t count = classes.size();
  std::vector<ReadCharacter> read;
  const std::size_t space = count - 1;
  std::size_t previous = 0;
  float spaceSince = 0;
  for (int step = 0; step < steps; ++step) {
    const float* row = probabilities + static_cast<std::size_t>(step) * count;
    const auto likeliest = static_cast<std::size_t>(std::max_element(row, row + count) - row);
    if (likeliest != 0 && likeliest != previous) {
      read.push_back({classes[likeliest], step, row[likeliest], spaceSince});
      spaceSince = 0;
    }
    spaceSince = std::max(spaceSince, row[space]);
    previous = likeliest;
  }
  return read;
}

}  // namespace orvane
