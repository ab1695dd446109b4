#pragma once
#include "platform/automation/variant.h"

// Visual Basic's arithmetic and concatenation on Variants, for the expressions of the session
// language. Objects take part through their default member; Null propagates through arithmetic
// and reads as "" in a concatenation; Empty reads as 0 or "". Integer results keep the wider
// integer type of the operands (Integer, Long) and raise 6 on overflow; anything with a Double,
// a Single or a numeric String is computed in Double; `/` always gives a Double.
namespace cli::script {

ole::Variant vbAdd(const ole::Variant& a, const ole::Variant& b);
ole::Variant vbSubtract(const ole::Variant& a, const ole::Variant& b);
ole::Variant vbMultiply(const ole::Variant& a, const ole::Variant& b);
ole::Variant vbDivide(const ole::Variant& a, const ole::Variant& b);
ole::Variant vbConcat(const ole::Variant& a, const ole::Variant& b);
ole::Variant vbNegate(const ole::Variant& a);
// Chr(n): the character of code n (0 to 255) in the Windows ANSI code page; 5 otherwise.
ole::Variant vbChr(const ole::Variant& code);

// The source text of errors the language itself raises (overflow, division by zero, ...).
inline constexpr const char16_t* kToolSource = u"k72058";

}  // namespace cli::script
