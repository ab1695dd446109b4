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

// The comparisons give True or False, Null when either side is Null. Numbers (and Empty, and
// Booleans, True being -1) compare as numbers; two strings compare code by code, as Option
// Compare Binary does; a string with a number compares as a number when it reads as one, and
// raises 13 otherwise.
enum class Comparison { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };
ole::Variant vbCompare(const ole::Variant& a, const ole::Variant& b, Comparison c);
// And, Or and Not: logical on Booleans, bitwise on numbers (in Integer when both are Integer or
// Boolean, in Long otherwise); Null as Visual Basic has it (False And Null is False, True Or Null
// is True, anything else with Null is Null).
ole::Variant vbAnd(const ole::Variant& a, const ole::Variant& b);
ole::Variant vbOr(const ole::Variant& a, const ole::Variant& b);
ole::Variant vbNot(const ole::Variant& a);
// The condition of an If: Null raises 94, a string that is neither a number nor True/False 13.
bool vbCondition(const ole::Variant& v);

// Visual Basic's functions: Len, Left, Right, Mid on the text of a value (Null gives Null), the
// conversions CStr, CLng, CSng, CDbl, CInt, CBool (Null raises 94), and RGB (each part 0 to 255,
// more counting as 255; a negative part raises 5).
ole::Variant vbLen(const ole::Variant& s);
ole::Variant vbLeft(const ole::Variant& s, const ole::Variant& n);
ole::Variant vbRight(const ole::Variant& s, const ole::Variant& n);
ole::Variant vbMid(const ole::Variant& s, const ole::Variant& start, const ole::Variant* length);
ole::Variant vbCStr(const ole::Variant& v);
ole::Variant vbCLng(const ole::Variant& v);
ole::Variant vbCSng(const ole::Variant& v);
ole::Variant vbCDbl(const ole::Variant& v);
ole::Variant vbCInt(const ole::Variant& v);
ole::Variant vbCBool(const ole::Variant& v);
ole::Variant vbRGB(const ole::Variant& r, const ole::Variant& g, const ole::Variant& b);

// The source text of errors the language itself raises (overflow, division by zero, ...).
inline constexpr const char16_t* kToolSource = u"k72058";

}  // namespace cli::script
