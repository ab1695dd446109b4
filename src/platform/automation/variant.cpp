#include "platform/automation/variant.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/automation/late.h"
#include "platform/unicode/unicode.h"

namespace ole {

Variant::Variant(std::shared_ptr<const Record> r) noexcept : type_(VarType::Record) {
  new (&u_.rec) std::shared_ptr<const Record>(std::move(r));
}

void Variant::copyPayload(const Variant& o) {
  switch (o.type_) {
    case VarType::BStr:
      new (&u_.str) std::u16string(o.u_.str);
      break;
    case VarType::Dispatch:
      new (&u_.obj) ComPtr<IDispatch>(o.u_.obj);
      break;
    case VarType::Record:
      new (&u_.rec) std::shared_ptr<const Record>(o.u_.rec);
      break;
    default:
      u_.bits = o.u_.bits;
  }
}

void Variant::movePayload(Variant&& o) noexcept {
  switch (o.type_) {
    case VarType::BStr:
      new (&u_.str) std::u16string(std::move(o.u_.str));
      break;
    case VarType::Dispatch:
      new (&u_.obj) ComPtr<IDispatch>(std::move(o.u_.obj));
      break;
    case VarType::Record:
      new (&u_.rec) std::shared_ptr<const Record>(std::move(o.u_.rec));
      break;
    default:
      u_.bits = o.u_.bits;
  }
}

void Variant::destroyPayload() noexcept {
  switch (type_) {
    case VarType::BStr:
      u_.str.~basic_string();
      break;
    case VarType::Dispatch:
      u_.obj.~ComPtr();
      break;
    case VarType::Record:
      u_.rec.~shared_ptr();
      break;
    default:
      break;
  }
  u_.bits = 0;
}

const std::u16string& Variant::noString() {
  static const std::u16string none;
  return none;
}
constinit const ComPtr<IDispatch> Variant::kNoObject;
constinit const std::shared_ptr<const Record> Variant::kNoRecord;

bool Variant::isNumeric() const {
  switch (deref().type_) {
    case VarType::I2:
    case VarType::I4:
    case VarType::R4:
    case VarType::R8:
    case VarType::Bool:
      return true;
    default:
      return false;
  }
}

Variant Variant::value() const {
  const Variant& v = deref();
  if (v.type_ != VarType::Dispatch) return v;
  if (!v.u_.obj) throw Error(vb::ObjectNotSet);
  return defaultValue(v.u_.obj).value();
}

double bankersRound(double v) {
  return std::nearbyint(v);
}

namespace {

[[noreturn]] void mismatch() {
  throw Error(vb::TypeMismatch);
}

std::u16string ascii(const std::string& s) {
  return std::u16string(s.begin(), s.end());
}

// Visual Basic's printed form from printf's %g form: "1.5e-07" becomes "1.5E-07".
std::u16string vbNumber(double v, int digits) {
  if (v == 0) return u"0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  std::string s = buf;
  auto e = s.find('e');
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e);
    std::string ex = s.substr(e + 1);
    char sign = ex[0];
    std::string num = ex.substr(1);
    while (num.size() > 2 && num[0] == '0') num.erase(0, 1);
    s = mant + "E" + sign + num;
  }
  return ascii(s);
}

// Parses a numeric string as Visual Basic's conversions do (surrounding spaces allowed,
// "&H" hexadecimal); nullopt when it is not a number.
std::optional<double> parseNumber(std::u16string_view s) {
  std::string a;
  for (char16_t c : s) {
    if (c > 127) return std::nullopt;
    a.push_back(static_cast<char>(c));
  }
  size_t b = a.find_first_not_of(" \t");
  size_t e = a.find_last_not_of(" \t");
  if (b == std::string::npos) return std::nullopt;
  a = a.substr(b, e - b + 1);
  if (a.size() > 2 && a[0] == '&' && (a[1] == 'H' || a[1] == 'h')) {
    char* end = nullptr;
    long long x = std::strtoll(a.c_str() + 2, &end, 16);
    if (*end) return std::nullopt;
    return static_cast<double>(x);
  }
  for (char c : a) {
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
          c == 'e' || c == 'E'))
      return std::nullopt;
  }
  char* end = nullptr;
  double x = std::strtod(a.c_str(), &end);
  if (*end || end == a.c_str()) return std::nullopt;
  return x;
}

double stringToDouble(const std::u16string& s) {
  auto n = parseNumber(s);
  if (!n) {
    auto l = text::lcase(s);
    if (l == u"true") return -1;
    if (l == u"false") return 0;
    mismatch();
  }
  return *n;
}

}  // namespace

double Variant::toDouble() const {
  const Variant& v = deref();
  switch (v.type_) {
    case VarType::Empty:
      return 0;
    case VarType::Null:
      throw Error(vb::InvalidUseOfNull);
    case VarType::I2:
    case VarType::I4:
    case VarType::Bool:
      return v.u_.i4;
    case VarType::R4:
    case VarType::R8:
      return v.u_.r8;
    case VarType::BStr:
      return stringToDouble(v.u_.str);
    case VarType::Dispatch:
      return v.value().toDouble();
    default:
      mismatch();
  }
}

float Variant::toSingle() const {
  const Variant& v = deref();
  if (v.type_ == VarType::R4) return static_cast<float>(v.u_.r8);
  double d = toDouble();
  if (std::isfinite(d) && std::fabs(d) > FLT_MAX) throw Error(vb::Overflow);
  return static_cast<float>(d);
}

int32_t Variant::toLong() const {
  const Variant& v = deref();
  if (v.type_ == VarType::I2 || v.type_ == VarType::I4 || v.type_ == VarType::Bool) return v.u_.i4;
  double d = bankersRound(toDouble());
  if (!(d >= -2147483648.0 && d <= 2147483647.0)) throw Error(vb::Overflow);
  return static_cast<int32_t>(d);
}

int16_t Variant::toInt() const {
  const Variant& v = deref();
  double d = (v.type_ == VarType::I2 || v.type_ == VarType::I4 || v.type_ == VarType::Bool)
                 ? v.u_.i4
                 : bankersRound(toDouble());
  if (!(d >= -32768.0 && d <= 32767.0)) throw Error(vb::Overflow);
  return static_cast<int16_t>(d);
}

bool Variant::toBool() const {
  const Variant& v = deref();
  switch (v.type_) {
    case VarType::Bool:
    case VarType::I2:
    case VarType::I4:
      return v.u_.i4 != 0;
    default:
      return toDouble() != 0;
  }
}

std::u16string Variant::toString() const {
  const Variant& v = deref();
  switch (v.type_) {
    case VarType::Empty:
      return {};
    case VarType::Null:
      throw Error(vb::InvalidUseOfNull);
    case VarType::I2:
    case VarType::I4:
      return ascii(std::to_string(v.u_.i4));
    case VarType::R4:
      return formatSingle(static_cast<float>(v.u_.r8));
    case VarType::R8:
      return formatDouble(v.u_.r8);
    case VarType::Bool:
      return v.u_.i4 ? u"True" : u"False";
    case VarType::BStr:
      return v.u_.str;
    case VarType::Dispatch:
      return v.value().toString();
    default:
      mismatch();
  }
}

ComPtr<IDispatch> Variant::toObject() const {
  const Variant& v = deref();
  if (v.type_ == VarType::Dispatch) return v.u_.obj;
  if (v.type_ == VarType::Empty) return {};
  throw Error(vb::ObjectRequired);
}

std::u16string Variant::typeName() const {
  const Variant& v = deref();
  switch (v.type_) {
    case VarType::Empty:
      return u"Empty";
    case VarType::Null:
      return u"Null";
    case VarType::I2:
      return u"Integer";
    case VarType::I4:
      return u"Long";
    case VarType::R4:
      return u"Single";
    case VarType::R8:
      return u"Double";
    case VarType::Bool:
      return u"Boolean";
    case VarType::BStr:
      return u"String";
    case VarType::Error:
      return u"Error";
    case VarType::Record:
      return v.u_.rec ? v.u_.rec->typeName : u"Record";
    case VarType::Dispatch:
      return v.u_.obj ? ole::typeName(v.u_.obj) : u"Nothing";
    default:
      return u"Unknown";
  }
}

const Variant* Record::field(std::u16string_view name) const {
  for (auto& [n, v] : fields)
    if (text::equalsNoCase(n, name)) return &v;
  return nullptr;
}

std::u16string formatSingle(float v) {
  return vbNumber(v, 7);
}
std::u16string formatDouble(double v) {
  return vbNumber(v, 15);
}

std::u16string vbStr(const Variant& number) {
  const Variant& v = number.deref();
  if (v.type() == VarType::BStr || v.type() == VarType::Dispatch)
    return vbStr(v.value().toDouble());
  std::u16string s = v.toString();
  if (v.type() == VarType::Bool) s = v.toLong() ? u"-1" : u"0";
  if (!s.empty() && s[0] == u'-') return s;
  return u" " + s;
}

}  // namespace ole
