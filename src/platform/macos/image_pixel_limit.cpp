/*
 * Reads the first image's pixel width and height from an image source's properties and reports
 * whether together they exceed maximumImagePixels.
 */
#include "platform/macos/image_pixel_limit.h"

#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>
#include <optional>

#include "platform/macos/cf_ownership.h"

namespace orvane {

namespace {

// A missing key or a value that is not a CFNumber gives nullopt; a number is read as a signed
// 64-bit integer.
std::optional<std::int64_t> integerProperty(CFDictionaryRef properties, CFStringRef key) {
  const CFTypeRef value = CFDictionaryGetValue(properties, key);
  if (value == nullptr || CFGetTypeID(value) != CFNumberGetTypeID())
    return std::nullopt;
  std::int64_t integer = 0;
  CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt64Type, &integer);
  return integer;
}

}  // namespace

bool exceedsPixelLimit(CGImageSourceRef source) {
  const CfOwned<CFDictionaryRef> properties(CGImageSourceCopyPropertiesAtIndex(source, 0, nullptr));
  if (!properties)
    return false;
  const std::optional<std::int64_t> width =
      integerProperty(properties.get(), kCGImagePropertyPixelWidth);
  const std::optional<std::int64_t> height =
      integerProperty(properties.get(), kCGImagePropertyPixelHeight);
  // An image whose size is missing, unreadable or not positive is not counted as over the limit.
  if (!width || !height || *width <= 0 || *height <= 0)
    return false;
  // Each side alone is checked first so that the product cannot overflow.
  if (*width > maximumImagePixels || *height > maximumImagePixels)
    return true;
  return *width * *height > maximumImagePixels;
}

}  // namespace orvane
