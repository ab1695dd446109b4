#include "platform/automation/variant.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/automation/late.h"
#include "platform/automation/record_info.h"
#include "platform/unicode/unicode.h"

namespace ole {

Variant::Variant(ComPtr<IRecordInfo> info, void* data) noexcept : vt_(VarType::Record) {
  u_.rec.pvRecord = data;
  u_.rec.pRecInfo = info.detach();
}

Variant Variant::unknown(ComPtr<IUnknown> p) {
  Variant v;
  v.vt_ = VarType::Unknown;
  v.u_.punkVal = p.detach();
  return v;
}

void Variant::copyPayload(const Variant& o) {
  switch (o.vt_) {
    case VarType::BStr:
      u_.bstrVal = o.u_.bstrVal ? allocBstr(bstrView(o.u_.bstrVal)) : nullptr;
      break;
    case VarType::Dispatch:
      new (&u_.obj) ComPtr<IDispatch>(o.u_.obj);
      break;
    case VarType::Unknown:
      u_.punkVal = o.u_.punkVal;
      if (u_.punkVal) u_.punkVal->AddRef();
      break;
    case VarType::Record: {
      u_.rec = {nullptr, nullptr};
      IRecordInfo* info = o.u_.rec.pRecInfo;
      if (!info) break;
      void* copy = nullptr;
      if (o.u_.rec.pvRecord) {
        HRESULT h = info->RecordCreateCopy(o.u_.rec.pvRecord, &copy);
        if (failed(h)) {
          vt_ = VarType::Empty;
          throw errorFromHresult(h);
        }
      }
      info->AddRef();
      u_.rec = {copy, info};
      break;
    }
    default:
      u_.bits = o.u_.bits;
  }
}

void Variant::movePayload(Variant&& o) noexcept {
  switch (o.vt_) {
    case VarType::BStr:
      u_.bstrVal = std::exchange(o.u_.bstrVal, nullptr);
      break;
    case VarType::Dispatch:
      new (&u_.obj) ComPtr<IDispatch>(std::move(o.u_.obj));
      break;
    case VarType::Unknown:
      u_.punkVal = std::exchange(o.u_.punkVal, nullptr);
      break;
    case VarType::Record:
      u_.rec = std::exchange(o.u_.rec, {nullptr, nullptr});
      break;
    default:
      u_.bits = o.u_.bits;
  }
}

void Variant::destroyPayload() noexcept {
  switch (vt_) {
    case VarType::BStr:
      SysFreeString(u_.bstrVal);
      break;
    case VarType::Dispatch:
      u_.obj.~ComPtr();
      break;
    case VarType::Unknown:
      if (u_.punkVal) u_.punkVal->Release();
      break;
    case VarType::Record:
      if (IRecordInfo* info = u_.rec.pRecInfo) {
        if (u_.rec.pvRecord) info->RecordDestroy(u_.rec.pvRecord);
        info->Release();
      }
      break;
    default:
      break;
  }
  u_.rec = {nullptr, nullptr};
}

const ComPtr<IDispatch>& Variant::noObject() {
  static const ComPtr<IDispatch> none;
  return none;
}

std::u16string_view Variant::rawString() const {
  const Variant& v = deref();
  if (v.vt_ == VarType::BStr) return bstrView(v.u_.bstrVal);
  if (v.vt_ == byRefOf(VarType::BStr)) return bstrView(*static_cast<BSTR*>(v.u_.byref));
  return {};
}

BSTR Variant::rawBstr() const {
  const Variant& v = deref();
  return v.vt_ == VarType::BStr ? v.u_.bstrVal : nullptr;
}

const ComPtr<IDispatch>& Variant::rawObject() const {
  const Variant& v = deref();
  if (v.vt_ == VarType::Dispatch) return v.u_.obj;
  // The caller's IDispatch* slot has the layout of the one-pointer ComPtr.
  if (v.vt_ == byRefOf(VarType::Dispatch)) return *static_cast<ComPtr<IDispatch>*>(v.u_.byref);
  return noObject();
}

IRecordInfo* Variant::recordInfo() const {
  const Variant& v = deref();
  return v.vt_ == VarType::Record ? v.u_.rec.pRecInfo : nullptr;
}

void* Variant::recordData() const {
  const Variant& v = deref();
  return v.vt_ == VarType::Record ? v.u_.rec.pvRecord : nullptr;
}

Variant Variant::field(std::u16string_view name) const {
  IRecordInfo* info = recordInfo();
  if (!info || !recordData()) throw Error(vb::TypeMismatch);
  std::u16string n(name);
  Variant out;
  if (failed(info->GetField(recordData(), n.c_str(), &out))) throw Error(vb::NoSuchMember);
  return out;
}

Variant Variant::loaded() const {
  if (!isTypedRef()) return deref();
  const void* p = u_.byref;
  switch (static_cast<VarType>(static_cast<uint16_t>(vt_) & 0xBFFF)) {
    case VarType::I2:
      return Variant(*static_cast<const int16_t*>(p));
    case VarType::I4:
      return Variant(*static_cast<const int32_t*>(p));
    case VarType::R4:
      return Variant(*static_cast<const float*>(p));
    case VarType::R8:
      return Variant(*static_cast<const double*>(p));
    case VarType::Cy:
      return currency(*static_cast<const CY*>(p));
    case VarType::Date:
      return date(*static_cast<const DATE*>(p));
    case VarType::BStr:
      return Variant(bstrView(*static_cast<const BSTR*>(p)));
    case VarType::Dispatch:
      return Variant(ComPtr<IDispatch>(*static_cast<IDispatch* const*>(p)));
    case VarType::Unknown:
      return unknown(ComPtr<IUnknown>(*static_cast<IUnknown* const*>(p)));
    case VarType::Error:
      return error(*static_cast<const SCODE*>(p));
    case VarType::Bool:
      return boolean(*static_cast<const VARIANT_BOOL*>(p) != 0);
    default:
      throw Error(vb::TypeMismatch);
  }
}

void Variant::assignThrough(const Variant& value) {
  if (!isRef()) {
    *this = value;
    return;
  }
  if (vt_ == VarType::ByRef) {
    *u_.pvarVal = value;
    return;
  }
  void* p = u_.byref;
  switch (static_cast<VarType>(static_cast<uint16_t>(vt_) & 0xBFFF)) {
    case VarType::I2:
      *static_cast<int16_t*>(p) = value.toInt();
      break;
    case VarType::I4:
      *static_cast<int32_t*>(p) = value.toLong();
      break;
    case VarType::R4:
      *static_cast<float*>(p) = value.toSingle();
      break;
    case VarType::R8:
      *static_cast<double*>(p) = value.toDouble();
      break;
    case VarType::Bool:
      *static_cast<VARIANT_BOOL*>(p) = toVariantBool(value.toBool());
      break;
    case VarType::BStr: {
      BSTR fresh = allocBstr(value.toString());
      SysFreeString(std::exchange(*static_cast<BSTR*>(p), fresh));
      break;
    }
    case VarType::Dispatch: {
      IDispatch* fresh = value.toObject().detach();
      if (IDispatch* old = std::exchange(*static_cast<IDispatch**>(p), fresh)) old->Release();
      break;
    }
    default:
      throw Error(vb::TypeMismatch);
  }
}

bool Variant::isNumeric() const {
  switch (valueType()) {
    case VarType::I2:
    case VarType::I4:
    case VarType::R4:
    case VarType::R8:
    case VarType::Cy:
    case VarType::Date:
    case VarType::Bool:
      return true;
    default:
      return false;
  }
}

Variant Variant::value() const {
  const Variant& v = deref();
  if (v.isTypedRef()) return v.loaded().value();
  if (v.vt_ != VarType::Dispatch) return v;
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

double stringToDouble(std::u16string_view s) {
  auto n = parseNumber(s);
  if (!n) {
    auto l = text::lcase(s);
    if (l == u"true") return -1;
    if (l == u"false") return 0;
    mismatch();
  }
  return *n;
}

// CStr of a Date in the US English form: "12/31/1999", "1:05:00 PM", or both. The date part
// counts days from 30 December 1899; the fraction (of either sign) is the time of day.
std::u16string formatDate(DATE d) {
  if (!std::isfinite(d) || d < -657434.0 || d > 2958465.999999) mismatch();
  double whole = std::trunc(d);
  int64_t secs = std::llround(std::fabs(d - whole) * 86400.0);
  int64_t days = static_cast<int64_t>(whole);
  if (secs >= 86400) {
    secs -= 86400;
    days += d < 0 ? -1 : 1;
  }
  std::string out;
  if (days != 0) {
    // Civil date from a day count (days from 1970-01-01 by Howard Hinnant's algorithm).
    int64_t z = days - 25569 + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int64_t dd = doy - (153 * mp + 2) / 5 + 1;
    int64_t mm = mp < 10 ? mp + 3 : mp - 9;
    if (mm <= 2) ++y;
    out = std::to_string(mm) + "/" + std::to_string(dd) + "/" + std::to_string(y);
  }
  if (secs != 0 || days == 0) {
    int64_t h = secs / 3600, m = secs / 60 % 60, s = secs % 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld %s",
                  static_cast<long long>((h + 11) % 12 + 1), static_cast<long long>(m),
                  static_cast<long long>(s), h < 12 ? "AM" : "PM");
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return ascii(out);
}

}  // namespace

double Variant::toDouble() const {
  const Variant& v = deref();
  switch (v.vt_) {
    case VarType::Empty:
      return 0;
    case VarType::Null:
      throw Error(vb::InvalidUseOfNull);
    case VarType::I2:
      return v.u_.iVal;
    case VarType::I4:
      return v.u_.lVal;
    case VarType::Bool:
      return v.u_.boolVal;
    case VarType::R4:
      return v.u_.fltVal;
    case VarType::R8:
      return v.u_.dblVal;
    case VarType::Cy:
      return static_cast<double>(v.u_.cyVal.int64) / 10000.0;
    case VarType::Date:
      return v.u_.date;
    case VarType::BStr:
      return stringToDouble(bstrView(v.u_.bstrVal));
    case VarType::Dispatch:
      return v.value().toDouble();
    default:
      if (v.isTypedRef()) return v.loaded().toDouble();
      mismatch();
  }
}

namespace {
// The integer payloads convert to Long without rounding.
bool integral(const Variant& v, int32_t& out) {
  switch (v.type()) {
    case VarType::I2:
    case VarType::I4:
    case VarType::Bool:
      out = static_cast<int32_t>(v.toDouble());
      return true;
    default:
      return false;
  }
}
}  // namespace

float Variant::toSingle() const {
  const Variant& v = deref();
  if (v.vt_ == VarType::R4) return v.u_.fltVal;
  double d = toDouble();
  if (std::isfinite(d) && std::fabs(d) > FLT_MAX) throw Error(vb::Overflow);
  return static_cast<float>(d);
}

int32_t Variant::toLong() const {
  const Variant& v = deref();
  switch (v.vt_) {
    case VarType::I4:
      return v.u_.lVal;
    case VarType::I2:
      return v.u_.iVal;
    case VarType::Bool:
      return v.u_.boolVal;
    default:
      break;
  }
  double d = bankersRound(toDouble());
  if (!(d >= -2147483648.0 && d <= 2147483647.0)) throw Error(vb::Overflow);
  return static_cast<int32_t>(d);
}

int16_t Variant::toInt() const {
  const Variant& v = deref();
  int32_t whole = 0;
  double d = integral(v, whole) ? whole : bankersRound(toDouble());
  if (!(d >= -32768.0 && d <= 32767.0)) throw Error(vb::Overflow);
  return static_cast<int16_t>(d);
}

bool Variant::toBool() const {
  const Variant& v = deref();
  switch (v.vt_) {
    case VarType::Bool:
      return v.u_.boolVal != 0;
    case VarType::I2:
      return v.u_.iVal != 0;
    case VarType::I4:
      return v.u_.lVal != 0;
    default:
      return toDouble() != 0;
  }
}

std::u16string Variant::toString() const {
  const Variant& v = deref();
  switch (v.vt_) {
    case VarType::Empty:
      return {};
    case VarType::Null:
      throw Error(vb::InvalidUseOfNull);
    case VarType::I2:
      return ascii(std::to_string(v.u_.iVal));
    case VarType::I4:
      return ascii(std::to_string(v.u_.lVal));
    case VarType::R4:
      return formatSingle(v.u_.fltVal);
    case VarType::R8:
      return formatDouble(v.u_.dblVal);
    case VarType::Cy:
      return formatDouble(v.toDouble());
    case VarType::Date:
      return formatDate(v.u_.date);
    case VarType::Bool:
      return v.u_.boolVal ? u"True" : u"False";
    case VarType::BStr:
      return std::u16string(bstrView(v.u_.bstrVal));
    case VarType::Dispatch:
      return v.value().toString();
    default:
      if (v.isTypedRef()) return v.loaded().toString();
      mismatch();
  }
}

ComPtr<IDispatch> Variant::toObject() const {
  const Variant& v = deref();
  switch (v.vt_) {
    case VarType::Dispatch:
      return v.u_.obj;
    case VarType::Empty:
      return {};
    case VarType::Unknown: {
      ComPtr<IUnknown> unk(v.u_.punkVal);
      if (!unk) return {};
      if (auto d = unk.as<IDispatch>(IID_IDispatch)) return d;
      mismatch();
    }
    default:
      if (v.isTypedRef()) return v.loaded().toObject();
      throw Error(vb::ObjectRequired);
  }
}

std::u16string Variant::typeName() const {
  const Variant& v = deref();
  switch (v.vt_) {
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
    case VarType::Cy:
      return u"Currency";
    case VarType::Date:
      return u"Date";
    case VarType::Bool:
      return u"Boolean";
    case VarType::BStr:
      return u"String";
    case VarType::Error:
      return u"Error";
    case VarType::Unknown:
      return v.u_.punkVal ? u"Unknown" : u"Nothing";
    case VarType::Record: {
      BStr name;
      if (v.u_.rec.pRecInfo && succeeded(v.u_.rec.pRecInfo->GetName(name.out()))) return name.str();
      return u"Record";
    }
    case VarType::Dispatch:
      return v.u_.obj ? ole::typeName(v.u_.obj) : u"Nothing";
    default:
      if (v.isTypedRef()) return v.loaded().typeName();
      return u"Unknown";
  }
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
