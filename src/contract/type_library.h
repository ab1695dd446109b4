#pragma once
#include "platform/automation/guid.h"
#include "platform/automation/type_info.h"

// The identity of the K72058 library and its type library (what the library's type-library
// resource holds).
namespace k72058 {

inline const ole::Guid LIBID_K72058 = ole::Guid::of("{0AF6CEF4-1B2C-4C42-B5D7-D5A4D126FCF7}");

inline const ole::Guid CLSID_Module = ole::Guid::of("{E7E826BF-9635-4CB7-A6F5-20A6C5E7DEBB}");
inline const ole::Guid IID__Module = ole::Guid::of("{911CEADF-3A19-4D82-A7B3-E7061E5663A8}");
inline const ole::Guid CLSID_ComplementInfo =
    ole::Guid::of("{D1AEAD1F-84E7-43F8-84E1-FB6CB16E56B5}");
inline const ole::Guid IID__ComplementInfo =
    ole::Guid::of("{0B4E714A-C10C-42DF-8A57-45822B2AF3EA}");
inline const ole::Guid CLSID_FichiersDeTravail =
    ole::Guid::of("{3E45C1D9-569E-498A-9B2D-0BECD8A69695}");
inline const ole::Guid IID__FichiersDeTravail =
    ole::Guid::of("{01E7A35C-B05A-43BA-AC0E-F9536977FD08}");
inline const ole::Guid GUID_Fichier = ole::Guid::of("{DD026141-413F-4A14-BD6E-082A8B3F6247}");

inline constexpr const char* kProgIdModule = "K72058.Module";
inline constexpr const char* kLibraryVersion = "1.0";

// The type library: identity, imports, the public classes, their interfaces (the host's
// AbstractModule and ComplementInfo included, as the component relies on them) and the record
// Fichier. The internal question classes 411 to 423 are not in it.
const ole::TypeLibrary& typeLibrary();

}  // namespace k72058
