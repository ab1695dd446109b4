#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/automation/error.h"
#include "platform/automation/guid.h"
#include "platform/automation/unknown.h"

namespace ole {

// Variant types, numbered as COM numbers them.
enum class VarType : uint16_t {
  Empty = 0,
  Null = 1,
  I2 = 2,
  I4 = 3,
  R4 = 4,
  R8 = 5,
  BStr = 8,
  Dispatch = 9,
  Error = 10,  // holds DISP_E_PARAMNOTFOUND for a missing (omitted) argument
  Bool = 11,
  Record = 36,
  ByRef = 0x400C,  // VT_BYREF | VT_VARIANT: a slot of the caller's that the callee may write
};

struct Record;

// The automation VARIANT, with Visual Basic's conversions.
class Variant {
 public:
  Variant() = default;
  Variant(int16_t v) : type_(VarType::I2), i4_(v) {}
  Variant(int32_t v) : type_(VarType::I4), i4_(v) {}
  Variant(float v) : type_(VarType::R4), r8_(v) {}
  Variant(double v) : type_(VarType::R8), r8_(v) {}
  Variant(bool) = delete;  // booleans are made explicitly: Variant::boolean(b)
  Variant(std::u16string s) : type_(VarType::BStr), str_(std::move(s)) {}
  Variant(std::u16string_view s) : type_(VarType::BStr), str_(s) {}
  Variant(const char16_t* s) : type_(VarType::BStr), str_(s) {}
  Variant(ComPtr<IDispatch> d) : type_(VarType::Dispatch), obj_(std::move(d)) {}
  Variant(std::shared_ptr<const Record> r);

  static Variant boolean(bool b) {
    Variant v;
    v.type_ = VarType::Bool;
    v.i4_ = b ? -1 : 0;
    return v;
  }
  static Variant null() {
    Variant v;
    v.type_ = VarType::Null;
    return v;
  }
  static Variant missing() {
    Variant v;
    v.type_ = VarType::Error;
    v.i4_ = DISP_E_PARAMNOTFOUND;
    return v;
  }
  static Variant nothing() { return Variant(ComPtr<IDispatch>()); }
  static Variant byRef(Variant* target) {
    Variant v;
    v.type_ = VarType::ByRef;
    v.ref_ = target;
    return v;
  }

  VarType type() const { return type_; }
  // The value itself, looking through a by-reference slot.
  const Variant& deref() const { return type_ == VarType::ByRef ? *ref_ : *this; }
  Variant& deref() { return type_ == VarType::ByRef ? *ref_ : *this; }
  Variant* refTarget() const { return type_ == VarType::ByRef ? ref_ : nullptr; }

  bool isEmpty() const { return deref().type_ == VarType::Empty; }
  bool isNull() const { return deref().type_ == VarType::Null; }
  bool isMissing() const { return deref().type_ == VarType::Error; }
  bool isObject() const { return deref().type_ == VarType::Dispatch; }
  bool isNothing() const { return isObject() && !deref().obj_; }
  bool isString() const { return deref().type_ == VarType::BStr; }
  bool isNumeric() const;  // I2, I4, R4, R8, Bool

  // The raw payloads (no conversion). Callers check type() first.
  const std::u16string& rawString() const { return deref().str_; }
  const ComPtr<IDispatch>& rawObject() const { return deref().obj_; }
  const std::shared_ptr<const Record>& rawRecord() const { return deref().rec_; }

  // Visual Basic's conversions. An object converts through its default member (id 0);
  // a value that cannot convert raises 13, an out-of-range one 6, Null 94.
  std::u16string toString() const;     // CStr
  int16_t toInt() const;               // CInt: banker's rounding
  int32_t toLong() const;              // CLng: banker's rounding
  float toSingle() const;              // CSng
  double toDouble() const;             // CDbl
  bool toBool() const;                 // CBool
  ComPtr<IDispatch> toObject() const;  // an object reference (Nothing allowed); 424 otherwise

  // The value with objects resolved through their default member (a non-object, unchanged).
  Variant value() const;

  // A short name of the type as Visual Basic's TypeName gives it ("Long", "String", ...).
  std::u16string typeName() const;

 private:
  VarType type_ = VarType::Empty;
  int32_t i4_ = 0;
  double r8_ = 0;
  std::u16string str_;
  ComPtr<IDispatch> obj_;
  std::shared_ptr<const Record> rec_;
  Variant* ref_ = nullptr;
};

// A user-defined type passed by value (VT_RECORD): its type's GUID and name and its fields in
// declaration order. Records are immutable once made; a copy is a new record.
struct Record {
  Guid type;
  std::u16string typeName;
  std::vector<std::pair<std::u16string, Variant>> fields;
  // The field of that name (case-insensitive), or nullptr.
  const Variant* field(std::u16string_view name) const;
};

// Visual Basic's Str(): a non-negative number gets a leading space, a negative one its minus.
std::u16string vbStr(const Variant& number);
// The way Visual Basic prints numbers (CStr): shortest form, up to 7 significant digits for a
// Single and 15 for a Double, "E+nn" exponents outside the plain range.
std::u16string formatSingle(float v);
std::u16string formatDouble(double v);
// Round half to even, as CInt and CLng do.
double bankersRound(double v);

}  // namespace ole
