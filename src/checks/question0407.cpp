#include "checks/questions.h"
#include "contract/remonte_erreur.h"
#include "exercise/question_base.h"

namespace k72058 {
namespace {

// Question 407: the three cells of the first column merged into one, nothing else merged.
class Question0407 final : public QuestionBase {
 public:
  Question0407()
      : QuestionBase(
            {u"Question0407", {{u"07205807.doc", u"Inscriptions.doc"}}, true, iidQuestion(407)}) {}
  void testePoint() override;

 private:
  ole::Late tableau() const { return activeDocument()["Tables"].call("Item", {1}); }
};

void Question0407::testePoint() {
  const bool troisSurTrois = reported(u"Question0407", u"TestePoint", [&] {
    nouveauComplementInfo();
    int32_t colonnes = tableau()["Columns"]["Count"].toLong();
    int32_t lignes = tableau()["Rows"]["Count"].toLong();
    if (lignes != 3 || colonnes != 3) {
      mCauseErreur = u"B";
      return false;
    }
    return true;
  });
  if (!troisSurTrois) return;

  // A second trap replaces the first: an error while the cells are read is part of the verdict.
  try {
    if (tableau()["Columns"].call("Item", {1})["Cells"]["Count"].toLong() != 1) {
      mCauseErreur = u"A";
      return;
    }
    if (tableau()["Range"]["Cells"]["Count"].toLong() != 7) mCauseErreur = u"B";
  } catch (const ole::Error&) {
    mCauseErreur = u"B";
  }
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0407() {
  return ole::make<Question0407>()->ref();
}

}  // namespace k72058
