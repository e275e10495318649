#include "base/utf16_text.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace orvane {
namespace {

std::string converted(std::u16string_view text) {
  const std::vector<std::uint16_t> units(text.begin(), text.end());
  return utf8FromUtf16(units);
}

const std::string fffd = "\xEF\xBF\xBD";

// Window titles on macOS come as UTF-16 and leave the tool as UTF-8.
TEST(Utf16ToUtf8, EncodesEveryLengthAndJoinsSurrogatePairs) {
  EXPECT_EQ(converted(u""), "");
  EXPECT_EQ(converted(u"a\u00e9\u7ec8\U0001F600"), "a\xC3\xA9\xE7\xBB\x88\xF0\x9F\x98\x80");
  EXPECT_EQ(converted(u"\uFFFF\U0010FFFF"), "\xEF\xBF\xBF\xF4\x8F\xBF\xBF");
}

TEST(Utf16ToUtf8, LoneSurrogatesBecomeReplacementCharacterAndTheTextGoesOn) {
  EXPECT_EQ(converted(u"a\xD83Dz"), "a" + fffd + "z");  // leading, then a letter
  EXPECT_EQ(converted(u"end\xD83D"), "end" + fffd);     // leading at the end
  EXPECT_EQ(converted(u"\xDE00x"), fffd + "x");         // trailing alone
  EXPECT_EQ(converted(u"\xDE00\xD83D"), fffd + fffd);   // a pair in the wrong order
  // A second leading surrogate still pairs with the trailing one after it.
  EXPECT_EQ(converted(u"\xD83D\xD83D\xDE00"), fffd + "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace orvane
