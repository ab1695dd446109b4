#include "checks/questions.h"
#include "contract/remonte_erreur.h"
#include "contract/word_constants.h"
#include "exercise/question_base.h"

namespace k72058 {
namespace {

// Question 420: one embedded picture inserted at the bookmark "s01".
class Question0420 final : public QuestionBase {
 public:
  Question0420()
      : QuestionBase(
            {u"Question0420",
             {{u"07205820.doc", u"Inscriptions.doc"}, {u"07205820.jpg", u"Salto Angel.jpg"}},
             true,
             {}}) {}
  void testePoint() override;

 private:
  ole::Late objetsEnLigne() const { return activeDocument()["InlineShapes"]; }
};

void Question0420::testePoint() {
  enum class Suite { Fin, SansEffetDeTexte };
  const Suite suite = reported(u"Question0420", u"TestePoint", [&] {
    nouveauComplementInfo();
    if (objetsEnLigne()["Count"].toLong() == 0) {
      mCauseErreur = u"A";
      return Suite::Fin;
    }
    if (objetsEnLigne()["Count"].toLong() > 1) {
      mCauseErreur = u"B";
      return Suite::Fin;
    }
    if (objetsEnLigne().call("Item", {1})["Type"].toLong() == wdInlineShapeLinkedPicture) {
      mCauseErreur = u"C";
      return Suite::Fin;
    }
    if (objetsEnLigne().call("Item", {1})["Type"].toLong() != wdInlineShapePicture) {
      mCauseErreur = u"D";
      return Suite::Fin;
    }
    // A second trap: a picture inserted from a file has no text effect, and the read fails.
    try {
      objetsEnLigne().call("Item", {1})["TextEffect"]["Text"].toString();
    } catch (const ole::Error&) {
      return Suite::SansEffetDeTexte;
    }
    mCauseErreur = u"E";
    return Suite::Fin;
  });
  if (suite == Suite::Fin) return;

  // No trap is in force any more: an error here reaches the caller as it was raised.
  ole::Late signet = activeDocument()["Bookmarks"].call("Item", {u"s01"});
  const int32_t fin = signet["End"].toLong();  // the end is read first, then the start
  if (fin - signet["Start"].toLong() != 2) mCauseErreur = u"F";
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0420() {
  return ole::make<Question0420>()->ref();
}

}  // namespace k72058
