#include <gtest/gtest.h>

#include "platform/automation/error.h"
#include "platform/automation/hresult.h"
#include "platform/automation/late.h"

using namespace ole;

namespace {

// A dual interface member the way the component writes it: the body raises, the boundary
// reports, the caller checks.
HRESULT boundary(const Error& raised) {
  try {
    throw raised;
  } catch (const Error& e) {
    return reportError(e);
  }
}

Error caught(HRESULT h) {
  try {
    check(h);
  } catch (const Error& e) {
    return e;
  }
  ADD_FAILURE() << "check did not raise";
  return Error(0);
}

}  // namespace

TEST(ErrorInfo, NumberSourceAndDescriptionSurviveTheBoundary) {
  const ErrorInfo cases[] = {
      {5941, u"Microsoft Word", u"The requested member of the collection does not exist.", {}, 0},
      {53, u"DLL K72058 - CLASSE Module\n\r - SERVICE Renomme - OBJET ", u"File not found",
       u"vb6.chm", 1000053},
      {6, u"", u"Overflow", {}, 0},
      {9, u"K72058", u"", {}, 0},  // an empty description stays empty
      {65535, u"s", u"highest numbered error", {}, 0},
      {E_FAIL, u"Host", u"Unspecified error", {}, 0},  // an HRESULT carried as the number
  };
  for (const auto& info : cases) {
    HRESULT h = boundary(Error(info));
    EXPECT_TRUE(failed(h));
    if (info.number > 0) {
      EXPECT_EQ(static_cast<uint32_t>(h), 0x800A0000u | static_cast<uint32_t>(info.number));
    }
    Error back = caught(h);
    EXPECT_EQ(back.info(), info);
    // The error information is read once.
    EXPECT_FALSE(takeErrorInfo());
  }
}

TEST(ErrorInfo, NumberedErrorsAndStatusCodes) {
  EXPECT_EQ(static_cast<uint32_t>(hresultFromNumber(6)), 0x800A0006u);
  EXPECT_EQ(static_cast<uint32_t>(hresultFromNumber(5174)), 0x800A1436u);
  EXPECT_EQ(numberFromHresult(hr(0x800A1436)), 5174);
  EXPECT_EQ(numberFromHresult(E_NOINTERFACE), E_NOINTERFACE);
  EXPECT_EQ(hresultFromNumber(0), 0);
  EXPECT_EQ(Error(91).description(), u"Object variable or With block variable not set");
  EXPECT_EQ(Error(5174, u"Microsoft Word").description(), u"This file could not be found.");
  EXPECT_EQ(Error(91).hresult(), hr(0x800A005B));
}

TEST(ErrorInfo, StaleInformationDoesNotDescribeAnotherFailure) {
  // Error information left by an earlier call whose status differs is not this failure's.
  setErrorInfo(ErrorInfo{5941, u"Microsoft Word", u"stale", {}, 0});
  Error e = caught(hresultFromNumber(53));
  EXPECT_EQ(e.number(), 53);
  EXPECT_EQ(e.description(), u"File not found");
  EXPECT_EQ(e.source(), u"");
}

TEST(ErrorInfo, StatusCodesWithoutInformationBecomeVisualBasicErrors) {
  struct Case {
    HRESULT h;
    int32_t number;
  };
  const Case cases[] = {
      {DISP_E_MEMBERNOTFOUND, 438},   {DISP_E_UNKNOWNNAME, 438},
      {DISP_E_BADPARAMCOUNT, 450},    {DISP_E_PARAMNOTOPTIONAL, 449},
      {DISP_E_TYPEMISMATCH, 13},      {DISP_E_OVERFLOW, 6},
      {DISP_E_BADINDEX, 9},           {REGDB_E_CLASSNOTREG, 429},
      {CO_E_CLASSSTRING, 429},        {RPC_S_SERVER_UNAVAILABLE, 462},
      {RPC_S_CALL_FAILED, 462},       {RPC_E_SERVER_DIED, 462},
      {RPC_E_SERVER_DIED_DNE, 462},   {hr(0x800A0035), 53},
      {E_NOINTERFACE, E_NOINTERFACE},
  };
  for (auto [h, number] : cases) {
    takeErrorInfo();
    Error e = caught(h);
    EXPECT_EQ(e.number(), number) << std::hex << static_cast<uint32_t>(h);
    EXPECT_FALSE(e.description().empty());
  }
  EXPECT_NO_THROW(check(S_OK));
  EXPECT_NO_THROW(check(S_FALSE));
}

namespace {
class Raiser : public Dispatchable<Raiser> {
 public:
  ErrorInfo info;
  std::u16string className() const override { return u"Raiser"; }
  static const MemberTable<Raiser>& members() {
    static const MemberTable<Raiser> t{
        {"Raise", 1, MemberKind::Method, [](Raiser& r, Args&) -> Variant { throw Error(r.info); }},
    };
    return t;
  }
};
}  // namespace

TEST(ErrorInfo, ALateBoundCallCarriesTheWholeErrorThroughInvoke) {
  auto r = make<Raiser>();
  r->info = {4198, u"Microsoft Word", u"Command failed", u"wdmain11.chm", 4198};
  try {
    Late(r->ref()).call("Raise");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.info(), r->info);
  }
  // Invoke itself reports DISP_E_EXCEPTION with the EXCEPINFO filled.
  ExcepInfo ex;
  Variant result;
  EXPECT_EQ(r->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, nullptr, &result, &ex, nullptr),
            DISP_E_EXCEPTION);
  EXPECT_EQ(ex.scode, hr(0x800A1066));
  EXPECT_EQ(bstrView(ex.bstrSource), u"Microsoft Word");
  EXPECT_EQ(bstrView(ex.bstrDescription), u"Command failed");
  EXPECT_EQ(bstrView(ex.bstrHelpFile), u"wdmain11.chm");
  EXPECT_EQ(ex.dwHelpContext, 4198u);
  takeErrorInfo();
}
