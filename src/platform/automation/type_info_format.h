#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/automation/type_info.h"

// The two printed forms of a type library (see docs/type-library.md): a stable JSON document and
// a readable listing in the manner of an object viewer.
namespace ole {

nlohmann::ordered_json toJson(const TypeLibrary& library);
std::string toText(const TypeLibrary& library);

// A member id as the JSON form writes it: "0x68030003", "0x00000000".
std::string memidString(DISPID id);

}  // namespace ole
