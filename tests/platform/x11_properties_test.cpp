/*
 * Decodes window properties from PropertyView values built by hand. text wraps 8-bit data of a
 * given type, and Words lays out 32-bit items in host byte order. Each test checks that one
 * decoder accepts only the type and format it expects and otherwise gives nullopt or an empty
 * list. The three constants give the decoders distinct atom values to compare types against.
 */
#include "platform/x11/x11_properties.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace orvane::x11 {
namespace {

constexpr xcb_atom_t utf8String = 300;
constexpr xcb_atom_t compoundText = 301;
constexpr xcb_atom_t wmState = 302;

PropertyView text(xcb_atom_t type, std::string_view bytes) {
  return {type, 8, bytes};
}

// Items of a format-32 property, in the client's byte order as xcb hands them over.
struct Words {
  // Copies four bytes per value straight from the list, so the bytes are in host order. An empty
  // list skips the copy entirely.
  explicit Words(std::initializer_list<std::uint32_t> values) : storage(values.size() * 4, '\0') {
    if (!storage.empty())
      std::memcpy(storage.data(), std::data(values), storage.size());
  }
  // The format can be overridden to show that decoders reject the wrong item size.
  PropertyView as(xcb_atom_t type, std::uint8_t format = 32) const {
    return {type, format, storage};
  }
  std::string storage;
};

TEST(PropertyDecoding, AbsentPropertyGivesNothing) {
  // A null reply gives the view of an absent property, which every decoder treats as nothing.
  const PropertyView absent = viewOf(nullptr);
  EXPECT_EQ(utf8Text(absent, utf8String), std::nullopt);
  EXPECT_EQ(legacyText(absent, utf8String, compoundText), std::nullopt);
  EXPECT_EQ(classPart(absent), std::nullopt);
  EXPECT_EQ(cardinal(absent), std::nullopt);
  EXPECT_TRUE(atomList(absent).empty());
  // An atom the server does not know is 0, the type of an absent property: still absent.
  EXPECT_EQ(utf8Text(absent, XCB_ATOM_NONE), std::nullopt);
  // wmStateValue likewise gives nothing when the WM_STATE atom passed in is unknown.
  EXPECT_EQ(wmStateValue(absent, XCB_ATOM_NONE), std::nullopt);
}

TEST(PropertyDecoding, NetWmNameMustBeUtf8StringOfBytes) {
  EXPECT_EQ(utf8Text(text(utf8String,
                          "Gr\xc3\xbc\xc3\x9f"
                          "e"),
                     utf8String),
            "Grüße");
  EXPECT_EQ(utf8Text(text(utf8String, ""), utf8String), "");
  // Invalid UTF-8 is passed on for the JSON writer to repair.
  EXPECT_EQ(utf8Text(text(utf8String, "\xff\xfe"), utf8String), "\xff\xfe");
  // A STRING-typed value is refused even though its bytes are valid, and so is 32-bit data of the
  // right type.
  EXPECT_EQ(utf8Text(text(XCB_ATOM_STRING, "x"), utf8String), std::nullopt);
  EXPECT_EQ(utf8Text(Words{1}.as(utf8String), utf8String), std::nullopt);
}

TEST(PropertyDecoding, WmNameIsConvertedByItsType) {
  // STRING and COMPOUND_TEXT bytes are read as Latin-1 here, while UTF8_STRING is kept as is.
  // Another type, or 16-bit data, gives nothing.
  EXPECT_EQ(legacyText(text(XCB_ATOM_STRING, "caf\xe9"), utf8String, compoundText), "café");
  EXPECT_EQ(legacyText(text(utf8String, "caf\xc3\xa9"), utf8String, compoundText), "café");
  EXPECT_EQ(legacyText(text(compoundText, "caf\xe9"), utf8String, compoundText), "café");
  EXPECT_EQ(legacyText(text(XCB_ATOM_INTEGER, "x"), utf8String, compoundText), std::nullopt);
  EXPECT_EQ(legacyText(PropertyView{XCB_ATOM_STRING, 16, "xx"}, utf8String, compoundText),
            std::nullopt);
}

TEST(PropertyDecoding, ClassIsTheSecondStringEvenWithoutItsTerminator) {
  using namespace std::string_view_literals;
  // The class is the part after the first NUL, up to the next NUL or the end. A missing or empty
  // second part gives nothing, and bytes after its terminator are ignored. It is converted from
  // Latin-1 like WM_NAME, and a UTF8_STRING type is refused.
  EXPECT_EQ(classPart(text(XCB_ATOM_STRING, "xterm\0XTerm\0"sv)), "XTerm");
  EXPECT_EQ(classPart(text(XCB_ATOM_STRING, "xterm\0XTerm"sv)), "XTerm");
  EXPECT_EQ(classPart(text(XCB_ATOM_STRING, "xterm\0Caf\xe9\0extra"sv)), "Café");
  EXPECT_EQ(classPart(text(XCB_ATOM_STRING, "xterm"sv)), std::nullopt);
  EXPECT_EQ(classPart(text(XCB_ATOM_STRING, "xterm\0"sv)), std::nullopt);
  EXPECT_EQ(classPart(text(XCB_ATOM_STRING, "xterm\0\0"sv)), std::nullopt);
  EXPECT_EQ(classPart(text(utf8String, "a\0b"sv)), std::nullopt);
}

TEST(PropertyDecoding, CardinalNeedsTypeFormatAndOneItem) {
  // The first of several items is taken. An empty list, 8-bit data even of the right length, or
  // the INTEGER type gives nothing.
  EXPECT_EQ(cardinal(Words{4242, 7}.as(XCB_ATOM_CARDINAL)), 4242u);
  EXPECT_EQ(cardinal(Words{0xffffffff}.as(XCB_ATOM_CARDINAL)), 0xffffffffu);
  EXPECT_EQ(cardinal(Words{}.as(XCB_ATOM_CARDINAL)), std::nullopt);
  EXPECT_EQ(cardinal(text(XCB_ATOM_STRING, "4242")), std::nullopt);
  EXPECT_EQ(cardinal(text(XCB_ATOM_CARDINAL, "\xff\xff\xff\xff")), std::nullopt);
  EXPECT_EQ(cardinal(Words{5}.as(XCB_ATOM_INTEGER)), std::nullopt);
}

TEST(PropertyDecoding, AtomListsAndWmState) {
  // Atom lists need type ATOM and format 32; anything else yields an empty list, not an error.
  EXPECT_EQ(atomList(Words{1, 2, 3}.as(XCB_ATOM_ATOM)), (std::vector<xcb_atom_t>{1, 2, 3}));
  EXPECT_TRUE(atomList(Words{1}.as(XCB_ATOM_CARDINAL)).empty());
  EXPECT_TRUE(atomList(Words{1}.as(XCB_ATOM_ATOM, 16)).empty());
  // The first item is returned only when the type is the WM_STATE atom passed in; CARDINAL is
  // refused.
  EXPECT_EQ(wmStateValue(Words{3, 0}.as(wmState), wmState), 3u);
  EXPECT_EQ(wmStateValue(Words{3, 0}.as(XCB_ATOM_CARDINAL), wmState), std::nullopt);
}

}  // namespace
}  // namespace orvane::x11
