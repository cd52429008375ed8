/*
 * Checks the UTF-16 to UTF-8 conversion against a table of texts and their exact bytes.
 */
#include <string>

#include <gtest/gtest.h>

#include "text_conversion.h"

using terrawick::host::utf16ToUtf8;

TEST(Utf16ToUtf8, ConvertsValidTextsAndEmptiesInvalidOnes) {
  struct Case {
    const wchar_t* text;
    std::string expected;
  };
  // One unpaired surrogate empties the whole text, not just that character. The valid pair D83C
  // DFE0 becomes four bytes.
  const Case cases[] = {
      {nullptr, ""},
      {L"", ""},
      {L"plain", "plain"},
      {L"with space", "with space"},
      {L"\u092C\u0940\u0918\u093E", "\xE0\xA4\xAC\xE0\xA5\x80\xE0\xA4\x98\xE0\xA4\xBE"},  // Hindi "bigha"
      {L"\U0001F3E0", "\xF0\x9F\x8F\xA0"},                                               // a surrogate pair
      {L"a\xD800z", ""},                                                                  // unpaired high
      {L"\xDC00", ""},                                                                    // unpaired low
  };
  for (const Case& c : cases) EXPECT_EQ(utf16ToUtf8(c.text), c.expected);
}
