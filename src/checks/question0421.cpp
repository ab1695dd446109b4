#include <cmath>

#include "checks/questions.h"
#include "contract/remonte_erreur.h"
#include "exercise/question_base.h"

namespace k72058 {
namespace {

// Question 421: the first floating picture turned by 180 degrees, contrast and brightness
// changed, cropped on at least one side.
class Question0421 final : public QuestionBase {
 public:
  Question0421()
      : QuestionBase({u"Question0421", {{u"07205821.doc", u"Inscriptions.doc"}}, true, {}}) {}
  void testePoint() override;
};

constexpr double kRotation = 180.0;
constexpr double kReglageInitial = 0.5;
constexpr int16_t kPasRogne = 0;

void Question0421::testePoint() {
  reported(u"Question0421", u"TestePoint", [&] {
    nouveauComplementInfo();
    // The shape is held; "PictureFormat" is fetched afresh for each of its members.
    ole::Late forme = activeDocument()["Shapes"].call("Item", {1});
    if (std::fabs(forme["Rotation"].toDouble()) != kRotation) {
      mCauseErreur = u"A";
      return;
    }
    if (forme["PictureFormat"]["Contrast"].toDouble() == kReglageInitial) {
      mCauseErreur = u"B";
      return;
    }
    if (forme["PictureFormat"]["Brightness"].toDouble() == kReglageInitial) {
      mCauseErreur = u"C";
      return;
    }
    const bool gauche = forme["PictureFormat"]["CropLeft"].toDouble() == kPasRogne;
    const bool droite = forme["PictureFormat"]["CropRight"].toDouble() == kPasRogne;
    const bool haut = forme["PictureFormat"]["CropTop"].toDouble() == kPasRogne;
    const bool bas = forme["PictureFormat"]["CropBottom"].toDouble() == kPasRogne;
    if (gauche && droite && haut && bas) mCauseErreur = u"D";
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0421() {
  return ole::make<Question0421>()->ref();
}

}  // namespace k72058
