/*
 * Produces JSON text. appendJSONStringBody escapes quotes, backslashes, slashes and control bytes,
 * and puts U+FFFD in place of each maximal invalid UTF-8 run. JSONWriter appends tokens to out_
 * and decides where commas go. containerHasItems_ holds one flag for each open object or array,
 * telling whether it already has an item. afterKey_ makes the value that follows a key skip the
 * comma. Callers pair each begin with its end and write a key before each object value.
 */
#include "base/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "base/tool_error.h"

namespace orvane {

namespace {

// The length is at least 1 in every return of readUtf8, so the caller's loop always advances.
struct Utf8Step {
  std::size_t length;  // bytes consumed
  bool valid;          // false: the bytes are one maximal invalid run, shown as one U+FFFD
};

// Reads one UTF-8 sequence at text[at]. Overlong forms, surrogates and values above U+10FFFF are
// invalid; a broken sequence consumes only the bytes that could still have begun a valid one
// (the "maximal subpart" rule), so the replacement count matches what other decoders produce.
Utf8Step readUtf8(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80)
    return {1, true};
  // The second-byte range is narrowed for some leads. After E0 it must be A0..BF, which rules out
  // overlong forms. After ED it is capped at 9F, which rules out surrogates. After F0 it must be
  // at least 90, and after F4 it is capped at 8F, which keeps values at most U+10FFFF.
  std::size_t expected = 0;
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    expected = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    expected = 3;
    if (lead == 0xE0)
      secondLow = 0xA0;
    if (lead == 0xED)
      secondHigh = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    expected = 4;
    if (lead == 0xF0)
      secondLow = 0x90;
    if (lead == 0xF4)
      secondHigh = 0x8F;
  } else {
    // Continuation bytes 80..BF, the overlong leads C0 and C1, and F5..FF each count as one
    // invalid byte.
    return {1, false};
  }
  for (std::size_t i = 1; i < expected; ++i) {
    // A sequence cut off by the end of the text is one invalid run of the bytes read so far. For
    // example, a trailing E2 82 gives length 2 and one U+FFFD.
    if (at + i >= text.size())
      return {i, false};
    const auto byte = static_cast<unsigned char>(text[at + i]);
    const unsigned char low = i == 1 ? secondLow : 0x80;
    const unsigned char high = i == 1 ? secondHigh : 0xBF;
    // A byte out of range ends the run before it, so that byte is read again as a new lead. For
    // example, E0 41 gives U+FFFD and then 'A'.
    if (byte < low || byte > high)
      return {i, false};
  }
  return {expected, true};
}

void appendEscapedControl(std::string& out, unsigned char byte) {
  switch (byte) {
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default: {
      static constexpr char hex[] = "0123456789abcdef";
      out += "\\u00";
      out += hex[byte >> 4];
      out += hex[byte & 0x0F];
    }
  }
}

template <typename Number>
void appendNumber(std::string& out, Number value) {
  if constexpr (std::is_floating_point_v<Number>) {
    if (!std::isfinite(value)) {
      throw EncodingError("cannot write a non-finite number (NaN or infinity) as JSON");
    }
  }
  // 64 bytes holds any uint64_t and the shortest round-trip form of any float or double.
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

}  // namespace

void appendJSONStringBody(std::string& out, std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20) {
      appendEscapedControl(out, byte);
      ++at;
    } else if (byte == '"' || byte == '\\' || byte == '/') {
      out += '\\';
      out += static_cast<char>(byte);
      ++at;
    } else {
      const Utf8Step step = readUtf8(text, at);
      if (step.valid) {
        out.append(text.substr(at, step.length));
      } else {
        out += "\xEF\xBF\xBD";
      }
      at += step.length;
    }
  }
}

// Adds a comma before every item of a container except the first. In [1,2], the first value finds
// its flag false and sets it, and the second emits ','. A top-level value has no open container
// and gets no comma.
void JSONWriter::beforeValue() {
  // The key already took the comma and marked the object as having items, so its value adds
  // nothing.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!containerHasItems_.empty()) {
    if (containerHasItems_.back())
      out_ += ',';
    containerHasItems_.back() = true;
  }
}

void JSONWriter::beginObject() {
  beforeValue();
  out_ += '{';
  containerHasItems_.push_back(false);
}

void JSONWriter::endObject() {
  // Pops the flag without checking that the open container is an object.
  containerHasItems_.pop_back();
  out_ += '}';
}

void JSONWriter::beginArray() {
  beforeValue();
  out_ += '[';
  containerHasItems_.push_back(false);
}

void JSONWriter::endArray() {
  containerHasItems_.pop_back();
  out_ += ']';
}

// The key goes through writeString, so it receives the separating comma. afterKey_ then stops the
// value from adding a second one.
void JSONWriter::key(std::string_view name) {
  writeString(name);
  out_ += ':';
  afterKey_ = true;
}

void JSONWriter::writeString(std::string_view text) {
  beforeValue();
  out_ += '"';
  appendJSONStringBody(out_, text);
  out_ += '"';
}

void JSONWriter::writeBool(bool value) {
  beforeValue();
  out_ += value ? "true" : "false";
}

void JSONWriter::writeUnsigned(std::uint64_t value) {
  beforeValue();
  appendNumber(out_, value);
}

void JSONWriter::writeDouble(double value) {
  beforeValue();
  appendNumber(out_, value);
}

void JSONWriter::writeFloat(float value) {
  beforeValue();
  appendNumber(out_, value);
}

}  // namespace orvane
