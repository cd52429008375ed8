/*
 * Converts zero-terminated UTF-16 to UTF-8 by measuring first and then writing; null or malformed
 * text gives an empty string.
 */
#include "text_conversion.h"

#include <windows.h>

namespace terrawick::host {

std::string utf16ToUtf8(const wchar_t* text) {
  if (!text) return {};
  // The length -1 counts the terminator too, so "ab" measures 3 and the string gets 2 bytes.
  const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};  // failed, or only the terminating zero
  std::string utf8(static_cast<size_t>(size - 1), '\0');
  const int length = static_cast<int>(wcslen(text));
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, utf8.data(), size - 1, nullptr, nullptr) == 0)
    return {};
  return utf8;
}

}  // namespace terrawick::host
