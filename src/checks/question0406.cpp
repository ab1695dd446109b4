#include "checks/questions.h"
#include "contract/remonte_erreur.h"
#include "exercise/question_base.h"

namespace k72058 {
namespace {

// Question 406: the table carries the table style "Tableau liste 2".
class Question0406 final : public QuestionBase {
 public:
  Question0406()
      : QuestionBase(
            {u"Question0406", {{u"07205806.doc", u"Inscriptions.doc"}}, true, iidQuestion(406)}) {}
  void testePoint() override;
};

void Question0406::testePoint() {
  reported(u"Question0406", u"TestePoint", [&] {
    nouveauComplementInfo();
    // A style object compares through its default value, the style's local name.
    ole::Late style = activeDocument()["Tables"].call("Item", {1})["Style"];
    if (style.toString() != u"Tableau liste 2") mCauseErreur = u"A";
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0406() {
  return ole::make<Question0406>()->ref();
}

}  // namespace k72058
