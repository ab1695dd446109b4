#include "checks/questions.h"
#include "contract/remonte_erreur.h"
#include "contract/word_constants.h"
#include "exercise/question_base.h"
#include "platform/automation/variant.h"

namespace k72058 {
namespace {

// Question 404: the fourth column deleted, the bookmarks kept, hyphenation left on in the
// first cell of the third column.
class Question0404 final : public QuestionBase {
 public:
  Question0404()
      : QuestionBase(
            {u"Question0404", {{u"07205804.doc", u"Inscriptions.doc"}}, true, iidQuestion(404)}) {}
  void testePoint() override;

 private:
  ole::Late tableau() const { return activeDocument()["Tables"].call("Item", {1}); }
  bool signetExiste(const char16_t* nom) const {
    return activeDocument()["Bookmarks"].call("Exists", {nom}).toBool();
  }
};

void Question0404::testePoint() {
  reported(u"Question0404", u"TestePoint", [&] {
    nouveauComplementInfo();
    if (tableau()["Range"].call("Information", {wdMaximumNumberOfColumns}).toDouble() != 3) {
      mCauseErreur = u"A";
      ajouteComplement(
          u" " +
          ole::vbStr(tableau()["Range"].call("Information", {wdMaximumNumberOfColumns}).variant()));
      return;
    }
    // Held from here to the end: its paragraph format is read by name.
    ole::Late plageCellule =
        tableau()["Columns"].call("Item", {3})["Cells"].call("Item", {1})["Range"];
    // The three bookmarks are asked about before the decision.
    bool s01 = signetExiste(u"s01");
    bool s02 = signetExiste(u"s02");
    bool s03 = signetExiste(u"s03");
    if (!s01 || !s02 || !s03) {
      mCauseErreur = u"B";
      return;
    }
    // True (-1) and the mixed value (9999999) both pass.
    if (plageCellule["ParagraphFormat"]["Hyphenation"].toDouble() == 0) mCauseErreur = u"B";
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0404() {
  return ole::make<Question0404>()->ref();
}

}  // namespace k72058
