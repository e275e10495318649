#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orvane {

// What the tool writes in place of text that is not valid.
inline constexpr char32_t replacementCharacter = 0xFFFD;

constexpr bool isLeadingSurrogate(std::uint32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool isTrailingSurrogate(std::uint32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}
// The character that a leading and a trailing surrogate make together.
constexpr char32_t pairedCharacter(std::uint32_t leading, std::uint32_t trailing) {
  return 0x10000 + ((leading - 0xD800) << 10) + (trailing - 0xDC00);
}

// The character's UTF-8 bytes appended to out. The code must be a Unicode scalar value (not a
// surrogate, at most U+10FFFF).
void appendUtf8(std::string& out, char32_t code);

// UTF-16 code units as UTF-8. A surrogate without its partner becomes U+FFFD, as the tool writes
// for any text that is not valid, and the text goes on after it.
std::string utf8FromUtf16(std::span<const std::uint16_t> units);

}  // namespace orvane
