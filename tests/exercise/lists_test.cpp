/*
 * Checks the lists ComplementInfo and FichiersDeTravail, and the GrowingArray template. Rules that
 * both lists share, such as their index bounds, run once for each list through a ListCase and
 * calls by member name. The other tests cover what is particular to one list: how strings and
 * records are kept, who owns the BSTRs handed out, and how an error raised by name becomes a
 * status code on the typed interface.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "contract/type_library.h"
#include "exercise/complement_info.h"
#include "exercise/fichiers_de_travail.h"
#include "exercise/growing_array.h"
#include "platform/automation/late.h"
#include "platform/automation/record_info.h"

using k72058::ComplementInfo;
using k72058::Fichier;
using k72058::FichiersDeTravail;
using ole::Late;
using ole::Variant;

namespace {

// Gives 0 when nothing is raised, so expecting any other number also proves that the call failed.
// Exceptions of other types pass through and fail the test.
int32_t errorNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const ole::Error& e) {
    return e.number();
  }
  return 0;
}

// Both lists, driven by member name as Module and the host drive them.
struct ListCase {
  // Also becomes the end of the test name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  // The two lists spell this member differently, "item" and "Item".
  const char* itemMember;
  std::function<Late()> make;
  // Adding needs its own function because the two add members take different arguments.
  std::function<void(const Late&)> addOne;
};

class EveryList : public ::testing::TestWithParam<ListCase> {};

// Index 0 can be read only once something has been added, so on a new list it raises 9 just as
// index 1 does.
TEST_P(EveryList, EmptyListHasNoItemsNotEvenIndexZero) {
  Late list = GetParam().make();
  const char* item = GetParam().itemMember;
  EXPECT_EQ(list.call("count").toLong(), 0);
  EXPECT_EQ(errorNumber([&] { list.call(item, {1}); }), 9);
  EXPECT_EQ(errorNumber([&] { list.call(item, {0}); }), 9);
}

// After an add the valid indexes run from 0 to count. With one item, 0 and 1 answer while 2 and -1
// raise 9.
TEST_P(EveryList, AfterOneAddIndexZeroIsEmptyAndOutsideRaises9) {
  Late list = GetParam().make();
  const char* item = GetParam().itemMember;
  GetParam().addOne(list);
  EXPECT_EQ(list["count"].toLong(), 1);
  EXPECT_NO_THROW(list.call(item, {0}));
  EXPECT_NO_THROW(list.call(item, {1}));
  EXPECT_EQ(errorNumber([&] { list.call(item, {2}); }), 9);
  EXPECT_EQ(errorNumber([&] { list.call(item, {-1}); }), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, EveryList,
    ::testing::Values(ListCase{"ComplementInfo", "item",
                               [] { return Late(ole::make<ComplementInfo>()->ref()); },
                               [](const Late& l) {
                                 // The 0 is a position, which add takes but does not use.
                                 l.call("add", {u"x", 0});
                               }},
                      ListCase{"FichiersDeTravail", "Item",
                               [] { return Late(ole::make<FichiersDeTravail>()->ref()); },
                               [](const Late& l) {
                                 l.call("add", {u"a.doc", u"b.doc", Variant::boolean(false)});
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComplementInfoList, PositionGivenToAddIsIgnoredAndStringsAreKeptAsGiven) {
  Late list(ole::make<ComplementInfo>()->ref());
  // Position 5 is asked for in an empty list, yet the string becomes item 1. The next one, added
  // with position 0, becomes item 2.
  list.call("add", {u"premier", 5});
  list.call("add", {u"second", 0});
  // An empty string is an item like any other and is counted, which makes five in all.
  list.call("add", {u"", 0});
  list.call("add", {u"  2 ", 0});
  list.call("add", {u"second", 0});
  ASSERT_EQ(list.call("count").toLong(), 5);
  EXPECT_EQ(list.call("item", {1}).toString(), u"premier");
  EXPECT_EQ(list.call("item", {2}).toString(), u"second");
  EXPECT_EQ(list.call("item", {3}).toString(), u"");
  EXPECT_EQ(list.call("item", {4}).toString(), u"  2 ");    // no trimming
  EXPECT_EQ(list.call("item", {5}).toString(), u"second");  // no duplicate detection
  EXPECT_EQ(list.call("item", {0}).toString(), u"");
}

TEST(ComplementInfoList, ItemIsTheDefaultMember) {
  Late list(ole::make<ComplementInfo>()->ref());
  list.call("add", {u"un", 0});
  // No member name is given, so the call goes to the default member, with the same bounds as item.
  EXPECT_EQ(list({1}).toString(), u"un");
  EXPECT_EQ(errorNumber([&] { list({2}); }), 9);
}

TEST(ComplementInfoList, HostInterfaceAnswersItsIidAndReportsErrorsAsStatusCodes) {
  auto list = ole::make<ComplementInfo>();
  auto host = ole::ComPtr<ole::IDispatch>(list->ref())
                  .as<k90000::ComplementInfo>(k90000::IID_ComplementInfo);
  ASSERT_TRUE(host);
  // Compares object identity: asking for another interface must lead back to the same object and
  // not to a copy.
  EXPECT_TRUE(ole::sameObject(host, list->ref()));
  EXPECT_FALSE(list->ref().as<ole::IUnknown>(k90000::IID_AbstractModule));

  ole::BStr texte(u"via l'interface");
  // The position is ignored on this interface too: 7 is far past the end of an empty list and the
  // call still succeeds.
  EXPECT_EQ(host->add(texte.get(), 7), ole::S_OK);
  int32_t n = 0;
  EXPECT_EQ(host->count(&n), ole::S_OK);
  EXPECT_EQ(n, 1);
  ole::BStr s;
  EXPECT_EQ(host->item(1, s.out()), ole::S_OK);
  EXPECT_EQ(s.view(), u"via l'interface");
  EXPECT_NE(s.get(), texte.get());  // a new BSTR, the caller's to free

  // One item is stored, so 2 is out of range. The string argument must come back null, leaving the
  // caller nothing to free.
  ole::HRESULT h = host->item(2, s.out());
  EXPECT_EQ(s.get(), nullptr);
  EXPECT_TRUE(ole::failed(h));
  // The status only says that the call failed. The number and description travel in the error
  // info, which is fetched right after the failing call.
  auto info = ole::takeErrorInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->number, 9);
  EXPECT_EQ(info->description, u"Subscript out of range");
}

TEST(FichiersDeTravailList, RecordsComeBackAsCopiesWithTheirFieldsInOrder) {
  Late list(ole::make<FichiersDeTravail>()->ref());
  list.call("add", {u"07205820.doc", u"Inscriptions.doc", Variant::boolean(false)});
  list.call("add", {u"07205820.jpg", u"Salto Angel.jpg", Variant::boolean(true)});
  ASSERT_EQ(list.call("count").toLong(), 2);

  // The second record is read because its flag is true and its names differ from each other, so
  // swapped fields would show.
  Variant r = list.call("Item", {2}).variant();
  ASSERT_EQ(r.type(), ole::VarType::Record);
  // VT_RECORD: the data laid out as the C struct, described by the type library's Fichier.
  ole::IRecordInfo* info = r.recordInfo();
  ASSERT_NE(info, nullptr);
  ole::Guid guid;
  ASSERT_EQ(info->GetGuid(&guid), ole::S_OK);
  EXPECT_EQ(guid, k72058::GUID_Fichier);
  ole::ULONG names = 0;
  // Without an array this call only reports how many names there are. The second call fills an
  // array of that size.
  ASSERT_EQ(info->GetFieldNames(&names, nullptr), ole::S_OK);
  ASSERT_EQ(names, 3u);
  ole::BStr got[3];
  ole::BSTR raw[3] = {};
  ASSERT_EQ(info->GetFieldNames(&names, raw), ole::S_OK);
  // The names arrive as raw BSTRs owned by the caller. Adopting them hands the freeing over to
  // BStr.
  for (int i = 0; i < 3; ++i) got[i] = ole::BStr::adopt(raw[i]);
  EXPECT_EQ(got[0].view(), u"NomSource");
  EXPECT_EQ(got[1].view(), u"NomDest");
  EXPECT_EQ(got[2].view(), u"Modele");
  ole::ULONG size = 0;
  ASSERT_EQ(info->GetSize(&size), ole::S_OK);
  // The cast below reads the data as a FichierData, which is only right if the described size
  // equals that of the struct.
  EXPECT_EQ(size, sizeof(k72058::FichierData));
  const auto* data = static_cast<const k72058::FichierData*>(r.recordData());
  EXPECT_EQ(ole::bstrView(data->NomDest), u"Salto Angel.jpg");
  EXPECT_EQ(data->Modele, ole::VARIANT_TRUE);
  EXPECT_EQ(r.field(u"Modele").type(), ole::VarType::Bool);
  // The extra parentheses keep the commas inside the braces from being taken as separators of
  // macro arguments.
  EXPECT_EQ((Fichier::fromVariant(r)), (Fichier{u"07205820.jpg", u"Salto Angel.jpg", true}));

  // Changing the copy handed out leaves the list alone.
  Fichier copie = Fichier::fromVariant(list.call("Item", {1}).variant());
  copie.NomDest = u"autre.doc";
  EXPECT_EQ(Fichier::fromVariant(list.call("Item", {1}).variant()).NomDest, u"Inscriptions.doc");
  // Both results live until the comparison is done, so different addresses mean two separate
  // records and not one piece of memory used twice.
  EXPECT_NE(list.call("Item", {1}).variant().recordData(),
            list.call("Item", {1}).variant().recordData());

  // Index 0 is an empty record, not an error.
  EXPECT_EQ(Fichier::fromVariant(list.call("Item", {0}).variant()), Fichier{});
}

TEST(FichiersDeTravailList, OwnInterfaceHandsOutTheSameRecords) {
  auto list = ole::make<FichiersDeTravail>();
  auto own = list->ref().as<k72058::IFichiersDeTravail>(k72058::IID__FichiersDeTravail);
  ASSERT_TRUE(own);
  // [in] BSTRs stay the caller's; the record's BSTRs are new ones the caller frees.
  ole::BStr source(u"a.doc"), dest(u"b.doc");
  EXPECT_EQ(own->add(source.get(), dest.get(), ole::VARIANT_TRUE), ole::S_OK);
  EXPECT_EQ(source.view(), u"a.doc");
  k72058::FichierData f;
  EXPECT_EQ(own->get_Item(1, &f), ole::S_OK);
  EXPECT_NE(f.NomSource, source.get());
  EXPECT_EQ(Fichier::fromData(f), (Fichier{u"a.doc", u"b.doc", true}));
  // The strings in f belong to this test and have to be released before f is handed in again, or
  // they would be lost.
  f.clear();
  // One record is stored, so 3 is out of range, and the record must hold no string after the
  // failure.
  EXPECT_TRUE(ole::failed(own->get_Item(3, &f)));
  EXPECT_EQ(f.NomSource, nullptr);
  auto info = ole::takeErrorInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->number, 9);
}

TEST(FichiersDeTravailList, AddNeedsAllThreeArguments) {
  Late list(ole::make<FichiersDeTravail>()->ref());
  // The missing argument is noticed before anything is stored, which is why the count stays 0.
  EXPECT_EQ(errorNumber([&] { list.call("add", {u"a.doc", u"b.doc"}); }), 449);
  EXPECT_EQ(list.call("count").toLong(), 0);
}

TEST(GrowingArray, CountOverflowRaises6AndStoresNothing) {
  // Pretends to hold INT32_MAX elements without allocating any. One more add would take the count
  // past the range of int32_t, so it has to be refused with the count unchanged.
  auto a = k72058::GrowingArray<std::u16string>::withCountForTests(INT32_MAX);
  EXPECT_EQ(errorNumber([&] { a.add(u"de trop"); }), 6);
  EXPECT_EQ(a.count(), INT32_MAX);
  EXPECT_FALSE(a.allocated());
  EXPECT_EQ(errorNumber([&] { a.at(1); }), 9);  // nothing allocated yet
}

TEST(GrowingArray, GrowsOneElementAtATimeKeepingItsContents) {
  k72058::GrowingArray<std::u16string> a;
  EXPECT_FALSE(a.allocated());
  // Element i is a string of i characters, so the sizes checked afterwards would reveal an element
  // that was lost or moved while the array grew.
  for (int i = 1; i <= 5; ++i) a.add(std::u16string(static_cast<size_t>(i), u'x'));
  EXPECT_EQ(a.count(), 5);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(a.at(i).size(), static_cast<size_t>(i));
  EXPECT_EQ(a.at(0), u"");
}

}  // namespace
