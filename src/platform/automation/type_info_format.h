#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/automation/type_info.h"

// The printed forms of a type library (see docs/type-library.md): a stable JSON document, a
// readable listing in the manner of an object viewer, and IDL that an IDL compiler (widl, midl)
// turns into the binary type library. All three come from the same TypeLibrary.
namespace ole {

nlohmann::ordered_json toJson(const TypeLibrary& library);
std::string toText(const TypeLibrary& library);
std::string toIdl(const TypeLibrary& library);

// A member id as the JSON form writes it: "0x68030003", "0x00000000".
std::string memidString(DISPID id);

}  // namespace ole
