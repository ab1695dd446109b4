#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/automation/late.h"
#include "platform/unicode/unicode.h"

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
        {"Add",
         1,
         MemberKind::Method,
         [](Counter& c, Args& a) {
           c.value += a[0].toLong() * (a.has(1) ? a[1].toLong() : 1);
           return Variant(c.value);
         },
         {"Amount", "Times"},
         1},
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

// Here an object gives no type information (TypeName reads its class from the object itself):
// a count of 0 and E_NOTIMPL for any index, with nothing handed out; a null out-pointer is refused.
TEST(LateBinding, ObjectsGiveNoTypeInformationHere) {
  auto c = make<Counter>();
  uint32_t count = 7;
  EXPECT_EQ(c->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(c->GetTypeInfoCount(nullptr), E_POINTER);
  for (uint32_t index : {0u, 1u}) {
    void* info = &count;
    EXPECT_EQ(c->GetTypeInfo(index, 0, &info), E_NOTIMPL) << index;
    EXPECT_EQ(info, nullptr) << index;
  }
  EXPECT_EQ(c->GetTypeInfo(0, 0, nullptr), E_POINTER);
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

namespace {

// A counter whose GetIDsOfNames fails as a server's proxy can: a name it does not know, or a call
// the server rejects or can no longer take.
class Refusing : public Counter {
 public:
  HRESULT answer = S_OK;
  HRESULT K7_STDMETHODCALLTYPE GetIDsOfNames(const Guid&, const char16_t* const*, uint32_t, LCID,
                                             DISPID*) override {
    return answer;
  }
};

}  // namespace

TEST(LateBinding, AFailedNameLookupIsTheCallsOwnErrorUnlessTheNameIsUnknown) {
  struct Case {
    HRESULT answer;
    int32_t number;
  } cases[] = {
      {DISP_E_UNKNOWNNAME, vb::NoSuchMember},
      {DISP_E_MEMBERNOTFOUND, vb::NoSuchMember},
      {RPC_E_CALL_REJECTED, -2147418111},                 // Word shows a dialog
      {RPC_S_SERVER_UNAVAILABLE, vb::ServerUnavailable},  // the server has ended
  };
  for (const auto& c : cases) {
    auto r = make<Refusing>();
    r->answer = c.answer;
    Late o(r->ref());
    try {
      o["Value"];
      ADD_FAILURE() << std::hex << c.answer;
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), c.number) << std::hex << c.answer;
    }
  }
  // A named argument the member lacks.
  auto c = make<Counter>();
  try {
    Late(c->ref()).call("Add", {Named{"Amount", 1}, Named{"Nope", 2}});
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), vb::NamedArgumentNotFound);
  }
}

namespace {

// A collection with an Item default member and a parameterless property returning it, as Word's
// Documents(1) / Tables(1) are reached; and members that take arguments by reference.
class Shelf : public Dispatchable<Shelf> {
 public:
  std::vector<ComPtr<IDispatch>> items;
  std::u16string className() const override { return u"Shelf"; }
  static const MemberTable<Shelf>& members() {
    static const MemberTable<Shelf> t{
        {"Item",
         0,
         MemberKind::Method,
         [](Shelf& s, Args& a) {
           int32_t i = a[0].toLong();
           if (i < 1 || i > static_cast<int32_t>(s.items.size()))
             throw Error(vb::SubscriptOutOfRange);
           return Variant(s.items[i - 1]);
         },
         {"Index"},
         1},
        {"Count", 0x10, MemberKind::Get,
         [](Shelf& s, Args&) { return Variant(static_cast<int32_t>(s.items.size())); }},
        {"Items", 0x11, MemberKind::Get, [](Shelf& s, Args&) { return Variant(s.ref()); }},
        {"Swap",
         0x12,
         MemberKind::Method,
         [](Shelf&, Args& a) {
           // In/out: the caller's slots are written.
           Variant first = a[0], second = a[1];
           if (Variant* s0 = a.slot(0)) *s0 = second;
           if (Variant* s1 = a.slot(1)) *s1 = first;
           return Variant();
         },
         {"A", "B"},
         2},
        {"Broken", 0x13, MemberKind::Method,
         [](Shelf&, Args&) -> Variant { throw std::runtime_error("internal fault"); }},
    };
    return t;
  }
};

int32_t numberOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

}  // namespace

TEST(LateBinding, DispatchIdsAsTheTableGivesThem) {
  auto c = make<Counter>();
  struct Case {
    const char16_t* name;
    DISPID id;
  };
  for (auto [name, id] : {Case{u"Value", 0}, Case{u"value", 0}, Case{u"ADD", 1}, Case{u"Self", 2},
                          Case{u"fAiL", 3}}) {
    DISPID got = 99;
    EXPECT_EQ(c->GetIDsOfNames(IID_NULL, &name, 1, 0, &got), S_OK) << text::utf8(name);
    EXPECT_EQ(got, id);
  }
  // Parameter names resolve to their positions; an unknown name is DISPID_UNKNOWN.
  const char16_t* names[] = {u"Add", u"times", u"Bogus"};
  DISPID ids[3] = {};
  EXPECT_EQ(c->GetIDsOfNames(IID_NULL, names, 3, 0, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], 1);
  EXPECT_EQ(ids[2], DISPID_UNKNOWN);
  const char16_t* unknown = u"Nope";
  DISPID id = 0;
  EXPECT_EQ(c->GetIDsOfNames(IID_NULL, &unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
  // A call by id reaches the same member as by name.
  Late o(c->ref());
  EXPECT_EQ(Late(invokeId(c->ref(), 1, DISPATCH_METHOD, {4})).toLong(), 4);
  EXPECT_EQ(o["value"].toLong(), 4);
}

TEST(LateBinding, DefaultMemberTakesTheArgumentsOfAParameterlessProperty) {
  auto shelf = make<Shelf>();
  auto a = make<Counter>();
  auto b = make<Counter>();
  a->value = 10;
  b->value = 20;
  shelf->items = {a->ref(), b->ref()};
  Late s(shelf->ref());
  EXPECT_EQ(s.call("Items", {2})["Value"].toLong(), 20);  // Items(2) = Items.Item(2)
  EXPECT_EQ(s({1})["Value"].toLong(), 10);                // Shelf(1)
  EXPECT_EQ(s.call("Item", {Named{"index", 2}})["Value"].toLong(), 20);
  EXPECT_TRUE(sameObject(s.call("Items", {1}).object(), a));
  // A conversion failing inside the member: 13, as the member raised it.
  EXPECT_EQ(numberOf([&] { s.call("Item", {u"abc"}); }), vb::TypeMismatch);
  // Errors raised behind the forwarding arrive unchanged.
  EXPECT_EQ(numberOf([&] { s.call("Items", {3}); }), vb::SubscriptOutOfRange);
  // A parameterless property whose value is no object takes no arguments.
  EXPECT_EQ(numberOf([&] { s.call("Count", {1}); }), vb::WrongArgumentCount);
  // Named arguments the member lacks: 448.
  EXPECT_EQ(numberOf([&] { s.call("Item", {Named{"Position", 1}}); }), 448);
  // A missing required argument: 449; Nothing and non-objects: 91 and 424.
  EXPECT_EQ(numberOf([&] { s.call("Item", {missing}); }), vb::ArgumentNotOptional);
  EXPECT_EQ(numberOf([&] { s.call("Swap", {1}); }), vb::ArgumentNotOptional);
  EXPECT_EQ(numberOf([] { Late(Variant::nothing())({1}); }), vb::ObjectNotSet);
  EXPECT_EQ(numberOf([] { Late(Variant(u"x")).call("Item", {1}); }), vb::ObjectRequired);
  EXPECT_EQ(numberOf([] { Late().call("Item", {1}); }), vb::ObjectRequired);
  // A property without a put: assigning it is no such member.
  EXPECT_EQ(numberOf([&] { s.put("Count", Variant(3)); }), vb::NoSuchMember);
}

TEST(LateBinding, ByReferenceArgumentsAreWrittenBack) {
  auto shelf = make<Shelf>();
  Late s(shelf->ref());
  Variant x(int32_t(1)), y(u"two");
  s.call("Swap", {Variant::byRef(&x), Variant::byRef(&y)});
  EXPECT_EQ(x.toString(), u"two");
  EXPECT_EQ(y.toLong(), 1);
  // By value: the caller's variables stay as they were.
  s.call("Swap", {x, y});
  EXPECT_EQ(x.toString(), u"two");
}

TEST(LateBinding, AFaultThatIsNoAutomationErrorStillLeavesAsAnError) {
  auto shelf = make<Shelf>();
  Late s(shelf->ref());
  try {
    s.call("Broken");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.hresult(), E_UNEXPECTED);
    EXPECT_EQ(e.description(), u"internal fault");
  }
}
