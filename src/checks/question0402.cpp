#include "checks/questions.h"
#include "checks/vb_strings.h"
#include "contract/remonte_erreur.h"
#include "exercise/question_base.h"

namespace k72058 {
namespace {

// Question 402: the texts of a table converted from text, read cell by cell in lower case.
class Question0402 final : public QuestionBase {
 public:
  Question0402()
      : QuestionBase(
            {u"Question0402", {{u"07205802.doc", u"Inscriptions.doc"}}, true, iidQuestion(402)}) {}
  void testePoint() override;
};

struct CelluleAttendue {
  int32_t colonne;
  int32_t ligne;
  const char16_t* texte;
  const char16_t* cause;
};

// In the order of evaluation; each code stays with its cell.
constexpr CelluleAttendue kCellules[] = {
    {1, 1, u"au 01/01", u"A"}, {2, 1, u"destinations", u"B"}, {3, 1, u"inscriptions", u"E"},
    {1, 2, u"", u"F"},         {2, 2, u"tunis", u"C"},        {3, 2, u"1250", u"D"},
};

void Question0402::testePoint() {
  reported(u"Question0402", u"TestePoint", [&] {
    nouveauComplementInfo();
    for (const auto& c : kCellules) {
      std::u16string texte = activeDocument()["Tables"]
                                 .call("Item", {1})["Columns"]
                                 .call("Item", {c.colonne})["Cells"]
                                 .call("Item", {c.ligne})["Range"]["Text"]
                                 .toString();
      // The end-of-cell mark (carriage return and cell marker) is dropped.
      if (vb::lcase(vb::dropLast(texte, 2)) != c.texte) {
        mCauseErreur = c.cause;
        return;
      }
    }
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0402() {
  return ole::make<Question0402>()->ref();
}

}  // namespace k72058
