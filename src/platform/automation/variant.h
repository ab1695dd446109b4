#pragma once
#include <cstdint>
#include <memory>
#include <new>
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
  Variant() noexcept {}
  Variant(int16_t v) noexcept : type_(VarType::I2) { u_.i4 = v; }
  Variant(int32_t v) noexcept : type_(VarType::I4) { u_.i4 = v; }
  Variant(float v) noexcept : type_(VarType::R4) { u_.r8 = v; }
  Variant(double v) noexcept : type_(VarType::R8) { u_.r8 = v; }
  Variant(bool) = delete;  // booleans are made explicitly: Variant::boolean(b)
  Variant(std::u16string s) noexcept : type_(VarType::BStr) {
    new (&u_.str) std::u16string(std::move(s));
  }
  Variant(std::u16string_view s) : type_(VarType::BStr) { new (&u_.str) std::u16string(s); }
  Variant(const char16_t* s) : type_(VarType::BStr) { new (&u_.str) std::u16string(s); }
  Variant(ComPtr<IDispatch> d) noexcept : type_(VarType::Dispatch) {
    new (&u_.obj) ComPtr<IDispatch>(std::move(d));
  }
  Variant(std::shared_ptr<const Record> r) noexcept;

  Variant(const Variant& o) : type_(o.type_) {
    if (isTrivial(type_))
      u_.bits = o.u_.bits;
    else if (type_ == VarType::Dispatch)
      new (&u_.obj) ComPtr<IDispatch>(o.u_.obj);
    else
      copyPayload(o);
  }
  // A moved-from Variant keeps its type with an empty payload (an empty string, Nothing).
  Variant(Variant&& o) noexcept : type_(o.type_) {
    if (isTrivial(type_))
      u_.bits = o.u_.bits;
    else if (type_ == VarType::Dispatch)
      new (&u_.obj) ComPtr<IDispatch>(std::move(o.u_.obj));
    else
      movePayload(std::move(o));
  }
  Variant& operator=(const Variant& o) {
    if (this != &o) {
      Variant copy(o);  // o may live inside what this Variant holds
      *this = std::move(copy);
    }
    return *this;
  }
  Variant& operator=(Variant&& o) noexcept {
    if (this != &o) {
      if (isTrivial(type_) && isTrivial(o.type_)) {
        type_ = o.type_;
        u_.bits = o.u_.bits;
      } else {
        Variant taken(std::move(o));  // o may live inside what this Variant holds
        destroyPayload();
        type_ = taken.type_;
        movePayload(std::move(taken));
      }
    }
    return *this;
  }
  ~Variant() {
    if (type_ == VarType::Dispatch)
      u_.obj.~ComPtr();
    else if (!isTrivial(type_))
      destroyPayload();
  }

  static Variant boolean(bool b) {
    Variant v;
    v.type_ = VarType::Bool;
    v.u_.i4 = b ? -1 : 0;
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
    v.u_.i4 = DISP_E_PARAMNOTFOUND;
    return v;
  }
  static Variant nothing() { return Variant(ComPtr<IDispatch>()); }
  static Variant byRef(Variant* target) {
    Variant v;
    v.type_ = VarType::ByRef;
    v.u_.ref = target;
    return v;
  }

  VarType type() const { return type_; }
  // The value itself, looking through a by-reference slot.
  const Variant& deref() const { return type_ == VarType::ByRef ? *u_.ref : *this; }
  Variant& deref() { return type_ == VarType::ByRef ? *u_.ref : *this; }
  Variant* refTarget() const { return type_ == VarType::ByRef ? u_.ref : nullptr; }

  bool isEmpty() const { return deref().type_ == VarType::Empty; }
  bool isNull() const { return deref().type_ == VarType::Null; }
  bool isMissing() const { return deref().type_ == VarType::Error; }
  bool isObject() const { return deref().type_ == VarType::Dispatch; }
  bool isNothing() const { return isObject() && !deref().u_.obj; }
  bool isString() const { return deref().type_ == VarType::BStr; }
  bool isNumeric() const;  // I2, I4, R4, R8, Bool

  // The raw payloads (no conversion). Callers check type() first.
  // A payload of another type reads as empty (an empty string, Nothing, no record).
  const std::u16string& rawString() const {
    const Variant& v = deref();
    return v.type_ == VarType::BStr ? v.u_.str : noString();
  }
  const ComPtr<IDispatch>& rawObject() const {
    const Variant& v = deref();
    return v.type_ == VarType::Dispatch ? v.u_.obj : kNoObject;
  }
  const std::shared_ptr<const Record>& rawRecord() const {
    const Variant& v = deref();
    return v.type_ == VarType::Record ? v.u_.rec : kNoRecord;
  }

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
  // Only strings, objects and records own something; the other payloads are plain bits.
  static constexpr bool isTrivial(VarType t) {
    return t != VarType::BStr && t != VarType::Dispatch && t != VarType::Record;
  }
  static const std::u16string& noString();
  static constinit const ComPtr<IDispatch> kNoObject;
  static constinit const std::shared_ptr<const Record> kNoRecord;
  void copyPayload(const Variant& o);
  void movePayload(Variant&& o) noexcept;
  void destroyPayload() noexcept;

  VarType type_ = VarType::Empty;
  // The payload of type_: one member at a time, as in the VARIANT.
  union Payload {
    Payload() noexcept : bits(0) {}
    ~Payload() {}
    uint64_t bits;
    int32_t i4;  // I2, I4, Bool, Error
    double r8;   // R4, R8
    std::u16string str;
    ComPtr<IDispatch> obj;
    std::shared_ptr<const Record> rec;
    Variant* ref;
  } u_;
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
