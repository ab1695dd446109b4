/*
 * Checks that the active document holds a single floating shape and that it is a rectangle
 * AutoShape. The tests run from count to name to type, and the first that fails sets mCauseErreur
 * and ends the check; a pass leaves it untouched.
 */
#include "checks/questions.h"
#include "checks/vb_strings.h"
#include "contract/remonte_erreur.h"
#include "contract/word_constants.h"
#include "exercise/question_base.h"

namespace k72058 {
namespace {

// Question 414: one rectangle drawn as an AutoShape.
class Question0414 final : public QuestionBase {
 public:
  Question0414()
      : QuestionBase({u"Question0414", {{u"07205814.doc", u"Inscriptions.doc"}}, true, {}}) {}
  void testePoint() override;

 private:
  ole::Late formes() const { return activeDocument()["Shapes"]; }
  int32_t nombreFormes() const { return formes()["Count"].toLong(); }
};

void Question0414::testePoint() {
  reported(u"Question0414", u"TestePoint", [&] {
    nouveauComplementInfo();
    // Print layout is put in force before the shapes are read, and left so.
    if (application()["ActiveWindow"]["View"]["Type"].toLong() != wdPrintView)
      application()["ActiveWindow"]["View"].put("Type", ole::Variant(wdPrintView));
    if (nombreFormes() == 0) {
      mCauseErreur = u"A";
      return;
    }
    // Both values are read whatever their contents.
    const std::u16string nom =
        vb::lcase(vb::left(formes().call("Item", {1})["Name"].toString(), 9));
    const int32_t nombre = nombreFormes();
    // "Rectangle 2" is cut to nine characters and lowercased to "rectangle". A wrong name counts
    // only for a lone shape; with several, the next test answers "B".
    if (nom != u"rectangle" && nombre == 1) {
      mCauseErreur = u"A";
      return;
    }
    if (nombreFormes() > 1) {
      mCauseErreur = u"B";
      return;
    }
    const int16_t borne = formes()["Count"].toInt();
    int16_t i = 1;
    for (; i <= borne; ++i)
      if (formes().call("Item", {i})["Type"].toLong() == msoAutoShape) break;
    // Without a break, i ends one past the count: with one shape of another type, 2 > 1 gives "A".
    if (i > nombreFormes()) mCauseErreur = u"A";
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0414() {
  return ole::make<Question0414>()->ref();
}

}  // namespace k72058
