/*
 * Checks where the active document's first shape stands, in points, against targets chosen by
 * Word's measurement unit. An unmoved shape gives "A", a wrong left "B", a wrong top "C", and a
 * position not measured from the page "D"; the first failure ends the check.
 */
#include "checks/questions.h"
#include "checks/single_precision.h"
#include "contract/remonte_erreur.h"
#include "contract/word_constants.h"
#include "exercise/question_base.h"
#include "exercise/unite_mesure.h"

namespace k72058 {
namespace {

// Question 416: the position of the first floating shape on the page.
class Question0416 final : public QuestionBase {
 public:
  Question0416()
      : QuestionBase({u"Question0416", {{u"07205816.doc", u"Inscriptions.doc"}}, true, {}}) {}
  void testePoint() override;

 private:
  // Read afresh from the application for each comparison.
  ole::Late forme() const { return activeDocument()["Shapes"].call("Item", {1}); }
};

// Single-precision values, compared exactly.
constexpr float kGaucheDepart = 53.8f;
constexpr float kHautDepart = 14.75f;
constexpr float kGaucheCm = 354.4f;     // 12.5 cm
constexpr float kGauchePouce = 360.0f;  // 5 in
constexpr float kHautCm = 255.15f;      // 9 cm
constexpr float kHautPouce = 252.0f;    // 3.5 in
static_assert(bitsOf(kGaucheDepart) == 0x42573333 && bitsOf(kHautDepart) == 0x416C0000);
static_assert(bitsOf(kGaucheCm) == 0x43B13333 && bitsOf(kGauchePouce) == 0x43B40000);
static_assert(bitsOf(kHautCm) == 0x437F2666 && bitsOf(kHautPouce) == 0x437C0000);

void Question0416::testePoint() {
  reported(u"Question0416", u"TestePoint", [&] {
    nouveauComplementInfo();
    const float gauche = forme()["Left"].toSingle();
    const float haut = forme()["Top"].toSingle();
    if (gauche == kGaucheDepart && haut == kHautDepart) {
      mCauseErreur = u"A";
      return;
    }
    // The unit is stored in the shared gUniteMesure, and only once the shape is known to have
    // moved. Any unit other than centimetres selects the inch targets: a Left of 354.4 passes in
    // centimetres but gives "B" otherwise, where 360 is expected.
    gUniteMesure = application()["Options"]["MeasurementUnit"].toLong();
    if (forme()["Left"].toSingle() != (gUniteMesure == wdCentimeters ? kGaucheCm : kGauchePouce)) {
      mCauseErreur = u"B";
      return;
    }
    if (forme()["Top"].toSingle() != (gUniteMesure == wdCentimeters ? kHautCm : kHautPouce)) {
      mCauseErreur = u"C";
      return;
    }
    const int32_t horizontale = forme()["RelativeHorizontalPosition"].toLong();
    const int32_t verticale = forme()["RelativeVerticalPosition"].toLong();
    // Left and Top are offsets from a reference, so the right numbers measured from a margin or
    // column would place the shape elsewhere. Both references must be the page.
    if (horizontale != wdRelativeHorizontalPositionPage ||
        verticale != wdRelativeVerticalPositionPage)
      mCauseErreur = u"D";
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0416() {
  return ole::make<Question0416>()->ref();
}

}  // namespace k72058
