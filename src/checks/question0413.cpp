#include "checks/questions.h"
#include "checks/vb_strings.h"
#include "contract/remonte_erreur.h"
#include "exercise/question_base.h"

namespace k72058 {
namespace {

// Question 413: formula fields for the sum and the average in rows 7 and 8 of column 2.
class Question0413 final : public QuestionBase {
 public:
  Question0413()
      : QuestionBase({u"Question0413", {{u"07205813.doc", u"Inscriptions.doc"}}, false, {}}) {}
  void testePoint() override;

 private:
  ole::Late vue() const { return application()["ActiveWindow"]["View"]; }
  void codesDeChamps(bool visibles) const {
    vue().put("ShowFieldCodes", ole::Variant::boolean(visibles));
  }
  ole::Late plageCellule(int32_t ligne) const {
    return activeDocument()["Tables"].call("Item", {1})["Columns"].call("Item", {2})["Cells"].call(
        "Item", {ligne})["Range"];
  }
  // The code of one cell: empty, not a "=" field, or a result other than the expected one.
  std::u16string examine(int32_t ligne, const char16_t* resultat, const char16_t* vide,
                         const char16_t* pasFormule, const char16_t* faux) const;
};

std::u16string Question0413::examine(int32_t ligne, const char16_t* resultat, const char16_t* vide,
                                     const char16_t* pasFormule, const char16_t* faux) const {
  // The cell's range is held while the cell is examined.
  ole::Late r = plageCellule(ligne);
  if (r["Characters"]["count"].toLong() == 1) return vide;
  // With field codes shown, the field-begin mark and a space come before the code.
  if (vb::mid(r.toString(), 3, 1) != u"=") return pasFormule;
  codesDeChamps(false);
  if (vb::dropLast(r.toString(), 2) != resultat) return faux;
  return {};
}

void Question0413::testePoint() {
  reported(u"Question0413", u"TestePoint", [&] {
    nouveauComplementInfo();
    const bool codesVisibles = vue()["ShowFieldCodes"].toBool();
    codesDeChamps(true);
    std::u16string code = examine(7, u"66670", u"A", u"B", u"C");
    if (code.empty()) {
      codesDeChamps(true);
      code = examine(8, u"13334", u"D", u"E", u"F");
    }
    // After a success the field codes stay hidden; after a failure they are put back.
    if (!code.empty()) {
      mCauseErreur = code;
      codesDeChamps(codesVisibles);
    }
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0413() {
  return ole::make<Question0413>()->ref();
}

}  // namespace k72058
