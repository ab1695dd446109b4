#pragma once
#include <cstdint>

namespace ole {

// COM status codes. Only the values this system exchanges are named.
using HRESULT = int32_t;

constexpr HRESULT hr(uint32_t v) {
  return static_cast<HRESULT>(v);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_UNEXPECTED = hr(0x8000FFFF);
inline constexpr HRESULT E_NOTIMPL = hr(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = hr(0x80004002);
inline constexpr HRESULT E_POINTER = hr(0x80004003);
inline constexpr HRESULT E_FAIL = hr(0x80004005);
inline constexpr HRESULT E_INVALIDARG = hr(0x80070057);
inline constexpr HRESULT E_OUTOFMEMORY = hr(0x8007000E);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = hr(0x80020003);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = hr(0x80020004);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = hr(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = hr(0x80020006);
inline constexpr HRESULT DISP_E_EXCEPTION = hr(0x80020009);
inline constexpr HRESULT DISP_E_OVERFLOW = hr(0x8002000A);
inline constexpr HRESULT DISP_E_BADINDEX = hr(0x8002000B);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = hr(0x8002000E);
inline constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = hr(0x8002000F);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = hr(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = hr(0x80040111);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = hr(0x80040154);
inline constexpr HRESULT REGDB_E_READREGDB = hr(0x80040150);
inline constexpr HRESULT REGDB_E_WRITEREGDB = hr(0x80040151);
inline constexpr HRESULT SELFREG_E_TYPELIB = hr(0x80040200);
inline constexpr HRESULT SELFREG_E_CLASS = hr(0x80040201);
inline constexpr HRESULT MK_E_UNAVAILABLE = hr(0x800401E3);
inline constexpr HRESULT CO_E_CLASSSTRING = hr(0x800401F3);
inline constexpr HRESULT CO_E_DLLNOTFOUND = hr(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = hr(0x800401F9);
inline constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = hr(0x80080005);
inline constexpr HRESULT RPC_E_CALL_REJECTED = hr(0x80010001);
inline constexpr HRESULT RPC_E_SERVERCALL_RETRYLATER = hr(0x8001010A);
inline constexpr HRESULT RPC_S_SERVER_UNAVAILABLE = hr(0x800706BA);
// A server process that ends while a call is in progress: the call fails with one of these.
inline constexpr HRESULT RPC_S_CALL_FAILED = hr(0x800706BE);
inline constexpr HRESULT RPC_E_SERVER_DIED = hr(0x80010007);
inline constexpr HRESULT RPC_E_SERVER_DIED_DNE = hr(0x80010012);

inline constexpr bool failed(HRESULT h) {
  return h < 0;
}
inline constexpr bool succeeded(HRESULT h) {
  return h >= 0;
}

// Visual Basic and Word raise their numbered errors in the FACILITY_CONTROL range.
inline constexpr HRESULT hresultFromNumber(int32_t number) {
  if (number > 0 && number <= 0xFFFF) return hr(0x800A0000u | static_cast<uint32_t>(number));
  return number;  // already an HRESULT (negative) or 0
}
inline constexpr int32_t numberFromHresult(HRESULT h) {
  if ((static_cast<uint32_t>(h) & 0xFFFF0000u) == 0x800A0000u) return h & 0xFFFF;
  return h;
}

}  // namespace ole
