/*
 * Gives the case and normalisation operations on Windows: each converts UTF-8 to UTF-16 strictly,
 * transforms it with LCMapStringEx or NormalizeString, and converts back strictly, so invalid
 * UTF-8 or an unpaired surrogate in the result yields nothing. Windows is first asked for the
 * size, then a buffer of that size is filled.
 */
#include "base/unicode_text.h"

#include <windows.h>

#include <cstddef>

namespace orvane {

namespace {

std::optional<std::wstring> wideOf(std::string_view text) {
  // Empty input is answered at once, since a zero length from MultiByteToWideChar would otherwise
  // read as failure.
  if (text.empty())
    return std::wstring();
  const int size = static_cast<int>(text.size());
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  // With MB_ERR_INVALID_CHARS, any invalid UTF-8 sequence makes the call fail and so returns
  // nothing.
  if (length <= 0)
    return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
  return wide;
}

std::optional<std::string> utf8Of(const std::wstring& wide) {
  if (wide.empty())
    return std::string();
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, nullptr,
                                         0, nullptr, nullptr);
  if (length <= 0)
    return std::nullopt;
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, text.data(), length,
                      nullptr, nullptr);
  return text;
}

// The invariant locale's linguistic casing: the same in every language (no Turkish dotless i).
std::optional<std::string> mapped(std::string_view text, DWORD flags) {
  const std::optional<std::wstring> wide = wideOf(text);
  if (!wide)
    return std::nullopt;
  if (wide->empty())
    return std::string();
  const int size = static_cast<int>(wide->size());
  const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, flags, wide->data(), size, nullptr, 0,
                                   nullptr, nullptr, 0);
  // The input is non-empty here, so a zero length can only mean failure.
  if (length <= 0)
    return std::nullopt;
  std::wstring result(static_cast<std::size_t>(length), L'\0');
  LCMapStringEx(LOCALE_NAME_INVARIANT, flags, wide->data(), size, result.data(), length, nullptr,
                nullptr, 0);
  return utf8Of(result);
}

}  // namespace

std::optional<std::string> lowercasedText(std::string_view text) {
  return mapped(text, LCMAP_LOWERCASE | LCMAP_LINGUISTIC_CASING);
}

// Windows has no full case folding; the invariant lower case is its nearest, so "Groß" and
// "GROSS" stay apart here.
std::optional<std::string> caseFoldedText(std::string_view text) {
  return lowercasedText(text);
}

std::optional<std::string> composedText(std::string_view text) {
  const std::optional<std::wstring> wide = wideOf(text);
  if (!wide)
    return std::nullopt;
  if (wide->empty())
    return std::string();
  const int size = static_cast<int>(wide->size());
  int length = NormalizeString(NormalizationC, wide->data(), size, nullptr, 0);
  // The first answer is an estimate; a longer result asks again with the size it needs.
  for (int attempt = 0; length > 0 && attempt < 4; ++attempt) {
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    const int written = NormalizeString(NormalizationC, wide->data(), size, result.data(), length);
    // written may fall short of the buffer, so the string is trimmed to it.
    if (written > 0) {
      result.resize(static_cast<std::size_t>(written));
      return utf8Of(result);
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
      return std::nullopt;
    // A failed call returns the negative of its next size estimate, so negating it gives the new
    // buffer length; after four tries the text gives nothing.
    length = -written;
  }
  return std::nullopt;
}

}  // namespace orvane
