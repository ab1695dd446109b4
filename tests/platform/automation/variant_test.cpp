#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/automation/late.h"
#include "platform/automation/record_info.h"
#include "platform/automation/variant.h"
#include "platform/unicode/unicode.h"

using namespace ole;

namespace {

// The error number a conversion raises; 0 when it succeeds.
int32_t raised(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

// An object whose default member (id 0) is a value, as Word's objects have (Range.Text, ...).
class Boxed : public Dispatchable<Boxed> {
 public:
  explicit Boxed(Variant v) : value(std::move(v)) {}
  Variant value;
  std::u16string className() const override { return u"Boxed"; }
  static const MemberTable<Boxed>& members() {
    static const MemberTable<Boxed> t{
        {"Value", 0, MemberKind::Get, [](Boxed& b, Args&) { return b.value; }},
    };
    return t;
  }
};

// An object without a default member.
class Plain : public Dispatchable<Plain> {
 public:
  std::u16string className() const override { return u"Plain"; }
  static const MemberTable<Plain>& members() {
    static const MemberTable<Plain> t{
        {"Name", 1, MemberKind::Get, [](Plain&, Args&) { return Variant(u"plain"); }},
    };
    return t;
  }
};

Variant boxed(Variant v) {
  return Variant(make<Boxed>(std::move(v))->ref());
}

struct StringCase {
  Variant value;
  std::u16string cstr;  // CStr
  std::u16string str;   // Str
};

}  // namespace

TEST(VariantToString, NumbersAsVisualBasicPrintsThem) {
  const StringCase cases[] = {
      {Variant(int16_t(0)), u"0", u" 0"},
      {Variant(int16_t(-7)), u"-7", u"-7"},
      {Variant(int32_t(2147483647)), u"2147483647", u" 2147483647"},
      {Variant(int32_t(-2147483647 - 1)), u"-2147483648", u"-2147483648"},
      {Variant(1.5), u"1.5", u" 1.5"},
      {Variant(-0.25), u"-0.25", u"-0.25"},
      {Variant(1.0 / 3), u"0.333333333333333", u" 0.333333333333333"},
      {Variant(2.0 / 3), u"0.666666666666667", u" 0.666666666666667"},
      {Variant(0.1 + 0.2), u"0.3", u" 0.3"},  // 15 significant digits hide the binary error
      {Variant(100.0), u"100", u" 100"},
      {Variant(999999999999999.0), u"999999999999999", u" 999999999999999"},
      {Variant(1e15), u"1E+15", u" 1E+15"},
      {Variant(-1.5e-7), u"-1.5E-07", u"-1.5E-07"},
      {Variant(1.23456789012345678e17), u"1.23456789012346E+17", u" 1.23456789012346E+17"},
      {Variant(1e-20), u"1E-20", u" 1E-20"},
      {Variant(1e100), u"1E+100", u" 1E+100"},
      {Variant(0.0001), u"0.0001", u" 0.0001"},
      {Variant(1.0f / 3), u"0.3333333", u" 0.3333333"},
      {Variant(0.1f), u"0.1", u" 0.1"},  // a Single prints with 7 digits, not its double value
      {Variant(14.0f), u"14", u" 14"},
      {Variant(1234567.0f), u"1234567", u" 1234567"},
      {Variant(12345678.0f), u"1.234568E+07", u" 1.234568E+07"},
      {Variant(-28.35f), u"-28.35", u"-28.35"},
      {Variant(u"12"), u"12", u" 12"},     // Str converts a numeric string first
      {Variant(u" -3 "), u" -3 ", u"-3"},  // CStr leaves a string as it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.value.type()));
    EXPECT_EQ(c.value.toString(), c.cstr);
    EXPECT_EQ(vbStr(c.value), c.str);
  }
}

TEST(VariantToString, OtherTypes) {
  EXPECT_EQ(Variant().toString(), u"");
  EXPECT_EQ(Variant::boolean(true).toString(), u"True");
  EXPECT_EQ(Variant::boolean(false).toString(), u"False");
  EXPECT_EQ(Variant(u"").toString(), u"");
  EXPECT_EQ(raised([] { Variant::null().toString(); }), vb::InvalidUseOfNull);
  EXPECT_EQ(raised([] { Variant::missing().toString(); }), vb::TypeMismatch);
  EXPECT_EQ(raised([] { vbStr(Variant(u"abc")); }), vb::TypeMismatch);
  EXPECT_EQ(raised([] { vbStr(Variant::null()); }), vb::InvalidUseOfNull);
  // By reference: the conversion reads the caller's slot.
  Variant slot(int32_t(42));
  EXPECT_EQ(Variant::byRef(&slot).toString(), u"42");
  slot = Variant(u"changed");
  EXPECT_EQ(Variant::byRef(&slot).toString(), u"changed");
}

TEST(VariantToInteger, BankersRoundingAndOverflow) {
  struct Case {
    Variant value;
    int32_t asLong;  // CLng, or the error number when overflow is expected
    bool longOverflows;
    int32_t asInt;
    bool intOverflows;
  };
  const Case cases[] = {
      {Variant(2.5), 2, false, 2, false},
      {Variant(3.5), 4, false, 4, false},
      {Variant(-2.5), -2, false, -2, false},
      {Variant(-3.5), -4, false, -4, false},
      {Variant(0.5), 0, false, 0, false},
      {Variant(1.5), 2, false, 2, false},
      {Variant(2.4999), 2, false, 2, false},
      {Variant(2.5001), 3, false, 3, false},
      {Variant(2.5f), 2, false, 2, false},
      {Variant(32767.4), 32767, false, 32767, false},
      {Variant(32767.5), 32768, false, 0, true},  // rounds to 32768: out of Integer
      {Variant(-32768.5), -32768, false, -32768, false},
      {Variant(int32_t(40000)), 40000, false, 0, true},
      {Variant(int32_t(-32769)), -32769, false, 0, true},
      {Variant(2147483647.4), 2147483647, false, 0, true},
      {Variant(2147483647.5), 0, true, 0, true},
      {Variant(-2147483648.5), -2147483647 - 1, false, 0, true},
      {Variant(-2147483649.0), 0, true, 0, true},
      {Variant(1e300), 0, true, 0, true},
      {Variant(u"12"), 12, false, 12, false},
      {Variant(u" 7 "), 7, false, 7, false},
      {Variant(u"4.5"), 4, false, 4, false},
      {Variant(u"&H10"), 16, false, 16, false},
      {Variant(u"1E3"), 1000, false, 1000, false},
      {Variant(u"99999"), 99999, false, 0, true},
      {Variant::boolean(true), -1, false, -1, false},
      {Variant::boolean(false), 0, false, 0, false},
      {Variant(), 0, false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << text::utf8(c.value.toString()));
    if (c.longOverflows)
      EXPECT_EQ(raised([&] { c.value.toLong(); }), vb::Overflow);
    else
      EXPECT_EQ(c.value.toLong(), c.asLong);
    if (c.intOverflows)
      EXPECT_EQ(raised([&] { c.value.toInt(); }), vb::Overflow);
    else
      EXPECT_EQ(c.value.toInt(), c.asInt);
  }
}

TEST(VariantToInteger, TypeMismatchAndNull) {
  for (const Variant& v :
       {Variant(u"abc"), Variant(u""), Variant(u"12abc"), Variant(u"1 2"), Variant::missing()}) {
    EXPECT_EQ(raised([&] { v.toLong(); }), vb::TypeMismatch);
    EXPECT_EQ(raised([&] { v.toInt(); }), vb::TypeMismatch);
    EXPECT_EQ(raised([&] { v.toDouble(); }), vb::TypeMismatch);
  }
  EXPECT_EQ(raised([] { Variant::null().toLong(); }), vb::InvalidUseOfNull);
  EXPECT_EQ(raised([] { Variant::null().toInt(); }), vb::InvalidUseOfNull);
  EXPECT_EQ(raised([] { Variant::null().toDouble(); }), vb::InvalidUseOfNull);
}

TEST(VariantToReal, SingleAndDouble) {
  EXPECT_EQ(Variant(u"14").toSingle(), 14.0f);
  EXPECT_EQ(Variant(u"1.5").toDouble(), 1.5);
  EXPECT_EQ(Variant(int32_t(3)).toDouble(), 3.0);
  EXPECT_EQ(Variant(0.1).toSingle(), 0.1f);
  EXPECT_EQ(Variant(0.1f).toDouble(), static_cast<double>(0.1f));
  EXPECT_EQ(Variant::boolean(true).toDouble(), -1.0);
  EXPECT_EQ(Variant().toSingle(), 0.0f);
  EXPECT_EQ(raised([] { Variant(1e39).toSingle(); }), vb::Overflow);
  EXPECT_EQ(raised([] { Variant(-1e39).toSingle(); }), vb::Overflow);
  EXPECT_EQ(raised([] { Variant(u"x").toSingle(); }), vb::TypeMismatch);
  EXPECT_EQ(raised([] { Variant::null().toSingle(); }), vb::InvalidUseOfNull);
}

TEST(VariantToBool, AsCBool) {
  struct Case {
    Variant value;
    bool expected;
  };
  const Case cases[] = {
      {Variant(int32_t(0)), false},   {Variant(int32_t(2)), true},      {Variant(-0.0), false},
      {Variant(0.4), true},           {Variant(u"True"), true},         {Variant(u"false"), false},
      {Variant(u"0"), false},         {Variant(u"-1"), true},           {Variant(), false},
      {Variant::boolean(true), true}, {Variant::boolean(false), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.toBool(), c.expected);
  EXPECT_EQ(Variant::boolean(true).toLong(), -1);  // automation True is -1
  EXPECT_EQ(raised([] { Variant(u"yes").toBool(); }), vb::TypeMismatch);
  EXPECT_EQ(raised([] { Variant::null().toBool(); }), vb::InvalidUseOfNull);
}

TEST(VariantObjects, ConvertThroughTheDefaultMember) {
  EXPECT_EQ(boxed(Variant(u"Tableau")).toString(), u"Tableau");
  EXPECT_EQ(boxed(Variant(2.5)).toLong(), 2);
  EXPECT_EQ(boxed(Variant(int32_t(40000))).toLong(), 40000);
  EXPECT_EQ(raised([] { boxed(Variant(int32_t(40000))).toInt(); }), vb::Overflow);
  EXPECT_EQ(boxed(Variant::boolean(true)).toBool(), true);
  EXPECT_EQ(boxed(Variant(u"3")).toDouble(), 3.0);
  EXPECT_EQ(vbStr(boxed(Variant(int32_t(4)))), u" 4");
  // The default member's value may itself be an object with a default member.
  EXPECT_EQ(boxed(boxed(Variant(u"inner"))).toString(), u"inner");
  // Its errors are the conversion's errors.
  EXPECT_EQ(raised([] { boxed(Variant(u"abc")).toLong(); }), vb::TypeMismatch);
  EXPECT_EQ(raised([] { boxed(Variant::null()).toString(); }), vb::InvalidUseOfNull);
  // No default member: 438; Nothing: 91.
  Variant plain(make<Plain>()->ref());
  EXPECT_EQ(raised([&] { plain.toString(); }), vb::NoSuchMember);
  EXPECT_EQ(raised([] { Variant::nothing().toString(); }), vb::ObjectNotSet);
  EXPECT_EQ(raised([] { Variant::nothing().toLong(); }), vb::ObjectNotSet);
}

TEST(VariantObjects, ToObject) {
  auto b = make<Boxed>(Variant(1));
  EXPECT_EQ(Variant(b->ref()).toObject().get(), static_cast<IDispatch*>(b.get()));
  EXPECT_FALSE(Variant::nothing().toObject());
  EXPECT_FALSE(Variant().toObject());
  EXPECT_EQ(raised([] { Variant(int32_t(1)).toObject(); }), vb::ObjectRequired);
  EXPECT_EQ(raised([] { Variant(u"x").toObject(); }), vb::ObjectRequired);
}

TEST(VariantTypes, TypeNameAndPredicates) {
  EXPECT_EQ(Variant(int16_t(1)).typeName(), u"Integer");
  EXPECT_EQ(Variant(int32_t(1)).typeName(), u"Long");
  EXPECT_EQ(Variant(1.0f).typeName(), u"Single");
  EXPECT_EQ(Variant(1.0).typeName(), u"Double");
  EXPECT_EQ(Variant(u"").typeName(), u"String");
  EXPECT_EQ(Variant::boolean(false).typeName(), u"Boolean");
  EXPECT_EQ(Variant::nothing().typeName(), u"Nothing");
  EXPECT_EQ(Variant(make<Plain>()->ref()).typeName(), u"Plain");
  EXPECT_TRUE(Variant::missing().isMissing());
  EXPECT_TRUE(Variant::nothing().isNothing());
  EXPECT_FALSE(Variant().isNothing());
  EXPECT_TRUE(Variant::boolean(true).isNumeric());
  EXPECT_FALSE(Variant(u"1").isNumeric());
}

TEST(VariantRecords, FieldsByNameAndCopies) {
  static const RecordDesc kFichier{
      "Fichier",
      Guid::of("{DD026141-413F-4A14-BD6E-082A8B3F6247}"),
      "",
      {{"NomSource", "BSTR"}, {"NomDest", "BSTR"}, {"Modele", "VARIANT_BOOL"}}};
  ComPtr<IRecordInfo> info = recordInfoFor(kFichier);
  Variant v(info, info->RecordCreate());
  for (auto [name, value] :
       {std::pair{u"NomSource", Variant(u"a.doc")}, std::pair{u"NomDest", Variant(u"b.doc")},
        std::pair{u"Modele", Variant::boolean(true)}})
    ASSERT_EQ(info->PutField(0, v.recordData(), name, &value), S_OK);
  EXPECT_EQ(v.type(), VarType::Record);
  EXPECT_EQ(v.typeName(), u"Fichier");
  EXPECT_EQ(v.field(u"nomsource").toString(), u"a.doc");
  EXPECT_EQ(v.field(u"NOMDEST").toString(), u"b.doc");
  EXPECT_TRUE(v.field(u"Modele").toBool());
  EXPECT_EQ(raised([&] { v.field(u"Other"); }), vb::NoSuchMember);
  EXPECT_EQ(raised([&] { Variant(1).field(u"Modele"); }), vb::TypeMismatch);
  EXPECT_EQ(raised([&] { v.toString(); }), vb::TypeMismatch);
  EXPECT_EQ(raised([&] { v.toLong(); }), vb::TypeMismatch);
  // A copy is a record of its own: changing it leaves the first one alone.
  Variant copy = v;
  EXPECT_NE(copy.recordData(), v.recordData());
  Variant other(u"c.doc");
  ASSERT_EQ(info->PutField(0, copy.recordData(), u"NomDest", &other), S_OK);
  EXPECT_EQ(v.field(u"NomDest").toString(), u"b.doc");
  EXPECT_EQ(copy.field(u"NomDest").toString(), u"c.doc");
  // A field that does not take the value keeps its own.
  Variant text(u"pas un booleen");
  EXPECT_TRUE(failed(info->PutField(0, copy.recordData(), u"Modele", &text)));
  EXPECT_TRUE(copy.field(u"Modele").toBool());
  takeErrorInfo();
}
