#pragma once

#include <string>
#include <vector>

namespace orvane {

// A character a line recogniser read: its text, the step of the recogniser's output where it was
// read, how likely the recogniser found it, the highest probability it gave a space at the steps
// since the character before, and, for a Latin letter, how likely it found the same letter in the
// other case at that step.
struct ReadCharacter {
  std::string text;
  int step;
  float probability;
  float spaceBefore;
  float otherCase = 0;
};

// The recogniser's classes: class 0 is the blank between characters, class i the (i-1)th entry of
// the character list, and the class after the list is the space.
std::vector<std::string> recognizerClasses(std::vector<std::string> characterList);

// Greedy CTC decoding of steps x classes.size() probabilities: the likeliest class at each step,
// repeats merged, blanks dropped.
std::vector<ReadCharacter> decodeGreedy(const float* probabilities, int steps,
                                        const std::vector<std::string>& classes);

}  // namespace orvane
