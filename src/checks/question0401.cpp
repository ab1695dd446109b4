#include "checks/questions.h"
#include "contract/remonte_erreur.h"
#include "contract/word_constants.h"
#include "exercise/question_base.h"
#include "platform/automation/variant.h"

namespace k72058 {
namespace {

// Question 401: the tab-separated text after the bookmark "e01" turned into a table of
// 4 columns and 2 rows.
class Question0401 final : public QuestionBase {
 public:
  Question0401()
      : QuestionBase(
            {u"Question0401", {{u"07205801.doc", u"Inscriptions.doc"}}, true, iidQuestion(401)}) {}
  void testePoint() override;

 private:
  ole::Late plageTableau() const { return activeDocument()["Tables"].call("Item", {1})["Range"]; }
};

void Question0401::testePoint() {
  reported(u"Question0401", u"TestePoint", [&] {
    nouveauComplementInfo();
    // The bookmark's range is the one Word object held from step to step.
    ole::Late plageSignet = activeDocument()["Bookmarks"].call("Item", {u"e01"})["Range"];
    if (activeDocument()["Tables"]["Count"].toLong() != 1) {
      mCauseErreur = u"A";
      return;
    }
    int32_t finSignet = plageSignet["End"].toLong();
    if (plageTableau()["Start"].toLong() < finSignet) {
      mCauseErreur = u"B";
      return;
    }
    if (plageTableau().call("Information", {wdMaximumNumberOfColumns}).toDouble() != 4) {
      mCauseErreur = u"C";
      ajouteComplement(
          ole::vbStr(plageTableau().call("Information", {wdMaximumNumberOfColumns}).variant()));
      return;
    }
    if (plageTableau().call("Information", {wdMaximumNumberOfRows}).toDouble() != 2) {
      mCauseErreur = u"D";
      ajouteComplement(
          ole::vbStr(plageTableau().call("Information", {wdMaximumNumberOfRows}).variant()));
      return;
    }
    if (plageTableau()["Cells"]["Count"].toLong() != 8) mCauseErreur = u"E";
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0401() {
  return ole::make<Question0401>()->ref();
}

}  // namespace k72058
