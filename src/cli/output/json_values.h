#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/automation/error.h"
#include "platform/automation/variant.h"

// The JSON of the tool's output: one object a statement, its members in a fixed order.
namespace cli {

using Json = nlohmann::ordered_json;

// {"number":N,"source":"...","description":"..."}
Json errorJson(const ole::ErrorInfo& e);
// A value as `?` shows it: numbers, strings, booleans, null (Empty, Null, Nothing, missing),
// {"object":"TypeName"} for an object, {"record":"TypeName"} for a record.
Json valueJson(const ole::Variant& v);
// UTF-16 text as a JSON string (UTF-8; a lone surrogate becomes U+FFFD).
Json stringJson(std::u16string_view s);
// One line of output: compact, UTF-8, the usual escapes (\n, \r, \", \\, \u00XX).
std::string dumpLine(const Json& j);

}  // namespace cli
