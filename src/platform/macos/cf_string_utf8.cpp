#include "platform/macos/cf_string_utf8.h"

#include <cstdint>
#include <type_traits>
#include <vector>

#include "base/utf16_text.h"

namespace orvane {

static_assert(std::is_same_v<UniChar, std::uint16_t>, "UniChar is a UTF-16 code unit");

// Through UTF-16 rather than CFStringGetBytes, whose loss byte would turn a lone surrogate into
// a plain '?' where the tool everywhere else writes U+FFFD.
std::string utf8String(CFStringRef string) {
  std::vector<UniChar> units(static_cast<std::size_t>(CFStringGetLength(string)));
  if (units.empty())
    return {};
  CFStringGetCharacters(string, CFRangeMake(0, static_cast<CFIndex>(units.size())), units.data());
  return utf8FromUtf16(units);
}

}  // namespace orvane
