#pragma once
#include <cstdint>

#include "platform/automation/hresult.h"

// The calling convention of every interface method and exported entry point: __stdcall on
// 32-bit Windows, the platform's only one elsewhere (64-bit Windows, Linux).
#if defined(_WIN32) && !defined(_WIN64)
#define K7_STDMETHODCALLTYPE __stdcall
#else
#define K7_STDMETHODCALLTYPE
#endif

// The scalar types that cross an interface slot, with the sizes COM gives them on every target.
namespace ole {

using ULONG = uint32_t;
using LONG = int32_t;
using UINT = uint32_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using SCODE = int32_t;
using BOOL = int32_t;
using OLECHAR = char16_t;
// A string of automation: UTF-16 text with its byte length in the four bytes before it and a
// terminating NUL after it. A null BSTR is the empty string.
using BSTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
// A boolean of automation: -1 for True, 0 for False, in 16 bits.
using VARIANT_BOOL = int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;
inline constexpr VARIANT_BOOL toVariantBool(bool b) {
  return b ? VARIANT_TRUE : VARIANT_FALSE;
}
// A date: days since 30 December 1899, the time of day as the fraction.
using DATE = double;
// A currency amount: a 64-bit integer scaled by 10 000.
struct CY {
  int64_t int64 = 0;
};

static_assert(sizeof(VARIANT_BOOL) == 2 && sizeof(OLECHAR) == 2 && sizeof(ULONG) == 4);
static_assert(sizeof(CY) == 8 && sizeof(DATE) == 8);

}  // namespace ole
