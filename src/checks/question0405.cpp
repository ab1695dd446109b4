#include <functional>

#include "checks/questions.h"
#include "contract/remonte_erreur.h"
#include "contract/word_constants.h"
#include "exercise/question_base.h"

namespace k72058 {
namespace {

// Question 405: borders and shading of the cells of the first row.
class Question0405 final : public QuestionBase {
 public:
  Question0405()
      : QuestionBase(
            {u"Question0405", {{u"07205805.doc", u"Inscriptions.doc"}}, true, iidQuestion(405)}) {}
  void testePoint() override;

 private:
  ole::Late cellulesLigne1() const {
    return activeDocument()["Tables"].call("Item", {1})["Rows"].call("Item", {1})["Cells"];
  }
  ole::Late cellule(int16_t i) const { return cellulesLigne1().call("Item", {i}); }
  ole::Late bordure(int16_t i, int32_t quelle) const {
    return cellule(i)["Borders"].call("Item", {quelle});
  }
  // One pass over the cells of the row: true when a cell stopped it. The count is read afresh
  // before the pass and again after it, as the pass's end test.
  bool passeArretee(const std::function<bool(int16_t)>& arrete) const {
    int16_t n = cellulesLigne1()["Count"].toInt();
    int16_t i = 1;
    for (; i <= n; ++i)
      if (arrete(i)) break;
    return i <= cellulesLigne1()["Count"].toInt();
  }
};

void Question0405::testePoint() {
  reported(u"Question0405", u"TestePoint", [&] {
    nouveauComplementInfo();
    bool basManquant = passeArretee([&](int16_t i) {
      return bordure(i, wdBorderBottom)["LineStyle"].toLong() == wdLineStyleNone;
    });
    if (!basManquant)
      basManquant = passeArretee([&](int16_t i) {
        return bordure(i, wdBorderBottom)["LineWidth"].toLong() != wdLineWidth300pt;
      });
    if (basManquant) {
      mCauseErreur = u"A";
      return;
    }
    bool hautFaux = passeArretee([&](int16_t i) {
      if (bordure(i, wdBorderTop)["LineStyle"].toLong() != wdLineStyleSingle) return true;
      return bordure(i, wdBorderTop)["LineWidth"].toLong() != wdLineWidth050pt;
    });
    if (hautFaux) {
      mCauseErreur = u"B";
      return;
    }
    bool trameFausse = passeArretee([&](int16_t i) {
      if (cellule(i)["Shading"]["ForegroundPatternColor"].toLong() != wdColorAutomatic) return true;
      return cellule(i)["Shading"]["BackgroundPatternColor"].toLong() != wdColorRed;
    });
    if (trameFausse) mCauseErreur = u"C";
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0405() {
  return ole::make<Question0405>()->ref();
}

}  // namespace k72058
