/*
 * Replaces each full-width parenthesis with an ASCII one where the character just inside it is a
 * one-byte letter or digit, checking the characters once in order.
 */
#include "platform/onnx/latin_brackets.h"

#include <cctype>

namespace orvane {

namespace {

const std::string fullWidthOpening = "\xEF\xBC\x88";  // U+FF08
const std::string fullWidthClosing = "\xEF\xBC\x89";  // U+FF09

bool latinLetterOrDigit(const std::string& character) {
  // Only one-byte texts qualify, so no multi-byte character counts; the cast keeps isalnum defined
  // for bytes above 127.
  return character.size() == 1 && std::isalnum(static_cast<unsigned char>(character[0])) != 0;
}

}  // namespace

std::vector<ReadCharacter> latinBrackets(std::vector<ReadCharacter> characters) {
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (characters[i].text == fullWidthOpening && i + 1 < characters.size() &&
        latinLetterOrDigit(characters[i + 1].text))
      characters[i].text.assign(1, '(');
    else if (characters[i].text == fullWidthClosing && i > 0 &&
             latinLetterOrDigit(characters[i - 1].text))
      characters[i].text.assign(1, ')');
  }
  return characters;
}

}  // namespace orvane
