#include "checks/questions.h"
#include "checks/single_precision.h"
#include "checks/vb_strings.h"
#include "contract/remonte_erreur.h"
#include "contract/word_constants.h"
#include "exercise/question_base.h"

namespace k72058 {
namespace {

// Question 419: a text box added as the second floating shape, bold 12 pt centred text,
// about 1 cm by 3 cm.
class Question0419 final : public QuestionBase {
 public:
  Question0419()
      : QuestionBase({u"Question0419", {{u"07205819.doc", u"Inscriptions.doc"}}, false, {}}) {}
  void testePoint() override;
};

constexpr float kTaille = 12.0f;
constexpr float kHauteurs[] = {28.35f, 28.4f};
constexpr float kLargeurs[] = {85.05f, 85.1f, 85.0f};
static_assert(bitsOf(kTaille) == 0x41400000);
static_assert(bitsOf(kHauteurs[0]) == 0x41E2CCCD && bitsOf(kHauteurs[1]) == 0x41E33333);
static_assert(bitsOf(kLargeurs[0]) == 0x42AA199A && bitsOf(kLargeurs[1]) == 0x42AA3333 &&
              bitsOf(kLargeurs[2]) == 0x42AA0000);

void Question0419::testePoint() {
  reported(u"Question0419", u"TestePoint", [&] {
    nouveauComplementInfo();
    const int16_t nombre = activeDocument()["Shapes"]["Count"].toInt();
    if (nombre == 1) {
      mCauseErreur = u"A";
      return;
    }
    if (nombre != 2) {
      mCauseErreur = u"B";
      return;
    }
    // Shape 2 and then its text frame are held for the rest of the check.
    ole::Late forme = activeDocument()["Shapes"].call("Item", {2});
    if (forme["Type"].toLong() != msoTextBox) {
      mCauseErreur = u"C";
      return;
    }
    ole::Late cadre = forme["TextFrame"];
    if (vb::trim(cadre["TextRange"]["Text"].toString()) == u"\r") {
      mCauseErreur = u"D";
      return;
    }
    const int32_t gras = cadre["TextRange"]["Bold"].toLong();
    const float taille = cadre["TextRange"]["Font"]["Size"].toSingle();
    const int32_t alignement = cadre["TextRange"]["Paragraphs"]["Alignment"].toLong();
    // Only a bold value of 0 fails: True and the mixed value pass.
    if (taille != kTaille || alignement != wdAlignParagraphCenter || gras == 0) {
      mCauseErreur = u"E";
      return;
    }
    bool hauteurAdmise = false;
    for (float attendue : kHauteurs)
      hauteurAdmise = (forme["Height"].toSingle() == attendue) || hauteurAdmise;
    bool largeurAdmise = false;
    for (float attendue : kLargeurs)
      largeurAdmise = (forme["Width"].toSingle() == attendue) || largeurAdmise;
    if (!hauteurAdmise || !largeurAdmise) mCauseErreur = u"F";
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0419() {
  return ole::make<Question0419>()->ref();
}

}  // namespace k72058
