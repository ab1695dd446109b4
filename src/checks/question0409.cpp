#include "checks/questions.h"
#include "contract/remonte_erreur.h"
#include "contract/word_constants.h"
#include "exercise/question_base.h"

namespace k72058 {
namespace {

// Question 409: the cells of the first row centred vertically, their paragraphs horizontally.
class Question0409 final : public QuestionBase {
 public:
  Question0409()
      : QuestionBase(
            {u"Question0409", {{u"07205809.doc", u"Inscriptions.doc"}}, true, iidQuestion(409)}) {}
  void testePoint() override;

 private:
  ole::Late tableau() const { return activeDocument()["Tables"].call("Item", {1}); }
  ole::Late premiereColonne() const { return tableau()["Columns"].call("Item", {1}); }
};

void Question0409::testePoint() {
  reported(u"Question0409", u"TestePoint", [&] {
    nouveauComplementInfo();
    // Row 1 can only be read once the first column, one cell spanning the three rows, is split
    // into one cell a row. It is merged back on every path, an error between the split and the
    // merge included (then the error is reported).
    premiereColonne()["Cells"].call("Item", {1}).call("Split", {int16_t{3}, int16_t{1}});
    auto refusionne = [&] { premiereColonne()["Cells"].call("Merge"); };
    try {
      const int32_t v = tableau()["Rows"].call("Item", {1})["Cells"]["VerticalAlignment"].toLong();
      const int32_t p =
          tableau()["Rows"].call("Item", {1})["Range"]["ParagraphFormat"]["Alignment"].toLong();
      if (p == wdAlignParagraphLeft && v == wdCellAlignVerticalTop) {
        mCauseErreur = u"A";
      } else if (v != wdCellAlignVerticalCenter) {
        mCauseErreur = u"B";
      } else if (p != wdAlignParagraphCenter) {
        mCauseErreur = u"C";
      }
    } catch (const ole::Error&) {
      ignoringErrors(refusionne);
      throw;
    }
    refusionne();
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0409() {
  return ole::make<Question0409>()->ref();
}

}  // namespace k72058
