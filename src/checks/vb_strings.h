#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"

// The string functions of Visual Basic the checks use, with Visual Basic's errors.
namespace k72058::vb {

// Left(s, n): the first n characters; a negative n raises 5.
inline std::u16string left(const std::u16string& s, int64_t n) {
  if (n < 0) throw ole::Error(ole::vb::InvalidProcedureCall);
  return s.substr(0, static_cast<size_t>(std::min<int64_t>(n, static_cast<int64_t>(s.size()))));
}

// Left(s, Len(s) - n): drops the last n characters; raises 5 when s is shorter than n.
inline std::u16string dropLast(const std::u16string& s, int64_t n) {
  return left(s, static_cast<int64_t>(s.size()) - n);
}

// Mid(s, start, length) with start counted from 1; a start below 1 raises 5.
inline std::u16string mid(const std::u16string& s, int64_t start, int64_t length) {
  if (start < 1 || length < 0) throw ole::Error(ole::vb::InvalidProcedureCall);
  if (static_cast<size_t>(start) > s.size()) return {};
  return s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length));
}

// Trim(s): leading and trailing spaces (U+0020 only) removed.
inline std::u16string trim(const std::u16string& s) {
  size_t b = s.find_first_not_of(u' ');
  if (b == std::u16string::npos) return {};
  size_t e = s.find_last_not_of(u' ');
  return s.substr(b, e - b + 1);
}

inline std::u16string lcase(const std::u16string& s) {
  return text::lcase(s);
}

}  // namespace k72058::vb
