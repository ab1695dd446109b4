#include "platform/automation/error.h"

#include <unordered_map>

#include "platform/unicode/unicode.h"

namespace ole {

namespace {
std::string describe(const ErrorInfo& i) {
  return "error " + std::to_string(i.number) + ": " + text::utf8(i.description) +
         (i.source.empty() ? std::string() : " (" + text::utf8(i.source) + ")");
}
}  // namespace

Error::Error(ErrorInfo info) : info_(std::move(info)), what_(describe(info_)) {}

Error::Error(int32_t number, std::u16string source)
    : Error(ErrorInfo{number, std::move(source), standardDescription(number), {}, 0}) {}

Error::Error(int32_t number, std::u16string source, std::u16string description)
    : Error(ErrorInfo{number, std::move(source), std::move(description), {}, 0}) {}

std::u16string standardDescription(int32_t number) {
  static const std::unordered_map<int32_t, std::u16string> table = {
      {5, u"Invalid procedure call or argument"},
      {6, u"Overflow"},
      {7, u"Out of memory"},
      {9, u"Subscript out of range"},
      {11, u"Division by zero"},
      {13, u"Type mismatch"},
      {28, u"Out of stack space"},
      {35, u"Sub or Function not defined"},
      {52, u"Bad file name or number"},
      {53, u"File not found"},
      {58, u"File already exists"},
      {70, u"Permission denied"},
      {75, u"Path/File access error"},
      {76, u"Path not found"},
      {91, u"Object variable or With block variable not set"},
      {94, u"Invalid use of Null"},
      {424, u"Object required"},
      {429, u"ActiveX component can't create object"},
      {438, u"Object doesn't support this property or method"},
      {448, u"Named argument not found"},
      {449, u"Argument not optional"},
      {450, u"Wrong number of arguments or invalid property assignment"},
      {462, u"The remote server machine does not exist or is unavailable"},
      {4120, u"Bad parameter"},
      {4198, u"Command failed"},
      {4248, u"This command is not available because no document is open."},
      {4605,
       u"This method or property is not available because this command is not available "
       u"for reading."},
      {4608, u"Value out of range"},
      {5174, u"This file could not be found."},
      {5273, u"The document name or path is not valid."},
      {5792, u"The file appears to be corrupted."},
      {5825, u"Object has been deleted."},
      {5843, u"One of the values passed to this method or property is out of range."},
      {5941, u"The requested member of the collection does not exist."},
      {5991,
       u"Cannot access individual rows in this collection because the table has vertically "
       u"merged cells."},
      {5992,
       u"Cannot access individual columns in this collection because the table has mixed "
       u"cell widths."},
      {6028, u"The range cannot be deleted."},
  };
  auto it = table.find(number);
  return it == table.end() ? std::u16string() : it->second;
}

std::u16string hresultDescription(HRESULT h) {
  switch (static_cast<uint32_t>(h)) {
    case 0x8000FFFFu:
      return u"Catastrophic failure";
    case 0x80004001u:
      return u"Not implemented";
    case 0x80004002u:
      return u"No such interface supported";
    case 0x80004003u:
      return u"Invalid pointer";
    case 0x80004005u:
      return u"Unspecified error";
    case 0x80070057u:
      return u"The parameter is incorrect.";
    case 0x80040111u:
      return u"ClassFactory cannot supply requested class";
    case 0x80040154u:
      return u"Class not registered";
    case 0x80040150u:
      return u"Could not read key from registry";
    case 0x80040151u:
      return u"Could not write key to registry";
    case 0x80040200u:
      return u"Error in registration of the type library";
    case 0x80040201u:
      return u"Error in registration of the class";
    case 0x80040110u:
      return u"Class does not support aggregation (or class object is remote)";
    case 0x800401F9u:
      return u"Error in the DLL";
    case 0x80080005u:
      return u"Server execution failed";
    case 0x800401E3u:
      return u"Operation unavailable";
    case 0x800401F3u:
      return u"Invalid class string";
    case 0x800401F8u:
      return u"DLL for class not found";
    case 0x80010001u:
      return u"Call was rejected by callee.";
    case 0x8001010Au:
      return u"The message filter indicated that the application is busy.";
    case 0x800706BAu:
      return u"The RPC server is unavailable.";
    case 0x800706BEu:
      return u"The remote procedure call failed.";
    case 0x80010007u:
      return u"The callee (server [not server application]) is not available and disappeared; "
             u"all connections are invalid. The call may have executed.";
    case 0x80010012u:
      return u"The callee (server [not server application]) is not available and disappeared; "
             u"all connections are invalid. The call did not execute.";
    default:
      return u"Automation error";
  }
}

HRESULT reportError(const Error& e) {
  setErrorInfo(e.info());
  HRESULT h = e.hresult();
  return failed(h) ? h : E_FAIL;
}

Error errorFromHresult(HRESULT h) {
  int32_t number = numberFromHresult(h);
  // The late-binding status codes reach Visual Basic code as its own run-time errors.
  switch (static_cast<uint32_t>(h)) {
    case 0x80020003u:  // DISP_E_MEMBERNOTFOUND
    case 0x80020006u:  // DISP_E_UNKNOWNNAME
      number = vb::NoSuchMember;
      break;
    case 0x8002000Eu:
      number = vb::WrongArgumentCount;
      break;  // DISP_E_BADPARAMCOUNT
    case 0x8002000Fu:
      number = vb::ArgumentNotOptional;
      break;  // DISP_E_PARAMNOTOPTIONAL
    case 0x80020005u:
      number = vb::TypeMismatch;
      break;  // DISP_E_TYPEMISMATCH
    case 0x8002000Au:
      number = vb::Overflow;
      break;  // DISP_E_OVERFLOW
    case 0x8002000Bu:
      number = vb::SubscriptOutOfRange;
      break;  // DISP_E_BADINDEX
    case 0x80020004u:
      number = vb::NamedArgumentNotFound;
      break;  // DISP_E_PARAMNOTFOUND
    case 0x80040154u:
    case 0x800401F3u:
    case 0x800401F8u:
    case 0x800401F9u:
    case 0x80080005u:
    case 0x80040111u:
      number = vb::CantCreateObject;
      break;
    case 0x800706BAu:
    // The server's process ended in the middle of the call: for the caller it is gone as well.
    case 0x800706BEu:
    case 0x80010007u:
    case 0x80010012u:
      number = vb::ServerUnavailable;
      break;
    default:
      break;
  }
  std::u16string desc = standardDescription(number);
  if (desc.empty()) desc = hresultDescription(h);
  return Error(number, {}, desc);
}

void check(HRESULT h) {
  if (succeeded(h)) {
    return;
  }
  auto info = takeErrorInfo();
  // The system's error object carries no number: the failure it describes gives it.
  if (info && info->number == 0) info->number = numberFromHresult(h);
  if (info && hresultFromNumber(info->number) == h) throw Error(*info);
  // Error information left by another call does not describe this failure.
  throw errorFromHresult(h);
}

}  // namespace ole
