#include "checks/questions.h"
#include "checks/single_precision.h"
#include "checks/vb_strings.h"
#include "contract/remonte_erreur.h"
#include "contract/word_constants.h"
#include "exercise/question_base.h"

namespace k72058 {
namespace {

// Question 418: the word "loisirs" typed in 14 pt into the single floating shape, 1 cm by 5 cm.
class Question0418 final : public QuestionBase {
 public:
  Question0418()
      : QuestionBase({u"Question0418", {{u"07205818.doc", u"Inscriptions.doc"}}, true, {}}) {}
  void testePoint() override;

 private:
  // Every value is read afresh from the application.
  ole::Late forme1() const { return activeDocument()["Shapes"].call("Item", {1}); }
  ole::Late texte() const { return forme1()["TextFrame"]["TextRange"]; }
};

constexpr float kHauteur = 28.35f;
constexpr float kLargeur = 141.75f;
static_assert(bitsOf(kHauteur) == 0x41E2CCCD && bitsOf(kLargeur) == 0x430DC000);

void Question0418::testePoint() {
  reported(u"Question0418", u"TestePoint", [&] {
    nouveauComplementInfo();
    // Print layout is put in force before the shapes are read, and left so.
    if (application()["ActiveWindow"]["View"]["Type"].toLong() != wdPrintView)
      application()["ActiveWindow"]["View"].put("Type", ole::Variant(wdPrintView));
    if (activeDocument()["Shapes"]["Count"].toLong() > 1) {
      mCauseErreur = u"E";
      return;
    }
    // Both values are read before the decision.
    const float h = forme1()["Height"].toSingle();
    const float l = forme1()["Width"].toSingle();
    if (h != kHauteur || l != kLargeur) {
      mCauseErreur = u"A";
      return;
    }
    if (forme1()["TextFrame"]["HasText"].toLong() != msoTrue) {
      mCauseErreur = u"B";
      return;
    }
    if (texte()["Paragraphs"]["Count"].toLong() > 1) {
      mCauseErreur = u"F";
      return;
    }
    // The last character, the paragraph mark, is dropped.
    if (vb::dropLast(vb::lcase(texte()["Text"].toString()), 1) != u"loisirs") {
      mCauseErreur = u"C";
      return;
    }
    // The expected size is the text "14" converted to a single-precision number.
    if (texte()["Font"]["Size"].toSingle() != ole::Variant(u"14").toSingle()) mCauseErreur = u"D";
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0418() {
  return ole::make<Question0418>()->ref();
}

}  // namespace k72058
