#pragma once
#include <string>
#include <string_view>

// Text services of the platform: UTF-8/UTF-16 conversion and Visual Basic's case mapping.
// Strings exchanged through automation are UTF-16, as BSTRs are.
namespace text {

std::u16string utf16(std::string_view utf8);
std::string utf8(std::u16string_view utf16);

// Visual Basic's LCase / UCase: full Unicode simple case mapping, length preserved.
std::u16string lcase(std::u16string_view s);
std::u16string ucase(std::u16string_view s);

// ASCII-only case-insensitive comparison, for member and class names.
bool equalsNoCaseAscii(std::string_view a, std::string_view b);
bool equalsNoCase(std::u16string_view a, std::u16string_view b);

}  // namespace text
