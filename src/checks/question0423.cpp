#include "checks/questions.h"
#include "contract/remonte_erreur.h"
#include "contract/word_constants.h"
#include "exercise/question_base.h"

namespace k72058 {
namespace {

// Question 423: a text effect (WordArt) as the first shape of the page header.
class Question0423 final : public QuestionBase {
 public:
  Question0423()
      : QuestionBase({u"Question0423", {{u"07205823.doc", u"Inscriptions.doc"}}, true, {}}) {}
  void testePoint() override;

 private:
  ole::Late formesEnTete() const { return application()["Selection"]["HeaderFooter"]["Shapes"]; }
};

void Question0423::testePoint() {
  reported(u"Question0423", u"TestePoint", [&] {
    nouveauComplementInfo();
    activeDocument()["Sections"].call("Item", {1})["Range"].call("Select");
    activeDocument()["ActiveWindow"]["ActivePane"]["View"].put(
        "SeekView", ole::Variant(wdSeekCurrentPageHeader));
    if (formesEnTete()["Count"].toLong() == 0) {
      mCauseErreur = u"A";
    } else if (formesEnTete().call("Item", {1})["Type"].toLong() != msoTextEffect) {
      mCauseErreur = u"B";
    }
    // Whatever the verdict: back to the body, insertion point at the start of the line. An error
    // above leaves the header open.
    application()["ActiveWindow"]["ActivePane"]["View"].put("SeekView",
                                                            ole::Variant(wdSeekMainDocument));
    application()["Selection"].call("HomeKey", {wdLine});
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0423() {
  return ole::make<Question0423>()->ref();
}

}  // namespace k72058
