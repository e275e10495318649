// Any strings and numbers: the writer's text is one valid JSON document in valid UTF-8, or the
// writer refused a non-finite number.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/json_writer.h"
#include "base/tool_error.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/json_check.h"

namespace {

void writeAnyValue(orvane::testing::FuzzInput& input, orvane::JSONWriter& writer, int depth) {
  // Past depth 8 only the four scalar cases can be drawn, so nesting stops near nine levels and
  // each container holds at most four values.
  switch (depth > 8 ? input.inRange(0, 3) : input.inRange(0, 5)) {
    case 0:
      writer.writeString(input.string(256));
      break;
    case 1:
      // Drawn doubles and floats may be NaN or infinite, which is where the writer may refuse.
      writer.writeDouble(input.anyDouble());
      break;
    case 2:
      writer.writeFloat(input.anyFloat());
      break;
    case 3:
      writer.writeUnsigned(input.integral<std::uint32_t>());
      break;
    case 4: {
      writer.beginArray();
      const int count = input.inRange(0, 4);
      for (int i = 0; i < count; ++i)
        writeAnyValue(input, writer, depth + 1);
      writer.endArray();
      break;
    }
    default: {
      writer.beginObject();
      const int count = input.inRange(0, 4);
      for (int i = 0; i < count; ++i) {
        // Keys are arbitrary strings up to 32 units, and duplicate keys in one object are
        // possible.
        writer.key(input.string(32));
        writeAnyValue(input, writer, depth + 1);
      }
      writer.endObject();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvane::testing::FuzzInput input(data, size);
  orvane::JSONWriter writer;
  try {
    writeAnyValue(input, writer, 0);
  } catch (const orvane::EncodingError&) {
    // A refusal is an accepted outcome, and the partial text is not checked.
    return 0;
  }
  if (!orvane::testing::isValidJSONDocument(writer.text()))
    std::abort();
  return 0;
}
