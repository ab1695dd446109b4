#pragma once
#include <string>

#include "platform/automation/error.h"

namespace k72058 {

// The one error reporter: raises the error being handled again with the same number,
// description, help file and help context, and a source text that locates it:
// "DLL K72058 - CLASSE " + class + LF + CR + " - SERVICE " + procedure + " - OBJET " + source.
[[noreturn]] void RemonteErreur(const ole::Error& current, const std::u16string& className,
                                const std::u16string& procedure);

// The located source text the reporter builds.
std::u16string locatedSource(const std::u16string& className, const std::u16string& procedure,
                             const std::u16string& source);

// Runs body; any error leaves through the reporter with the class and procedure names
// (the "trap and report" style of the component's procedures).
template <class F>
auto reported(const char16_t* className, const char16_t* procedure, F&& body) -> decltype(body()) {
  try {
    return body();
  } catch (const ole::Error& e) {
    RemonteErreur(e, className, procedure);
  }
}

// Runs one statement and ignores its error (the "skip each failing statement" style).
template <class F>
void ignoringErrors(F&& statement) {
  try {
    statement();
  } catch (const ole::Error&) {
  }
}

}  // namespace k72058
