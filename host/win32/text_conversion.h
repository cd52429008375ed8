#pragma once

#include <string>

namespace terrawick::host {

// UTF-16 to UTF-8. No text, an empty text and a text that is not valid UTF-16 (an unpaired
// surrogate) all give the empty text.
std::string utf16ToUtf8(const wchar_t* text);

}  // namespace terrawick::host
