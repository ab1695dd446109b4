#include "checks/questions.h"
#include "checks/vb_strings.h"
#include "contract/remonte_erreur.h"
#include "contract/word_constants.h"
#include "exercise/question_base.h"
#include "platform/automation/variant.h"

namespace k72058 {
namespace {

// Question 403: a row inserted in the table, holding an empty cell, "Monterey" and "575".
class Question0403 final : public QuestionBase {
 public:
  Question0403()
      : QuestionBase(
            {u"Question0403", {{u"07205803.doc", u"Inscriptions.doc"}}, true, iidQuestion(403)}) {}
  void testePoint() override;

 private:
  ole::Late tableau() const { return activeDocument()["Tables"].call("Item", {1}); }
  // The text of a cell without its end-of-cell mark (when it has one), read afresh.
  std::u16string cellule(int32_t colonne, int32_t ligne) const {
    std::u16string t = tableau()["Columns"]
                           .call("Item", {colonne})["Cells"]
                           .call("Item", {ligne})["Range"]["Text"]
                           .toString();
    return t.size() >= 2 ? vb::dropLast(t, 2) : t;
  }
  bool signetExiste(const char16_t* nom) const {
    return activeDocument()["Bookmarks"].call("Exists", {nom}).toBool();
  }
};

void Question0403::testePoint() {
  reported(u"Question0403", u"TestePoint", [&] {
    nouveauComplementInfo();
    if (tableau()["Range"].call("Information", {wdMaximumNumberOfRows}).toDouble() != 3) {
      mCauseErreur = u"A";
      ajouteComplement(
          u" " +
          ole::vbStr(tableau()["Range"].call("Information", {wdMaximumNumberOfRows}).variant()));
      return;
    }
    if (!cellule(1, 2).empty()) {
      mCauseErreur = u"F";
      return;
    }
    if (vb::lcase(cellule(2, 2)).empty()) {
      mCauseErreur = u"B";
      return;
    }
    std::u16string destination = cellule(2, 2);
    if (vb::lcase(destination) != u"monterey") {
      mCauseErreur = u"D";
      ajouteComplement(u" " + destination);
      return;
    }
    if (vb::lcase(cellule(3, 2)).empty()) {
      mCauseErreur = u"C";
      return;
    }
    std::u16string inscriptions = cellule(3, 2);
    if (inscriptions != u"575") {
      mCauseErreur = u"E";
      ajouteComplement(u" " + inscriptions);
      return;
    }
    // Both bookmarks are asked about before the decision.
    bool s01 = signetExiste(u"s01");
    bool s02 = signetExiste(u"s02");
    if (!s01 || !s02) mCauseErreur = u"G";
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0403() {
  return ole::make<Question0403>()->ref();
}

}  // namespace k72058
