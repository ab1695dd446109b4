#include <gtest/gtest.h>

#include "platform/automation/late.h"

using namespace ole;

namespace {

// A small automation class: a counter with a default member, a method with optional and
// named arguments, and a child object.
class Counter : public Dispatchable<Counter> {
 public:
  int32_t value = 0;
  std::u16string className() const override { return u"Counter"; }
  static const MemberTable<Counter>& members() {
    static const MemberTable<Counter> t{
        {"Value", 0, MemberKind::Get, [](Counter& c, Args&) { return Variant(c.value); }},
        {"Value", 0, MemberKind::Put,
         [](Counter& c, Args& a) {
           c.value = a.value().toLong();
           return Variant();
         }},
        {"Add", 1, MemberKind::Method,
         [](Counter& c, Args& a) {
           c.value += a[0].toLong() * (a.has(1) ? a[1].toLong() : 1);
           return Variant(c.value);
         },
         {"Amount", "Times"}, 1},
        {"Self", 2, MemberKind::Get, [](Counter& c, Args&) { return Variant(c.ref()); }},
        {"Fail", 3, MemberKind::Method,
         [](Counter&, Args&) -> Variant { throw Error(5941, u"Microsoft Word"); }},
    };
    return t;
  }
};

}  // namespace

TEST(LateBinding, NamesIdsArgumentsAndDefaultMember) {
  auto c = make<Counter>();
  Late o(c->ref());
  o.put("value", Variant(5));
  EXPECT_EQ(o["VALUE"].toLong(), 5);
  EXPECT_EQ(o.call("Add", {2}).toLong(), 7);
  EXPECT_EQ(o.call("Add", {Named{"Times", 3}, Named{"Amount", 1}}).toLong(), 10);
  EXPECT_EQ(o.call("add", {1, missing}).toLong(), 11);
  EXPECT_EQ(Variant(c->ref()).toString(), u"11");  // through the default member
  EXPECT_EQ(o["Self"]["Self"].toLong(), 11);
  EXPECT_EQ(typeName(o.object()), u"Counter");
}

TEST(LateBinding, Errors) {
  auto c = make<Counter>();
  Late o(c->ref());
  auto number = [](auto f) {
    try {
      f();
    } catch (const Error& e) {
      return e.number();
    }
    return 0;
  };
  EXPECT_EQ(number([&] { o["Nope"]; }), 438);
  EXPECT_EQ(number([&] { o.call("Add", {1, 2, 3}); }), 450);
  EXPECT_EQ(number([&] { o.call("Add"); }), 449);
  EXPECT_EQ(number([&] { Late(Variant::nothing())["Value"]; }), 91);
  EXPECT_EQ(number([&] { Late(Variant(3))["Value"]; }), 424);
  EXPECT_EQ(number([&] { Variant(u"abc").toLong(); }), 13);
  try {
    o.call("Fail");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 5941);
    EXPECT_EQ(e.source(), u"Microsoft Word");
    EXPECT_EQ(e.description(), u"The requested member of the collection does not exist.");
  }
}
