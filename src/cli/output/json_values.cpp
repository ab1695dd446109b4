#include "cli/output/json_values.h"

#include <cstdlib>

#include "platform/automation/late.h"
#include "platform/unicode/unicode.h"

namespace cli {

Json stringJson(std::u16string_view s) {
  return Json(text::utf8(s));
}

Json errorJson(const ole::ErrorInfo& e) {
  Json j = Json::object();
  j["number"] = e.number;
  j["source"] = stringJson(e.source);
  j["description"] = stringJson(e.description);
  return j;
}

Json valueJson(const ole::Variant& in) {
  const ole::Variant& v = in.deref();
  switch (v.type()) {
    case ole::VarType::I2:
    case ole::VarType::I4:
      return Json(v.toLong());
    case ole::VarType::R4: {
      // The Single's own shortest digits, not those of its widening to Double.
      std::string digits = text::utf8(ole::formatSingle(v.toSingle()));
      return Json(std::strtod(digits.c_str(), nullptr));
    }
    case ole::VarType::R8:
      return Json(v.toDouble());
    case ole::VarType::BStr:
      return stringJson(v.rawString());
    case ole::VarType::Bool:
      return Json(v.toBool());
    case ole::VarType::Dispatch: {
      if (!v.rawObject()) return Json(nullptr);
      Json j = Json::object();
      j["object"] = stringJson(ole::typeName(v.rawObject()));
      return j;
    }
    case ole::VarType::Record: {
      Json j = Json::object();
      j["record"] = v.recordInfo() ? stringJson(v.typeName()) : Json("");
      return j;
    }
    default:
      return Json(nullptr);
  }
}

std::string dumpLine(const Json& j) {
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace cli
