#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "platform/automation/bstr.h"
#include "platform/automation/com_types.h"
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
  Cy = 6,
  Date = 7,
  BStr = 8,
  Dispatch = 9,
  Error = 10,  // holds DISP_E_PARAMNOTFOUND for a missing (omitted) argument
  Bool = 11,
  Variant = 12,  // only behind RefFlag: a by-reference slot that holds any Variant
  Unknown = 13,
  Record = 36,
  RefFlag = 0x4000,  // VT_BYREF: the payload points at the caller's value of the base type
  ByRef = 0x400C,    // VT_BYREF | VT_VARIANT: a slot of the caller's that the callee may write
};
constexpr VarType byRefOf(VarType base) {
  return static_cast<VarType>(static_cast<uint16_t>(base) |
                              static_cast<uint16_t>(VarType::RefFlag));
}

struct IRecordInfo;

// The automation VARIANT, with Visual Basic's conversions. It has the VARIANT's binary layout
// (a 16-bit type, three reserved words, the payload union), so that an array of them is what
// COM passes in DISPPARAMS and a Variant* is a VARIANT*. It owns its payload as VariantClear
// and VariantCopy do: a BSTR, an interface reference, a record.
class Variant {
 public:
  Variant() noexcept {}
  Variant(int16_t v) noexcept : vt_(VarType::I2) { u_.iVal = v; }
  Variant(int32_t v) noexcept : vt_(VarType::I4) { u_.lVal = v; }
  Variant(float v) noexcept : vt_(VarType::R4) { u_.fltVal = v; }
  Variant(double v) noexcept : vt_(VarType::R8) { u_.dblVal = v; }
  Variant(bool) = delete;  // booleans are made explicitly: Variant::boolean(b)
  Variant(const std::u16string& s) : vt_(VarType::BStr) { u_.bstrVal = allocBstr(s); }
  Variant(std::u16string_view s) : vt_(VarType::BStr) { u_.bstrVal = allocBstr(s); }
  Variant(const char16_t* s) : vt_(VarType::BStr) { u_.bstrVal = allocBstr(s); }
  // Takes the string over (no copy).
  Variant(BStr s) noexcept : vt_(VarType::BStr) { u_.bstrVal = s.release(); }
  Variant(ComPtr<IDispatch> d) noexcept : vt_(VarType::Dispatch) {
    new (&u_.obj) ComPtr<IDispatch>(std::move(d));
  }
  // A record: takes over data, an instance made by info (RecordCreate or RecordCreateCopy).
  Variant(ComPtr<IRecordInfo> info, void* data) noexcept;

  Variant(const Variant& o) : vt_(o.vt_) {
    if (isTrivial(vt_))
      u_.bits = o.u_.bits;
    else if (vt_ == VarType::Dispatch)
      new (&u_.obj) ComPtr<IDispatch>(o.u_.obj);
    else
      copyPayload(o);
  }
  // A moved-from Variant keeps its type with an empty payload (an empty string, Nothing).
  Variant(Variant&& o) noexcept : vt_(o.vt_) {
    if (isTrivial(vt_))
      u_.bits = o.u_.bits;
    else if (vt_ == VarType::Dispatch)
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
      if (isTrivial(vt_) && isTrivial(o.vt_)) {
        vt_ = o.vt_;
        u_.bits = o.u_.bits;
      } else {
        Variant taken(std::move(o));  // o may live inside what this Variant holds
        destroyPayload();
        vt_ = taken.vt_;
        movePayload(std::move(taken));
      }
    }
    return *this;
  }
  ~Variant() {
    if (vt_ == VarType::Dispatch)
      u_.obj.~ComPtr();
    else if (!isTrivial(vt_))
      destroyPayload();
  }

  static Variant boolean(bool b) {
    Variant v;
    v.vt_ = VarType::Bool;
    v.u_.boolVal = toVariantBool(b);
    return v;
  }
  static Variant null() {
    Variant v;
    v.vt_ = VarType::Null;
    return v;
  }
  static Variant missing() { return error(DISP_E_PARAMNOTFOUND); }
  static Variant error(SCODE code) {
    Variant v;
    v.vt_ = VarType::Error;
    v.u_.scode = code;
    return v;
  }
  static Variant currency(CY amount) {
    Variant v;
    v.vt_ = VarType::Cy;
    v.u_.cyVal = amount;
    return v;
  }
  static Variant date(DATE d) {
    Variant v;
    v.vt_ = VarType::Date;
    v.u_.date = d;
    return v;
  }
  static Variant unknown(ComPtr<IUnknown> p);
  static Variant nothing() { return Variant(ComPtr<IDispatch>()); }
  // A slot of the caller's that holds any Variant (VT_BYREF | VT_VARIANT).
  static Variant byRef(Variant* target) {
    Variant v;
    v.vt_ = VarType::ByRef;
    v.u_.pvarVal = target;
    return v;
  }
  // A slot of the caller's that holds a value of one type (VT_BYREF | base): an int16_t for I2,
  // a VARIANT_BOOL for Bool, a BSTR for BStr, an IDispatch* for Dispatch, ...
  static Variant byRef(VarType base, void* target) {
    Variant v;
    v.vt_ = byRefOf(base);
    v.u_.byref = target;
    return v;
  }

  // The type tag as it is, by-reference flag included.
  VarType type() const { return vt_; }
  // The value itself, looking through a by-reference Variant slot.
  const Variant& deref() const { return vt_ == VarType::ByRef ? *u_.pvarVal : *this; }
  Variant& deref() { return vt_ == VarType::ByRef ? *u_.pvarVal : *this; }
  Variant* refTarget() const { return vt_ == VarType::ByRef ? u_.pvarVal : nullptr; }
  // A by-reference slot of any type (Variant or typed).
  bool isRef() const { return (static_cast<uint16_t>(vt_) & 0x4000) != 0; }
  // Writes a value into the caller's slot this by-reference Variant points at, converted to the
  // slot's type (13 or 6 when it does not convert); a Variant that is no reference takes the
  // value itself.
  void assignThrough(const Variant& value);
  // The value behind a typed by-reference slot, as a Variant of its own; anything else as it is.
  Variant loaded() const;

  bool isEmpty() const { return valueType() == VarType::Empty; }
  bool isNull() const { return valueType() == VarType::Null; }
  bool isMissing() const { return valueType() == VarType::Error; }
  bool isObject() const { return valueType() == VarType::Dispatch; }
  bool isNothing() const { return isObject() && !rawObject(); }
  bool isString() const { return valueType() == VarType::BStr; }
  bool isRecord() const { return valueType() == VarType::Record; }
  bool isNumeric() const;  // I2, I4, R4, R8, Cy, Date, Bool

  // The raw payloads (no conversion). Callers check type() first.
  // A payload of another type reads as empty (an empty string, Nothing, no record).
  std::u16string_view rawString() const;
  BSTR rawBstr() const;  // the Variant's own BSTR (nullptr for another payload)
  const ComPtr<IDispatch>& rawObject() const;
  IRecordInfo* recordInfo() const;
  void* recordData() const;
  // A field of the record this Variant holds, by name (case-insensitive), as a copy; 13 when it
  // holds no record, 438 when the record has no such field.
  Variant field(std::u16string_view name) const;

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
  friend struct VariantLayout;
  // Strings, interfaces and records own something; the other payloads (by-reference slots
  // included) are plain bits.
  static constexpr bool isTrivial(VarType t) {
    return t != VarType::BStr && t != VarType::Dispatch && t != VarType::Record &&
           t != VarType::Unknown;
  }
  // The type of the value, looking through any by-reference slot.
  VarType valueType() const {
    const Variant& v = deref();
    return static_cast<VarType>(static_cast<uint16_t>(v.vt_) & 0xBFFF);
  }
  bool isTypedRef() const { return isRef() && vt_ != VarType::ByRef; }
  static const ComPtr<IDispatch>& noObject();
  void copyPayload(const Variant& o);
  void movePayload(Variant&& o) noexcept;
  void destroyPayload() noexcept;

  VarType vt_ = VarType::Empty;
  // Where the VARIANT has its reserved words: there for the layout, never read.
  [[maybe_unused]] uint16_t wReserved1_ = 0;
  [[maybe_unused]] uint16_t wReserved2_ = 0;
  [[maybe_unused]] uint16_t wReserved3_ = 0;
  // The payload of vt_: one member at a time, as in the VARIANT.
  union Payload {
    Payload() noexcept : rec{nullptr, nullptr} {}
    ~Payload() {}
    uint64_t bits;  // the first 8 bytes, for trivial copies
    int64_t llVal;
    int32_t lVal;
    int16_t iVal;
    float fltVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    CY cyVal;
    DATE date;
    BSTR bstrVal;
    IUnknown* punkVal;
    ComPtr<IDispatch> obj;  // pdispVal: one pointer, the reference the Variant owns
    void* byref;
    Variant* pvarVal;
    struct {
      void* pvRecord;
      IRecordInfo* pRecInfo;
    } rec;
  } u_;
};

// The VARIANT's layout on every target: 16 bytes on 32-bit, 24 on 64-bit.
struct VariantLayout {
  static constexpr size_t kPayload = offsetof(Variant, u_);
  static constexpr size_t kRecInfo =
      offsetof(Variant, u_) + offsetof(Variant::Payload, rec) + sizeof(void*);
};
static_assert(sizeof(ComPtr<IDispatch>) == sizeof(IDispatch*));
static_assert(sizeof(Variant) == (sizeof(void*) == 8 ? 24 : 16));
static_assert(alignof(Variant) == 8);
static_assert(VariantLayout::kPayload == 8);
static_assert(VariantLayout::kRecInfo == 8 + sizeof(void*));

// Visual Basic's Str(): a non-negative number gets a leading space, a negative one its minus.
std::u16string vbStr(const Variant& number);
// The way Visual Basic prints numbers (CStr): shortest form, up to 7 significant digits for a
// Single and 15 for a Double, "E+nn" exponents outside the plain range.
std::u16string formatSingle(float v);
std::u16string formatDouble(double v);
// Round half to even, as CInt and CLng do.
double bankersRound(double v);

}  // namespace ole
