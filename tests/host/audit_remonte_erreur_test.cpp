#include <gtest/gtest.h>

#include <algorithm>

#include "contract/remonte_erreur.h"

namespace {

ole::Error reportedError(const ole::Error& e, const std::u16string& cls,
                         const std::u16string& proc) {
  try {
    k72058::RemonteErreur(e, cls, proc);
  } catch (const ole::Error& out) {
    return out;
  }
  ADD_FAILURE() << "RemonteErreur returned";
  return e;
}

const ole::Error kWordError(ole::ErrorInfo{
    5941, u"Microsoft Word", u"The requested member of the collection does not exist.",
    u"wdmain11.chm", 5941 + 19480});

TEST(RemonteErreur, TheSourceLocatesTheErrorAndEverythingElseIsKept) {
  ole::Error e = reportedError(kWordError, u"Question0401", u"Prepare");
  EXPECT_EQ(e.source(),
            u"DLL K72058 - CLASSE Question0401\x0A\x0D - SERVICE Prepare - OBJET Microsoft Word");
  ole::ErrorInfo expected = kWordError.info();
  expected.source = e.source();
  EXPECT_EQ(e.info(), expected);
}

TEST(RemonteErreur, OneLineFeedThenOneCarriageReturnBetweenTheClassAndTheService) {
  std::u16string s = reportedError(kWordError, u"Module", u"Renomme").source();
  EXPECT_EQ(std::count(s.begin(), s.end(), u'\n'), 1);
  EXPECT_EQ(std::count(s.begin(), s.end(), u'\r'), 1);
  size_t lf = s.find(u'\n');
  EXPECT_EQ(s.substr(lf - 6, 6), u"Module");
  EXPECT_EQ(s.substr(lf + 1, 12), u"\r - SERVICE ");
}

TEST(RemonteErreur, ReportingTwiceNestsTheFirstLocationAfterTheSecond) {
  ole::Error first = reportedError(kWordError, u"Module", u"ChangeDir");
  ole::Error second = reportedError(first, u"Module", u"RestaureParamUser");
  EXPECT_EQ(second.source(),
            u"DLL K72058 - CLASSE Module\n\r - SERVICE RestaureParamUser - OBJET "
            u"DLL K72058 - CLASSE Module\n\r - SERVICE ChangeDir - OBJET Microsoft Word");
  EXPECT_EQ(second.number(), 5941);
  EXPECT_EQ(second.description(), kWordError.description());
}

TEST(RemonteErreur, AnEmptySourceEndsWithTheObjectMark) {
  ole::Error e = reportedError(ole::Error(ole::vb::ObjectNotSet), u"Module", u"Nettoyage");
  EXPECT_EQ(e.source(), u"DLL K72058 - CLASSE Module\n\r - SERVICE Nettoyage - OBJET ");
  EXPECT_EQ(e.number(), 91);
  EXPECT_EQ(e.description(), ole::standardDescription(91));
}

TEST(RemonteErreur, TheTwoStylesOfTheProcedures) {
  // Trap and report: the body's result passes, its error leaves located.
  EXPECT_EQ(k72058::reported(u"Module", u"InitQuestion", [] { return 7; }), 7);
  try {
    k72058::reported(u"Module", u"Quitter", [] { throw ole::Error(462); });
    FAIL();
  } catch (const ole::Error& e) {
    EXPECT_EQ(e.number(), 462);
    EXPECT_EQ(e.source(), u"DLL K72058 - CLASSE Module\n\r - SERVICE Quitter - OBJET ");
  }
  // Skip the failing statement: the error is dropped, the next statement runs.
  int after = 0;
  k72058::ignoringErrors([] { throw ole::Error(5); });
  ++after;
  EXPECT_EQ(after, 1);
}

}  // namespace
