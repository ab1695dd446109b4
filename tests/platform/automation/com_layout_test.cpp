// The binary layouts that cross the component's boundary: a BSTR's block, the VARIANT a Variant
// is, by-reference slots of every type. Sizes and offsets are checked at compile time in the
// headers and, for 32-bit, by tests/layout/com_layout_check.cpp.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/automation/bstr.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/record_info.h"
#include "platform/automation/variant.h"

using namespace ole;

namespace {

uint32_t prefixOf(BSTR b) {
  uint32_t n;
  std::memcpy(&n, reinterpret_cast<const char*>(b) - 4, 4);
  return n;
}

template <class T>
T bytesAt(const Variant& v, size_t offset) {
  T out;
  std::memcpy(&out, reinterpret_cast<const char*>(&v) + offset, sizeof out);
  return out;
}

uint16_t vtOf(const Variant& v) {
  return bytesAt<uint16_t>(v, 0);
}

class Counted : public Dispatchable<Counted> {
 public:
  std::u16string className() const override { return u"Counted"; }
  static const MemberTable<Counted>& members() {
    static const MemberTable<Counted> t{
        {"Value", 0, MemberKind::Get, [](Counted&, Args&) { return Variant(int32_t{9}); }}};
    return t;
  }
  uint32_t refs() const { return refs_; }
};

}  // namespace

TEST(Bstr, ByteLengthBeforeTheTextAndANulAfterIt) {
  BStr s(u"Fen\u00eatre");
  ASSERT_NE(s.get(), nullptr);
  EXPECT_EQ(prefixOf(s.get()), 14u);
  EXPECT_EQ(SysStringByteLen(s.get()), 14u);
  EXPECT_EQ(SysStringLen(s.get()), 7u);
  EXPECT_EQ(s.get()[7], u'\0');
  EXPECT_EQ(s.view(), u"Fen\u00eatre");

  // Embedded NULs count; a null text gives zeros of the length asked for.
  BStr nul = BStr::adopt(SysAllocStringLen(u"a\0b", 3));
  EXPECT_EQ(nul.size(), 3u);
  EXPECT_EQ(nul.view(), std::u16string_view(u"a\0b", 3));
  BStr zeros = BStr::adopt(SysAllocStringLen(nullptr, 2));
  EXPECT_EQ(prefixOf(zeros.get()), 4u);
  EXPECT_EQ(zeros.get()[0], u'\0');
  EXPECT_EQ(zeros.get()[2], u'\0');

  // A null BSTR is the empty string; an empty one is a block of its own.
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(bstrView(nullptr), u"");
  SysFreeString(nullptr);
  BStr empty(u"");
  ASSERT_NE(empty.get(), nullptr);
  EXPECT_EQ(prefixOf(empty.get()), 0u);
  EXPECT_TRUE(empty.empty());
}

TEST(Bstr, ReallocationAndTheHolderFreeWhatTheyReplace) {
  BSTR b = SysAllocString(u"un");
  // Reallocating from the string itself: copied before the old block goes.
  ASSERT_TRUE(SysReAllocStringLen(&b, b + 1, 1));
  EXPECT_EQ(bstrView(b), u"n");
  ASSERT_TRUE(SysReAllocString(&b, u"deux"));
  EXPECT_EQ(prefixOf(b), 8u);
  BStr held = BStr::adopt(b);
  // out() frees what the holder had before a callee fills it.
  *held.out() = SysAllocString(u"trois");
  EXPECT_EQ(held.view(), u"trois");
  BStr moved = std::move(held);
  EXPECT_EQ(held.get(), nullptr);
  BSTR given = moved.release();
  EXPECT_EQ(moved.get(), nullptr);
  SysFreeString(given);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(BstrDeathTest, FreeingTwiceIsCaughtByTheMemoryChecker) {
  EXPECT_DEATH(
      {
        BSTR b = SysAllocString(u"x");
        SysFreeString(b);
        SysFreeString(b);
      },
      "double-free");
}
#endif

TEST(VariantLayout, EachPayloadSitsWhereTheVariantHasIt) {
  // VT_BSTR: the Variant's own BSTR at offset 8, with its length prefix.
  Variant s(u"texte");
  EXPECT_EQ(vtOf(s), 8);
  BSTR b = bytesAt<BSTR>(s, 8);
  EXPECT_EQ(b, s.rawBstr());
  EXPECT_EQ(prefixOf(b), 10u);
  // VT_R4 is a 4-byte float, VT_BOOL a 16-bit -1, VT_I2 16 bits, VT_CY a scaled 64-bit integer.
  EXPECT_EQ(vtOf(Variant(1.5f)), 4);
  EXPECT_EQ(bytesAt<float>(Variant(1.5f), 8), 1.5f);
  EXPECT_EQ(vtOf(Variant::boolean(true)), 11);
  EXPECT_EQ(bytesAt<int16_t>(Variant::boolean(true), 8), -1);
  EXPECT_EQ(bytesAt<int16_t>(Variant::boolean(false), 8), 0);
  EXPECT_EQ(bytesAt<int16_t>(Variant(int16_t{-3}), 8), -3);
  EXPECT_EQ(bytesAt<int64_t>(Variant::currency(CY{25000}), 8), 25000);
  EXPECT_EQ(Variant::currency(CY{25000}).toDouble(), 2.5);
  EXPECT_EQ(bytesAt<int32_t>(Variant::missing(), 8), DISP_E_PARAMNOTFOUND);
  // VT_DISPATCH: the interface pointer itself.
  auto obj = make<Counted>();
  Variant d(obj->ref());
  EXPECT_EQ(vtOf(d), 9);
  EXPECT_EQ(bytesAt<IDispatch*>(d, 8), static_cast<IDispatch*>(obj.get()));
  // VT_RECORD: the data, then its IRecordInfo.
  static const RecordDesc kUn{"Un", Guid{}, "", {{"N", "long"}}};
  ComPtr<IRecordInfo> info = recordInfoFor(kUn);
  Variant r(info, info->RecordCreate());
  EXPECT_EQ(vtOf(r), 36);
  EXPECT_EQ(bytesAt<void*>(r, 8), r.recordData());
  EXPECT_EQ(bytesAt<IRecordInfo*>(r, 8 + sizeof(void*)), info.get());
  // VT_BYREF | VT_VARIANT: the caller's VARIANT.
  Variant slot;
  EXPECT_EQ(vtOf(Variant::byRef(&slot)), 0x400C);
  EXPECT_EQ(bytesAt<Variant*>(Variant::byRef(&slot), 8), &slot);
}

TEST(VariantByRef, TypedSlotsReadAndWriteTheCallersValues) {
  int32_t n = 5;
  int16_t i = 2;
  double x = 0.25;
  VARIANT_BOOL yes = VARIANT_TRUE;
  BSTR text = SysAllocString(u"avant");
  IDispatch* app = nullptr;
  Variant rn = Variant::byRef(VarType::I4, &n), ri = Variant::byRef(VarType::I2, &i),
          rx = Variant::byRef(VarType::R8, &x), rb = Variant::byRef(VarType::Bool, &yes),
          rs = Variant::byRef(VarType::BStr, &text), ra = Variant::byRef(VarType::Dispatch, &app);
  EXPECT_EQ(static_cast<uint16_t>(rn.type()), 0x4003);
  EXPECT_EQ(rn.toString(), u"5");
  EXPECT_EQ(ri.toLong(), 2);
  EXPECT_EQ(rx.toDouble(), 0.25);
  EXPECT_TRUE(rb.toBool());
  EXPECT_TRUE(rs.isString());
  EXPECT_EQ(rs.rawString(), u"avant");
  EXPECT_EQ(rs.typeName(), u"String");
  EXPECT_TRUE(ra.isNothing());

  rn.assignThrough(Variant(u"41"));
  ri.assignThrough(Variant(2.5));  // CInt: banker's rounding
  rb.assignThrough(Variant(int32_t{0}));
  rs.assignThrough(Variant(int32_t{12}));  // the old BSTR freed, a new one in the slot
  EXPECT_EQ(n, 41);
  EXPECT_EQ(i, 2);
  EXPECT_EQ(yes, VARIANT_FALSE);
  EXPECT_EQ(bstrView(text), u"12");
  EXPECT_THROW(ri.assignThrough(Variant(int32_t{70000})), Error);
  EXPECT_EQ(i, 2) << "an overflow leaves the slot as it was";

  auto obj = make<Counted>();
  const uint32_t before = obj->refs();
  ra.assignThrough(Variant(obj->ref()));
  EXPECT_EQ(app, static_cast<IDispatch*>(obj.get()));
  EXPECT_EQ(obj->refs(), before + 1);  // the slot holds a reference of its own
  EXPECT_EQ(ra.toLong(), 9);           // through the default member
  ra.assignThrough(Variant::nothing());
  EXPECT_EQ(app, nullptr);
  EXPECT_EQ(obj->refs(), before);
  SysFreeString(text);
}
