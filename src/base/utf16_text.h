#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orvane {

// The character's UTF-8 bytes appended to out. The code must be a Unicode scalar value (not a
// surrogate, at most U+10FFFF).
void appendUtf8(std::string& out, char32_t code);

// UTF-16 code units as UTF-8. A surrogate without its partner becomes U+FFFD, as the tool writes
// for any text that is not valid, and the text goes on after it.
std::string utf8FromUtf16(std::span<const std::uint16_t> units);

}  // namespace orvane
