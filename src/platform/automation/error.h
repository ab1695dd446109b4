#pragma once
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "platform/automation/hresult.h"

namespace ole {

// What an automation error carries, as the standard error object does.
struct ErrorInfo {
  int32_t number = 0;
  std::u16string source;
  std::u16string description;
  std::u16string helpFile;
  int32_t helpContext = 0;
  friend bool operator==(const ErrorInfo&, const ErrorInfo&) = default;
};

// The one exception type of the system. Number and description travel unchanged from where the
// error was first raised to the host; only the source text may grow on the way.
class Error : public std::exception {
 public:
  explicit Error(ErrorInfo info);
  // A numbered error with the standard description of Visual Basic (or Word) for that number.
  explicit Error(int32_t number, std::u16string source = {});
  Error(int32_t number, std::u16string source, std::u16string description);

  const ErrorInfo& info() const { return info_; }
  int32_t number() const { return info_.number; }
  const std::u16string& source() const { return info_.source; }
  const std::u16string& description() const { return info_.description; }
  HRESULT hresult() const { return hresultFromNumber(info_.number); }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  ErrorInfo info_;
  std::string what_;
};

// The standard description of a numbered error: Visual Basic's run-time errors and the Word
// errors this system meets; empty for an unknown number.
std::u16string standardDescription(int32_t number);
// Description of an HRESULT that is not a numbered error (the system's message table).
std::u16string hresultDescription(HRESULT h);

// Visual Basic's run-time error numbers.
namespace vb {
inline constexpr int32_t InvalidProcedureCall = 5;
inline constexpr int32_t Overflow = 6;
inline constexpr int32_t SubscriptOutOfRange = 9;
inline constexpr int32_t TypeMismatch = 13;
inline constexpr int32_t OutOfStackSpace = 28;
inline constexpr int32_t SubOrFunctionNotDefined = 35;
inline constexpr int32_t InvalidUseOfNull = 94;
inline constexpr int32_t FileNotFound = 53;
inline constexpr int32_t FileAlreadyExists = 58;
inline constexpr int32_t PermissionDenied = 70;
inline constexpr int32_t PathFileAccessError = 75;
inline constexpr int32_t PathNotFound = 76;
inline constexpr int32_t ObjectNotSet = 91;
inline constexpr int32_t ObjectRequired = 424;
inline constexpr int32_t CantCreateObject = 429;
inline constexpr int32_t NoSuchMember = 438;
inline constexpr int32_t NamedArgumentNotFound = 448;
inline constexpr int32_t ArgumentNotOptional = 449;
inline constexpr int32_t WrongArgumentCount = 450;
inline constexpr int32_t ServerUnavailable = 462;
}  // namespace vb

// The calling thread's error information (SetErrorInfo / GetErrorInfo). Reading takes it.
void setErrorInfo(std::optional<ErrorInfo> info);
std::optional<ErrorInfo> takeErrorInfo();
// The same as setErrorInfo(std::nullopt), cheaper: a caller does it before every call.
void clearErrorInfo();

// At an interface boundary: record the error for the caller and return its status code.
HRESULT reportError(const Error& e);
// On the caller's side: a failed status becomes the same Error again (number, source and
// description from the thread's error information when there is some).
void check(HRESULT h);
Error errorFromHresult(HRESULT h);

}  // namespace ole
