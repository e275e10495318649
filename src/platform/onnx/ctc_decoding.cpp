/*
 * Builds the recogniser's class list and turns its output probabilities into characters by greedy
 * CTC decoding. decodeGreedy looks up each letter's other-case class in a 128-entry table, which
 * letterClasses fills once per call.
 */
#include "platform/onnx/ctc_decoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>

namespace orvane {

// The empty string in front is the blank, so classes holds the list's size plus two entries.
std::vector<std::string> recognizerClasses(std::vector<std::string> characterList) {
  std::vector<std::string> classes;
  classes.reserve(characterList.size() + 2);
  classes.emplace_back();
  for (std::string& character : characterList)
    classes.push_back(std::move(character));
  classes.emplace_back(" ");
  return classes;
}

namespace {

bool asciiLetter(const std::string& text) {
  return text.size() == 1 &&
         ((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z'));
}

// The class of each ASCII letter, 0 (the blank) where the list has none.
std::array<std::size_t, 128> letterClasses(const std::vector<std::string>& classes) {
  std::array<std::size_t, 128> found{};
  // Starting at 1 keeps the blank out of the table; a letter listed twice keeps its later class.
  for (std::size_t at = 1; at < classes.size(); ++at) {
    if (asciiLetter(classes[at]))
      found[static_cast<unsigned char>(classes[at][0])] = at;
  }
  return found;
}

// The class of the same letter in the other case, or 0 when text is no ASCII letter.
std::size_t otherCaseClass(const std::string& text, const std::array<std::size_t, 128>& letters) {
  if (!asciiLetter(text))
    return 0;
  const auto code = static_cast<unsigned char>(text[0]);
  return letters[static_cast<unsigned char>(std::islower(code) ? std::toupper(code)
                                                               : std::tolower(code))];
}

}  // namespace

std::vector<ReadCharacter> decodeGreedy(const float* probabilities, int steps,
                                        const std::vector<std::string>& classes) {
  const std::size_t count = classes.size();
  std::vector<ReadCharacter> read;
  const std::size_t space = count - 1;
  std::size_t previous = 0;
  float spaceSince = 0;
  const std::array<std::size_t, 128> letters = letterClasses(classes);
  for (int step = 0; step < steps; ++step) {
    const float* row = probabilities + static_cast<std::size_t>(step) * count;
    const auto likeliest = static_cast<std::size_t>(std::max_element(row, row + count) - row);
    // Only repeats at consecutive steps merge: for the steps a, blank, a the blank sets previous
    // to 0, so the second a is read as a new character.
    if (likeliest != 0 && likeliest != previous) {
      const std::size_t other = otherCaseClass(classes[likeliest], letters);
      read.push_back(
          {classes[likeliest], step, row[likeliest], spaceSince, other == 0 ? 0 : row[other]});
      spaceSince = 0;
    }
    // The current step's space probability counts toward the next character read, not toward the
    // one just read.
    spaceSince = std::max(spaceSince, row[space]);
    previous = likeliest;
  }
  return read;
}

}  // namespace orvane
