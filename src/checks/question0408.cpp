#include "checks/questions.h"
#include "checks/single_precision.h"
#include "contract/remonte_erreur.h"
#include "contract/word_constants.h"
#include "exercise/question_base.h"
#include "exercise/unite_mesure.h"

namespace k72058 {
namespace {

// Question 408: column widths and row heights, expected in the unit Word is set to.
class Question0408 final : public QuestionBase {
 public:
  Question0408()
      : QuestionBase(
            {u"Question0408", {{u"07205808.doc", u"Inscriptions.doc"}}, true, iidQuestion(408)}) {}
  void testePoint() override;

 private:
  ole::Late tableau() const { return activeDocument()["Tables"].call("Item", {1}); }
  ole::Late premiereColonne() const { return tableau()["Columns"].call("Item", {1}); }
  float hauteurLigne(int32_t i) const {
    return tableau()["Rows"].call("Item", {i})["Height"].toSingle();
  }
};

// Compared as single-precision values, exactly.
constexpr float kLargeurPremiereCellule = 115.15f;
constexpr float kLargeurCm = 113.4f;     // 4 cm
constexpr float kLargeurPouce = 108.0f;  // 1.5 in
constexpr float kHauteurCm = 28.35f;     // 1 cm
constexpr float kHauteurPouce = 36.0f;   // 0.5 in
static_assert(bitsOf(kLargeurPremiereCellule) == 0x42E64CCD && bitsOf(kLargeurCm) == 0x42E2CCCD &&
              bitsOf(kLargeurPouce) == 0x42D80000);
static_assert(bitsOf(kHauteurCm) == 0x41E2CCCD && bitsOf(kHauteurPouce) == 0x42100000);

void Question0408::testePoint() {
  reported(u"Question0408", u"TestePoint", [&] {
    nouveauComplementInfo();
    if (tableau().call("Cell", {1, 1})["Width"].toSingle() != kLargeurPremiereCellule) {
      mCauseErreur = u"D";
      return;
    }
    gUniteMesure = application()["Options"]["MeasurementUnit"].toLong();
    const float largeur = gUniteMesure == wdCentimeters ? kLargeurCm : kLargeurPouce;
    if (tableau()["Columns"].call("Item", {2})["Width"].toSingle() != largeur) {
      mCauseErreur = u"A";
      return;
    }
    if (tableau()["Columns"].call("Item", {3})["Width"].toSingle() != largeur) {
      mCauseErreur = u"A";
      return;
    }
    const float hauteur = gUniteMesure == wdCentimeters ? kHauteurCm : kHauteurPouce;

    // The rows can only be read once the first column, one cell spanning the three rows, is
    // split into one cell a row. It is merged back after the reads, whatever the verdict and on
    // an error too (then the error is reported), so that the learner's table stays as it was.
    // The merge only puts the table back: its own failure changes neither verdict nor error.
    premiereColonne()["Cells"].call("Item", {1}).call("Split", {int16_t{3}, int16_t{1}});
    auto refusionne = [&] { premiereColonne()["Cells"].call("Merge"); };
    try {
      if (hauteurLigne(1) != hauteur) {
        mCauseErreur = u"B";
      } else {
        const int32_t lignes = tableau()["Rows"]["Count"].toLong();
        for (int32_t i = 2; i <= lignes; ++i) {
          if (hauteurLigne(i) == hauteur) {
            mCauseErreur = u"C";
            break;
          }
        }
      }
    } catch (const ole::Error&) {
      ignoringErrors(refusionne);
      throw;
    }
    ignoringErrors(refusionne);
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0408() {
  return ole::make<Question0408>()->ref();
}

}  // namespace k72058
