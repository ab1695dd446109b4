/*
 * Compares the height and width of the active document's first shape with short lists of admitted
 * point values. The untouched starting size is singled out first as "A"; any other size outside
 * the lists gives "B".
 */
#include "checks/questions.h"
#include "checks/single_precision.h"
#include "contract/remonte_erreur.h"
#include "exercise/question_base.h"

namespace k72058 {
namespace {

// Question 415: the size of the first floating shape, about 1 cm by 5 cm.
class Question0415 final : public QuestionBase {
 public:
  Question0415()
      : QuestionBase({u"Question0415", {{u"07205815.doc", u"Inscriptions.doc"}}, true, {}}) {}
  void testePoint() override;

 private:
  // Read afresh from the application for each comparison.
  float hauteur() const {
    return activeDocument()["Shapes"].call("Item", {1})["Height"].toSingle();
  }
  float largeur() const { return activeDocument()["Shapes"].call("Item", {1})["Width"].toSingle(); }
};

// Single-precision values, compared exactly.
constexpr float kHauteurDepart = 56.7f;
constexpr float kLargeurDepart = 283.45f;
// Height and width are matched independently, so any listed height goes with any listed width.
// 28.35 pt is 1 cm, and 141.75 pt is 5 cm.
constexpr float kHauteurs[] = {28.35f, 28.1f, 28.8f, 28.65f};
constexpr float kLargeurs[] = {141.75f, 144.0f, 141.85f, 143.3f};
// These asserts pin the exact float behind each literal, since the tests use plain equality;
// changing a literal means changing its bits here too.
static_assert(bitsOf(kHauteurDepart) == 0x4262CCCD && bitsOf(kLargeurDepart) == 0x438DB99A);
static_assert(bitsOf(kHauteurs[0]) == 0x41E2CCCD && bitsOf(kHauteurs[1]) == 0x41E0CCCD &&
              bitsOf(kHauteurs[2]) == 0x41E66666 && bitsOf(kHauteurs[3]) == 0x41E53333);
static_assert(bitsOf(kLargeurs[0]) == 0x430DC000 && bitsOf(kLargeurs[1]) == 0x43100000 &&
              bitsOf(kLargeurs[2]) == 0x430DD99A && bitsOf(kLargeurs[3]) == 0x430F4CCD);

void Question0415::testePoint() {
  reported(u"Question0415", u"TestePoint", [&] {
    nouveauComplementInfo();
    const float h = hauteur();
    const float l = largeur();
    // Both must still match: a shape with only one dimension changed goes on to the lists.
    if (h == kHauteurDepart && l == kLargeurDepart) {
      mCauseErreur = u"A";
      return;
    }
    // All eight reads happen before the decision.
    bool hauteurAdmise = false;
    // The read stands left of ||, so an earlier match doesn't short-circuit it.
    for (float attendue : kHauteurs) hauteurAdmise = (hauteur() == attendue) || hauteurAdmise;
    bool largeurAdmise = false;
    for (float attendue : kLargeurs) largeurAdmise = (largeur() == attendue) || largeurAdmise;
    if (!hauteurAdmise || !largeurAdmise) mCauseErreur = u"B";
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0415() {
  return ole::make<Question0415>()->ref();
}

}  // namespace k72058
