/*
 * Takes the question objects 401 to 423 through their life: creation, Prepare, TestePoint and
 * Fermer. The parameterised tests run for every number, call members by name, and derive the
 * expected class and document names from the number. Prepare talks to a scripted Word that logs
 * each access, while the TestePoint tests run without Word to see how a failure is reported. The
 * remaining tests cover the factory's range and the typed interfaces.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checks/question_factory.h"
#include "checks/scripted_word.h"
#include "contract/fichier.h"
#include "contract/question_ids.h"
#include "contract/question_interface.h"
#include "contract/remonte_erreur.h"
#include "exercise/complement_info.h"
#include "platform/automation/late.h"
#include "platform/unicode/unicode.h"
#include "support/error_of.h"

using k72058::Fichier;
using k7test::caught;
using k7test::errorOf;
using ole::Late;
using ole::Variant;

namespace {

// 405 gives "Question0405". The single 0 in front is right only for three-digit numbers.
std::u16string className(int32_t n) {
  return text::utf16("Question0" + std::to_string(n));
}

// Adding 100 and dropping the first digit keeps a leading zero: 401 becomes 101, then "01", giving
// 07205801.doc, and 420 becomes 120, then "20".
std::u16string docName(int32_t n) {
  return text::utf16("072058" + std::to_string(n - 400 + 100).substr(1) + ".doc");
}

std::vector<int32_t> allQuestions() {
  std::vector<int32_t> v;
  for (int32_t n = 401; n <= 423; ++n) v.push_back(n);
  return v;
}

class EveryQuestion : public ::testing::TestWithParam<int32_t> {
 protected:
  int32_t n() const { return GetParam(); }
  // Makes a new object at each call, so a test has to keep the result to work on one question
  // throughout.
  Late question() const { return Late(k72058::createQuestion(n())); }
};

TEST_P(EveryQuestion, FreshObjectRegistersItsWorkFilesAndHasAnEmptyVerdict) {
  Late q = question();
  EXPECT_EQ(ole::typeName(q.object()), className(n()));
  Late files = q["FichiersDeTravail"];
  std::vector<Fichier> expected{{docName(n()), u"Inscriptions.doc", false}};
  // Question 420 alone also needs a picture, registered after the document.
  if (n() == 420) expected.push_back({u"07205820.jpg", u"Salto Angel.jpg", false});
  ASSERT_EQ(files.call("count").toLong(), static_cast<int32_t>(expected.size()));
  // The vector counts from 0 but the list's items start at 1, hence i + 1 in the call.
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(Fichier::fromVariant(files.call("Item", {static_cast<int32_t>(i + 1)}).variant()),
              expected[i]);
  EXPECT_EQ(q["CauseErreur"].toString(), u"");
  // Checks that the property really is a Bool and not just something that converts to false.
  EXPECT_EQ(q["BravoNuance"].variant().type(), ole::VarType::Bool);
  EXPECT_FALSE(q["BravoNuance"].toBool());
  EXPECT_TRUE(q["ComplementInfo"].variant().isNothing());
  EXPECT_EQ(q["PathDossierParDefaut"].toString(), u"");
}

TEST_P(EveryQuestion, FermerDropsTheListsAndAFreshWorkFileListComesBackEmpty) {
  Late q = question();
  // TestePoint runs first, although it fails, because a new object has no complement list that
  // Fermer could drop.
  EXPECT_EQ(errorOf([&] { q.call("TestePoint"); }), 91);  // no Word, but a complement list is left
  ASSERT_FALSE(q["ComplementInfo"].variant().isNothing());
  q.call("Fermer");
  EXPECT_TRUE(q["ComplementInfo"].variant().isNothing());
  // Unlike ComplementInfo, this property still gives a list object after Fermer. It is empty: the
  // files registered at creation do not come back.
  EXPECT_EQ(q["FichiersDeTravail"].call("count").toLong(), 0);
  EXPECT_FALSE(q["BravoNuance"].toBool());
  q.call("Fermer");  // closing twice is harmless
}

TEST_P(EveryQuestion, TestePointWithoutWordIsReportedAndLeavesANewEmptyComplementList) {
  Late q = question();
  auto e = caught([&] { q.call("TestePoint"); });
  ASSERT_TRUE(e) << "TestePoint without Word raised nothing";
  EXPECT_EQ(e->number(), 91);
  // The last argument is empty because the error did not come from another program. In the Prepare
  // test below it is "Microsoft Word".
  EXPECT_EQ(e->source(), k72058::locatedSource(className(n()), u"TestePoint", u""));
  Late list = q["ComplementInfo"];
  ASSERT_FALSE(list.variant().isNothing());
  EXPECT_EQ(list.call("count").toLong(), 0);
  EXPECT_EQ(q["CauseErreur"].toString(), u"");
}

TEST_P(EveryQuestion, PrepareOpensActivatesAndSetsPrintLayoutExceptFourQuestions) {
  scripted::Word word;
  Late q = question();
  Variant app(word.app);
  q.call("Prepare", {Variant::byRef(&app), u"C:\\Travail\\", u"C:\\Mod\u00e8les\\"});
  // The order matters: the document is opened under its full path, then looked up by file name
  // alone and activated.
  std::vector<std::string> expected{
      "get Documents",
      "get Documents.Open(\"C:\\Travail\\Inscriptions.doc\")",
      "get Documents",
      "get Documents.Item(\"Inscriptions.doc\")",
      "get Documents.Item(\"Inscriptions.doc\").Activate",
  };
  // These four questions leave the window's view alone, so their log must end with Activate.
  const bool printView = n() != 411 && n() != 412 && n() != 413 && n() != 419;
  if (printView) {
    expected.push_back("get ActiveWindow");
    expected.push_back("get ActiveWindow.View");
    expected.push_back("put ActiveWindow.View.Type=3");
  }
  // The whole log is compared, so an additional, missing or reordered access to Word fails the
  // test.
  EXPECT_EQ(word.log(), expected);
  EXPECT_EQ(q["PathDossierParDefaut"].toString(), u"C:\\Travail\\");
  EXPECT_TRUE(ole::sameObject(app.toObject(), word.app));  // the argument is left as it was
}

TEST_P(EveryQuestion, PrepareReportsWordsErrorWithTheClassNameAndPrepare) {
  scripted::Word word;
  // A folder without its separator: Word is asked for "<folder>Inscriptions.doc".
  word.fail("Documents.Open(\"C:\\TravailInscriptions.doc\")", 5174);
  Late q = question();
  Variant app(word.app);
  auto e = caught([&] { q.call("Prepare", {Variant::byRef(&app), u"C:\\Travail"}); });
  ASSERT_TRUE(e) << "Prepare raised nothing";
  EXPECT_EQ(e->number(), 5174);
  EXPECT_EQ(e->description(), u"This file could not be found.");
  EXPECT_EQ(e->source(), k72058::locatedSource(className(n()), u"Prepare", u"Microsoft Word"));
  // The folders were taken before Word was asked.
  EXPECT_EQ(q["PathDossierParDefaut"].toString(), u"C:\\Travail");
}

INSTANTIATE_TEST_SUITE_P(Questions, EveryQuestion, ::testing::ValuesIn(allQuestions()),
                         [](const auto& info) { return std::to_string(info.param); });

TEST(QuestionFactory, NumbersOutsideTheExercisesGiveNothing) {
  // 400 and 424 lie just outside the range on either side, and 4010 begins with the digits of a
  // valid number.
  for (int32_t n : {0, -1, 400, 424, 4010}) EXPECT_FALSE(k72058::createQuestion(n)) << n;
}

TEST(QuestionFactory, OnlyTheTypeLibraryClassesAnswerTheirOwnInterface) {
  for (int32_t n = 401; n <= 423; ++n) {
    auto ids = k72058::questionIds(n);
    // Identifiers exist for 401 to 410 only. The later questions can be created too, but have no
    // interface of their own to ask for and are skipped.
    EXPECT_EQ(ids.has_value(), n <= 410) << n;
    if (!ids) continue;
    auto q = k72058::createQuestion(n);
    auto own = q.as<k72058::IQuestion>(ids->iid);
    ASSERT_TRUE(own) << n;
    // Starts with a value that is not expected, as bravo does below, so the checks prove that the
    // call really wrote its result.
    ole::BStr cause(u"?");
    EXPECT_EQ(own->get_CauseErreur(cause.out()), ole::S_OK);
    EXPECT_EQ(cause.view(), u"");
    int16_t bravo = 1;
    EXPECT_EQ(own->get_BravoNuance(&bravo), ole::S_OK);
    EXPECT_EQ(bravo, 0);
    // Another question's interface is not answered.
    auto other = k72058::questionIds(n == 401 ? 402 : 401);
    // The other interface is that of 402 for question 401 and that of 401 for the rest, so it is
    // never the question's own.
    EXPECT_FALSE(q.as<k72058::IQuestion>(other->iid)) << n;
  }
}

TEST(QuestionObject, PrepareNeedsTheApplicationAndTheFolderButNotTheTemplateFolder) {
  scripted::Word word;
  Late q(k72058::createQuestion(401));
  Variant app(word.app);
  EXPECT_EQ(errorOf([&] { q.call("Prepare", {Variant::byRef(&app)}); }), 449);
  EXPECT_NO_THROW(q.call("Prepare", {Variant::byRef(&app), u"D:\\x\\"}));
  // Passing ole::missing counts as leaving the template folder out.
  EXPECT_NO_THROW(q.call("Prepare", {Variant::byRef(&app), u"D:\\x\\", ole::missing}));
}

TEST(QuestionObject, DualInterfaceTurnsAReportedErrorIntoAStatusAndErrorInfo) {
  auto q = k72058::createQuestion(405);
  auto own = q.as<k72058::IQuestion>(k72058::questionIds(405)->iid);
  ASSERT_TRUE(own);
  // Prepare was not called, so there is no Word to work with. By name this raises an error, but
  // here it must come back as a failed status.
  ole::HRESULT h = own->TestePoint();
  EXPECT_TRUE(ole::failed(h));
  auto info = ole::takeErrorInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->number, 91);
  EXPECT_EQ(info->source, k72058::locatedSource(u"Question0405", u"TestePoint", u""));
  k90000::ComplementInfo* list = nullptr;
  EXPECT_EQ(own->get_ComplementInfo(&list), ole::S_OK);
  ASSERT_NE(list, nullptr);
  int32_t count = -1;
  EXPECT_EQ(list->count(&count), ole::S_OK);
  EXPECT_EQ(count, 0);
  // The getter hands out a reference that belongs to the caller, so the raw pointer has to be
  // released by hand.
  list->Release();
  EXPECT_EQ(own->Fermer(), ole::S_OK);
  // After Fermer the getter still succeeds but gives null. The variable held the old pointer until
  // now, so null shows that it was written.
  EXPECT_EQ(own->get_ComplementInfo(&list), ole::S_OK);
  EXPECT_EQ(list, nullptr);
}

TEST(QuestionObject, ComplementInfoHandedOutIsTheHostInterface) {
  Late q(k72058::createQuestion(402));
  EXPECT_EQ(errorOf([&] { q.call("TestePoint"); }), 91);
  auto list = q["ComplementInfo"].object();
  // The list reached by member name must also answer the typed interface, so a host can move from
  // one to the other.
  EXPECT_TRUE(list.as<k90000::ComplementInfo>(k90000::IID_ComplementInfo));
}

}  // namespace
