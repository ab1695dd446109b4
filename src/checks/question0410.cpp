/*
 * Reads the row alignment of the active document's first table in one call and sets mCauseErreur
 * to "A" unless it is centred.
 */
#include "checks/questions.h"
#include "contract/remonte_erreur.h"
#include "contract/word_constants.h"
#include "exercise/question_base.h"

namespace k72058 {
namespace {

// Question 410: the table centred on the page.
class Question0410 final : public QuestionBase {
 public:
  Question0410()
      : QuestionBase(
            {u"Question0410", {{u"07205810.doc", u"Inscriptions.doc"}}, true, iidQuestion(410)}) {}
  void testePoint() override;
};

void Question0410::testePoint() {
  reported(u"Question0410", u"TestePoint", [&] {
    nouveauComplementInfo();
    // The whole Rows collection is asked, so rows with differing alignments yield a mixed value,
    // which also gives "A".
    if (activeDocument()["Tables"].call("Item", {1})["Rows"]["Alignment"].toLong() !=
        wdAlignRowCenter)
      mCauseErreur = u"A";
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0410() {
  return ole::make<Question0410>()->ref();
}

}  // namespace k72058
