#include "checks/questions.h"
#include "contract/remonte_erreur.h"
#include "contract/word_constants.h"
#include "exercise/question_base.h"

namespace k72058 {
namespace {

// Question 422: two floating shapes, the picture among them wrapped square.
class Question0422 final : public QuestionBase {
 public:
  Question0422()
      : QuestionBase({u"Question0422", {{u"07205822.doc", u"Inscriptions.doc"}}, true, {}}) {}
  void testePoint() override;

 private:
  // Every value is read afresh from the application.
  ole::Late forme(int32_t i) const { return activeDocument()["Shapes"].call("Item", {i}); }
  int32_t typeForme(int32_t i) const { return forme(i)["Type"].toLong(); }
};

void Question0422::testePoint() {
  reported(u"Question0422", u"TestePoint", [&] {
    nouveauComplementInfo();
    if (activeDocument()["Shapes"]["Count"].toLong() != 2) {
      mCauseErreur = u"A";
      return;
    }
    const int32_t borne = activeDocument()["Shapes"]["Count"].toLong();
    int32_t image = 0;  // position of the last picture; 0 when there is none (then shape 0 fails)
    for (int32_t i = 1; i <= borne; ++i) {
      const int32_t premier = typeForme(i);
      const int32_t second = typeForme(i);
      if (second != msoPicture && premier != msoAutoShape) {
        mCauseErreur = u"B";
        return;
      }
      if (typeForme(i) == msoPicture) image = i;
    }
    if (forme(image)["WrapFormat"]["Type"].toLong() == wdWrapInline) {
      mCauseErreur = u"C";
      return;
    }
    if (forme(image)["WrapFormat"]["Type"].toLong() != wdWrapSquare) mCauseErreur = u"D";
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0422() {
  return ole::make<Question0422>()->ref();
}

}  // namespace k72058
