// The late-bound call path without its allocations: Variants that own one payload at a time,
// member names looked up without copying, argument lists kept inside the call.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/late.h"
#include "platform/automation/record_info.h"
#include "platform/automation/small_vector.h"
#include "platform/unicode/unicode.h"

using namespace ole;

namespace {

// An object that counts how many of it are alive: a Variant's copies, moves and assignments must
// leave exactly the references they should.
class Tracked : public Dispatchable<Tracked> {
 public:
  Tracked(int* alive, int32_t id) : alive_(alive), id_(id) { ++*alive_; }
  ~Tracked() override { --*alive_; }
  std::u16string className() const override { return u"Tracked"; }
  static const MemberTable<Tracked>& members() {
    static const MemberTable<Tracked> t{
        {"Id", 0, MemberKind::Get, [](Tracked& o, Args&) { return Variant(o.id_); }},
    };
    return t;
  }

 private:
  int* alive_;
  int32_t id_;
};

// A record of one VARIANT field.
Variant recordHolding(Variant field) {
  static const RecordDesc kPaire{"Paire", Guid{}, "", {{"Champ", "VARIANT"}}};
  static const ComPtr<IRecordInfo> info = recordInfoFor(kPaire);
  Variant r(info, info->RecordCreate());
  info->PutField(0, r.recordData(), u"Champ", &field);
  return r;
}

// What a Variant reads as, whatever it holds.
std::u16string shown(const Variant& v) {
  if (v.isNull()) return u"Null";
  if (v.isObject()) return v.isNothing() ? u"Nothing" : u"object " + v.toString();
  if (v.type() == VarType::Record) return u"record " + v.field(u"Champ").toString();
  return v.typeName() + u" " + (v.isMissing() ? u"" : v.toString());
}

}  // namespace

TEST(VariantPayload, CopiesMovesAndAssignmentsBetweenEveryKindKeepTheRightReferences) {
  int alive = 0;
  {
    Variant longText(u"un texte bien plus long que ce qui tient dans la chaine courte");
    std::vector<std::function<Variant()>> kinds = {
        [] { return Variant(); },
        [] { return Variant::null(); },
        [] { return Variant(int16_t{7}); },
        [] { return Variant(int32_t{-70000}); },
        [] { return Variant(2.5f); },
        [] { return Variant(1e300); },
        [] { return Variant::boolean(true); },
        [] { return Variant::missing(); },
        [] { return Variant(u"court"); },
        [&] { return longText; },
        [&] { return Variant(make<Tracked>(&alive, 1)->ref()); },
        [] { return Variant::nothing(); },
        [] { return recordHolding(Variant(u"dedans")); },
    };
    for (size_t i = 0; i < kinds.size(); ++i) {
      for (size_t j = 0; j < kinds.size(); ++j) {
        SCOPED_TRACE(testing::Message() << "from kind " << i << " to kind " << j);
        Variant a = kinds[i]();
        const std::u16string aShown = shown(a);
        Variant b = kinds[j]();
        const std::u16string bShown = shown(b);
        Variant copy(a);
        EXPECT_EQ(shown(copy), aShown);
        b = a;  // copy assignment over another kind
        EXPECT_EQ(shown(b), aShown);
        EXPECT_EQ(shown(a), aShown);
        Variant c = kinds[j]();
        c = std::move(copy);  // move assignment over another kind
        EXPECT_EQ(shown(c), aShown);
        Variant d(std::move(c));
        EXPECT_EQ(shown(d), aShown);
        const Variant& same = d;
        d = same;  // self-assignment
        EXPECT_EQ(shown(d), aShown);
        Variant e = kinds[j]();
        EXPECT_EQ(shown(e), bShown);
      }
    }
    EXPECT_EQ(alive, 0);  // every temporary object went with its last Variant
    Variant kept(make<Tracked>(&alive, 2)->ref());
    Variant other = kept;
    kept = Variant(int32_t{1});
    EXPECT_EQ(alive, 1);
    other = Variant(u"x");
    EXPECT_EQ(alive, 0);
  }
  EXPECT_EQ(alive, 0);
}

TEST(VariantPayload, AssigningWhatTheVariantItselfHoldsAndMovedFromValues) {
  int alive = 0;
  // The source lives inside the record the Variant holds: the assignment must not free it first.
  Variant v(recordHolding(Variant(make<Tracked>(&alive, 5)->ref())));
  v = *static_cast<const Variant*>(v.recordData());
  EXPECT_EQ(v.toLong(), 5);
  EXPECT_EQ(alive, 1);
  Variant w(recordHolding(Variant(u"une valeur assez longue pour le tas, pas pour la pile")));
  w = *static_cast<const Variant*>(w.recordData());
  EXPECT_EQ(w.toString(), u"une valeur assez longue pour le tas, pas pour la pile");
  // Through a by-reference slot: the slot's own value, unchanged by the copy.
  Variant slot(u"dans le slot");
  Variant ref = Variant::byRef(&slot);
  Variant copied = ref;
  EXPECT_EQ(copied.refTarget(), &slot);
  slot = ref.deref();
  EXPECT_EQ(slot.toString(), u"dans le slot");
  // A moved-from Variant keeps its type and reads empty: "" and Nothing.
  Variant s(u"texte"), o(make<Tracked>(&alive, 6)->ref());
  Variant s2(std::move(s)), o2(std::move(o));
  EXPECT_TRUE(s.isString());
  EXPECT_EQ(s.rawString(), u"");
  EXPECT_TRUE(o.isNothing());
  EXPECT_EQ(o2.toLong(), 6);
  // Reading another kind's payload gives the empty one.
  EXPECT_EQ(Variant(int32_t{3}).rawString(), u"");
  EXPECT_FALSE(Variant(u"x").rawObject());
  EXPECT_FALSE(Variant(u"x").recordData());
  v = Variant();
  o2 = Variant();
  EXPECT_EQ(alive, 0);
}

namespace {

// A class whose names and ids probe the look-up: names around the eight-byte words it compares,
// names that differ only late, the characters on either side of A-Z, a name longer than the
// look-up keeps on its stack, non-ASCII names, ids outside the directly indexed range.
constexpr const char* kLongName =
    "UnNomDeMembreTresLongQuiDepasseLargementLesSoixanteQuatreCaracteresDuTamponDeLaPile";

class Names : public Dispatchable<Names> {
 public:
  std::u16string className() const override { return u"Names"; }
  // Each member answers its own id.
  template <DISPID Id>
  static Variant idOf(Names&, Args&) {
    return Variant(int32_t{Id});
  }
  static const MemberTable<Names>& members() {
    static const MemberTable<Names> t{
        {"A", 1, MemberKind::Get, idOf<1>},
        {"Abcdefg", 2, MemberKind::Get, idOf<2>},
        {"Abcdefgh", 3, MemberKind::Get, idOf<3>},
        {"Abcdefghi", 4, MemberKind::Get, idOf<4>},
        {"AbcdefghAbcdefgh", 5, MemberKind::Get, idOf<5>},
        {"AbcdefghAbcdefgX", 6, MemberKind::Get, idOf<6>},
        {"At@", 7, MemberKind::Get, idOf<7>},
        {"Bracket[", 8, MemberKind::Get, idOf<8>},
        {kLongName, 9, MemberKind::Get, idOf<9>},
        {"Gr\xc3\xb6\xc3\x9f"
         "e",
         10, MemberKind::Get, idOf<10>},
        {"NewEnum", -4, MemberKind::Get, idOf<-4>},
        {"Far", 0x60020000, MemberKind::Get, idOf<0x60020000>},
        {"Edge", 4095, MemberKind::Get, idOf<4095>},
        {"Beyond", 4096, MemberKind::Get, idOf<4096>},
        {"Twice", 11, MemberKind::Get, idOf<11>},
        {"TWICE", 12, MemberKind::Method, idOf<12>},  // the same name again: the first row's id
    };
    return t;
  }
};

}  // namespace

TEST(MemberNames, LookUpIgnoresTheCaseOfAsciiLettersOnly) {
  auto n = make<Names>();
  std::u16string longName = text::utf16(kLongName);
  std::u16string longUpper = longName;
  for (auto& c : longUpper)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  struct Case {
    std::u16string name;
    DISPID id;
  };
  const Case cases[] = {
      {u"a", 1},
      {u"ABCDEFG", 2},
      {u"abcdefgh", 3},
      {u"ABCDEFGHI", 4},
      {u"abcdefghABCDEFGH", 5},
      {u"abcdefghabcdefgx", 6},
      {u"abcdefghabcdefgy", DISPID_UNKNOWN},
      {u"abcdefghabcdefg", DISPID_UNKNOWN},
      {u"abcdefghi ", DISPID_UNKNOWN},
      {u"", DISPID_UNKNOWN},
      {u"AT@", 7},
      {u"at`", DISPID_UNKNOWN},  // '@' and '`' are no letters
      {u"BRACKET[", 8},
      {u"bracket{", DISPID_UNKNOWN},  // nor '[' and '{'
      {longName, 9},
      {longUpper, 9},
      {longName.substr(0, 64), DISPID_UNKNOWN},
      {u"GRöße", 10},
      {u"größe", 10},
      {u"GRÖSSE", DISPID_UNKNOWN},
      {u"gRÖße", DISPID_UNKNOWN},  // Ö is not folded, as member names are ASCII
      {u"newenum", -4},
      {u"FAR", 0x60020000},
      {u"edge", 4095},
      {u"beyond", 4096},
      {u"twice", 11},
  };
  for (const auto& c : cases) {
    const char16_t* name = c.name.c_str();
    DISPID got = 12345;
    HRESULT h = n->GetIDsOfNames(IID_NULL, &name, 1, 0, &got);
    EXPECT_EQ(got, c.id) << text::utf8(c.name);
    EXPECT_EQ(h, c.id == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK) << text::utf8(c.name);
    EXPECT_EQ(Names::members().index().idOf(std::string_view(text::utf8(c.name))), c.id)
        << text::utf8(c.name);
  }
  // Each member is reached by the id found, however far from the others it lies.
  Late o(n->ref());
  for (const auto& c : cases) {
    if (c.id != DISPID_UNKNOWN) {
      EXPECT_EQ(o[text::utf8(c.name)].toLong(), c.id) << text::utf8(c.name);
    }
  }
  EXPECT_EQ(Late(invokeId(n->ref(), 12, DISPATCH_METHOD, {})).toLong(), 12);
}

namespace {

// A method with more parameters than a call keeps inside itself, and an indexed property.
class Wide : public Dispatchable<Wide> {
 public:
  std::u16string className() const override { return u"Wide"; }
  std::vector<std::u16string> cells = std::vector<std::u16string>(12);
  static const MemberTable<Wide>& members() {
    static const MemberTable<Wide> t{
        {"Join",
         1,
         MemberKind::Method,
         [](Wide&, Args& a) {
           std::u16string out;
           for (size_t i = 0; i < a.count(); ++i)
             out += a.has(i) ? a[i].toString() : std::u16string(u"_");
           return Variant(out);
         },
         {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10"},
         1},
        {"Cell",
         2,
         MemberKind::Get,
         [](Wide& w, Args& a) { return Variant(w.cells.at(size_t(a[0].toLong()))); },
         {"Index"},
         1},
        {"Cell",
         2,
         MemberKind::Put,
         [](Wide& w, Args& a) {
           w.cells.at(size_t(a[0].toLong())) = a.value().toString();
           return Variant();
         },
         {"Index"},
         1},
    };
    return t;
  }
};

}  // namespace

TEST(CallArguments, ManyArgumentsNamedOrNotAndArgumentListsMadeBeforehand) {
  auto w = make<Wide>();
  Late o(w->ref());
  EXPECT_EQ(o.call("Join", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).toString(), u"12345678910");
  EXPECT_EQ(o.call("Join", {u"a", missing, u"c"}).toString(), u"a_c_______");
  EXPECT_EQ(
      o.call("Join", {u"a", Named{"P9", u"i"}, Named{"P7", u"g"}, Named{"p2", u"b"},
                      Named{"P3", u"c"}, Named{"P4", u"d"}, Named{"P5", u"e"}, Named{"P6", u"f"}})
          .toString(),
      u"abcdefg_i_");
  // A long string argument is passed whole, once spilled beyond the call's own room.
  std::u16string longText(300, u'x');
  std::vector<Arg> args;
  for (int i = 0; i < 9; ++i) args.emplace_back(Variant(longText));
  EXPECT_EQ(o.call("Join", args).toString().size(), 9 * 300 + 1);
  EXPECT_EQ(o.call("Join", std::vector<Arg>{u"seul"}).toString(), u"seul_________");
  try {
    o.call("Join", std::vector<Arg>{});
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), vb::ArgumentNotOptional);
  }
}

TEST(CallArguments, IndexedPutsAndTooManyArguments) {
  auto w = make<Wide>();
  Late o(w->ref());
  o.put("Cell", Variant(u"onze"), {11});
  EXPECT_EQ(o.call("Cell", {11}).toString(), u"onze");
  EXPECT_EQ(w->cells[11], u"onze");
  try {
    o.call("Join", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), vb::WrongArgumentCount);
  }
}

TEST(SmallVectorTest, SpillsToTheHeapAndKeepsItsElementsWhole) {
  SmallVector<std::u16string, 2> v;
  const std::u16string big(100, u'z');
  for (int i = 0; i < 4; ++i) v.push_back(big + char16_t(u'0' + i));
  ASSERT_EQ(v.size(), v.capacity());
  v.push_back(v[0]);  // an element of its own, while it grows
  v.push_back(big + u'5');
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[4], big + u'0');
  EXPECT_EQ(v[5], big + u'5');
  SmallVector<std::u16string, 2> copy(v), moved(std::move(v));
  EXPECT_EQ(copy.size(), 6u);
  EXPECT_EQ(moved[3], big + u'3');
  EXPECT_EQ(copy[4], big + u'0');
  moved.resize(8, moved[1]);  // filled from one of its own
  EXPECT_EQ(moved[7], big + u'1');
  moved.resize(1, u"");
  EXPECT_EQ(moved.size(), 1u);
  SmallVector<std::u16string, 2> small{u"a", u"b"};
  small = copy;
  EXPECT_EQ(small.back(), big + u'5');
  small = SmallVector<std::u16string, 2>{u"c"};
  ASSERT_EQ(small.size(), 1u);
  EXPECT_EQ(small[0], u"c");
  small.pop_back();
  EXPECT_TRUE(small.empty());
}
