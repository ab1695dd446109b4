#pragma once
#include <string>
#include <vector>

#include "platform/automation/activation.h"
#include "platform/automation/hresult.h"

// The library's self-registration (DllRegisterServer / DllUnregisterServer): the type library,
// and every public class of it with its CLSID, the library file serving it, the apartment model
// and the type library; Module also with its ProgID "K72058.Module". The internal question
// classes are not registered.
namespace k72058 {

std::vector<ole::ClassEntry> classEntries(const std::string& libraryPath);
ole::TypeLibEntry typeLibEntry(const std::string& libraryPath);

// Writes the entries into the class registry of the machine in force. On failure nothing of
// them is left and the result is SELFREG_E_TYPELIB or SELFREG_E_CLASS, with the thread's error
// information saying why.
ole::HRESULT registerServer(const std::string& libraryPath);
// Removes exactly the entries registerServer writes; entries of other classes stay.
ole::HRESULT unregisterServer();

}  // namespace k72058
