/*
 * Encodes Unicode scalar values as UTF-8, and converts UTF-16 code units to UTF-8 by joining
 * surrogate pairs and replacing each unpaired surrogate with U+FFFD.
 */
#include "base/utf16_text.h"

namespace orvane {

void appendUtf8(std::string& out, char32_t code) {
  // The code's range picks 1 to 4 bytes. For example, U+00E9 gives 0xC0 | (0xE9 >> 6) = C3 and
  // 0x80 | (0xE9 & 0x3F) = A9.
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string utf8FromUtf16(std::span<const std::uint16_t> units) {
  std::string out;
  // Each unit yields at least one byte, so the unit count is a lower bound on the output size.
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint16_t unit = units[i];
    if (isLeadingSurrogate(unit) && i + 1 < units.size() && isTrailingSurrogate(units[i + 1])) {
      appendUtf8(out, pairedCharacter(unit, units[i + 1]));
      ++i;
    } else if (isLeadingSurrogate(unit) || isTrailingSurrogate(unit)) {
      appendUtf8(out, replacementCharacter);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

}  // namespace orvane
