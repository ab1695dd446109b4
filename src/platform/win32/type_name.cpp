// The class name of an object on Windows, from its type information (oleaut32's ITypeInfo).
#include "platform/automation/late.h"

// After the automation layer's headers, whose names the system's macros would replace.
#include <oaidl.h>
#include <windows.h>

namespace ole {

std::u16string typeInfoName(IDispatch* obj) {
  if (!obj) return {};
  void* raw = nullptr;
  if (obj->GetTypeInfo(0, 0, &raw) < 0 || !raw) return {};
  auto* info = static_cast<::ITypeInfo*>(raw);
  ::BSTR name = nullptr;
  std::u16string out;
  if (SUCCEEDED(info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr)) && name)
    out.assign(reinterpret_cast<const char16_t*>(name), ::SysStringLen(name));
  // A class's default interface is named after it with a leading underscore ("_Module" of
  // Module); Visual Basic's TypeName gives the class's name.
  if (out.size() > 1 && out[0] == u'_') out.erase(0, 1);
  ::SysFreeString(name);
  info->Release();
  return out;
}

}  // namespace ole
