#include "checks/questions.h"
#include "contract/remonte_erreur.h"
#include "contract/word_constants.h"
#include "exercise/question_base.h"

namespace k72058 {
namespace {

// Question 417: a cloud callout without fill, outlined in red 1.25 pt wide.
class Question0417 final : public QuestionBase {
 public:
  Question0417()
      : QuestionBase({u"Question0417", {{u"07205817.doc", u"Inscriptions.doc"}}, true, {}}) {}
  void testePoint() override;
};

constexpr double kEpaisseur = 1.25;

void Question0417::testePoint() {
  reported(u"Question0417", u"TestePoint", [&] {
    nouveauComplementInfo();
    // Print layout is put in force before the shape is read, and left so.
    if (application()["ActiveWindow"]["View"]["Type"].toLong() != wdPrintView)
      application()["ActiveWindow"]["View"].put("Type", ole::Variant(wdPrintView));
    // The shape is held for the whole check; its members are reached by name.
    ole::Late forme = activeDocument()["Shapes"].call("Item", {1});
    if (forme["AutoShapeType"].toDouble() == msoShapeRectangle) {
      mCauseErreur = u"E";
      return;
    }
    if (forme["AutoShapeType"].toDouble() != msoShapeCloudCallout) {
      mCauseErreur = u"F";
      return;
    }
    if (forme["Fill"]["Visible"].toDouble() != msoFalse) {
      mCauseErreur = u"A";
      return;
    }
    if (forme["Line"]["Visible"].toDouble() == msoFalse) {
      mCauseErreur = u"B";
      return;
    }
    if (forme["Line"]["ForeColor"]["RGB"].toDouble() != wdColorRed) {
      mCauseErreur = u"C";
      return;
    }
    if (forme["Line"]["Weight"].toDouble() != kEpaisseur) mCauseErreur = u"D";
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0417() {
  return ole::make<Question0417>()->ref();
}

}  // namespace k72058
