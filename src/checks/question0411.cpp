#include <array>

#include "checks/questions.h"
#include "checks/vb_strings.h"
#include "contract/remonte_erreur.h"
#include "contract/word_constants.h"
#include "exercise/question_base.h"

namespace k72058 {
namespace {

// Question 411: a blue table of two columns and six rows built at the bookmark "s01".
class Question0411 final : public QuestionBase {
 public:
  Question0411()
      : QuestionBase({u"Question0411", {{u"07205811.doc", u"Inscriptions.doc"}}, false, {}}) {}
  void testePoint() override;

 private:
  ole::Late tableau1() const { return activeDocument()["Tables"].call("Item", {1}); }
  ole::Late cellule(int32_t colonne, int32_t ligne) const {
    return tableau1()["Columns"].call("Item", {colonne})["Cells"].call("Item", {ligne});
  }
};

const std::u16string kFinDeCellule = u"\r\a";

void Question0411::testePoint() {
  reported(u"Question0411", u"TestePoint", [&] {
    nouveauComplementInfo();
    // The bookmark's range is held to the end; its tables are asked for by name.
    ole::Late plageSignet =
        activeDocument()["Bookmarks"].call("Item", {ole::Variant(u"s01")})["Range"];
    if (plageSignet["Tables"]["count"].toInt() == 0) {
      mCauseErreur = u"A";
      return;
    }
    if (activeDocument()["Tables"]["Count"].toInt() != 2) {
      mCauseErreur = u"B";
      return;
    }
    const int16_t colonnes = tableau1()["Columns"]["Count"].toInt();
    const int16_t lignes = tableau1()["Rows"]["Count"].toInt();
    if (colonnes != 2 || lignes != 6) {
      mCauseErreur = u"C";
      return;
    }
    for (int32_t k = 1; k <= 2; ++k) {
      for (int32_t j = 1; j <= lignes; ++j) {
        if (cellule(k, j)["Range"]["Font"]["Color"].toLong() != wdColorBlue) {
          mCauseErreur = u"B";
          return;
        }
      }
    }
    // The default value of a cell's range is its text.
    const std::u16string t1 = vb::left(cellule(1, 1)["Range"].toString(), 12);
    const std::u16string t2 = vb::left(cellule(2, 1)["Range"].toString(), 12);
    if (t2 != u"Inscriptions" || t1 != u"Destinations") {
      mCauseErreur = u"D";
      return;
    }
    // All twelve texts are read before the test.
    std::array<std::u16string, 12> textes;
    size_t n = 0;
    for (int32_t k = 1; k <= 2; ++k)
      for (int32_t j = 1; j <= 6; ++j) textes[n++] = cellule(k, j)["Range"]["Text"].toString();
    for (const auto& t : textes) {
      if (t == kFinDeCellule) {
        mCauseErreur = u"D";
        return;
      }
    }
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0411() {
  return ole::make<Question0411>()->ref();
}

}  // namespace k72058
