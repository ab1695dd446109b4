#include <array>

#include "checks/questions.h"
#include "checks/vb_strings.h"
#include "contract/remonte_erreur.h"
#include "exercise/question_base.h"

namespace k72058 {
namespace {

// Question 412: the rows of the first table sorted by decreasing registrations.
class Question0412 final : public QuestionBase {
 public:
  Question0412()
      : QuestionBase({u"Question0412", {{u"07205812.doc", u"Inscriptions.doc"}}, false, {}}) {}
  void testePoint() override;
};

// The expected first five characters of each cell, in row order (row 1 column 1, row 1
// column 2, row 2 column 1, ...).
const std::array<std::u16string, 12> kDebuts = {
    u"Desti",      u"Inscr",  //
    u"Hong ",      u"14781",  //
    u"S\u00e3o P", u"13854",  //
    u"Las P",      u"13503",  //
    u"Manha",      u"12984",  //
    u"St Lu",      u"11548",
};

void Question0412::testePoint() {
  reported(u"Question0412", u"TestePoint", [&] {
    nouveauComplementInfo();
    // Table 1 is held for the whole check; each cell is reached through "Columns" and "Cells"
    // called with their numbers, and read through its default value.
    ole::Late tableau = activeDocument()["Tables"].call("Item", {1});
    std::array<std::u16string, 12> lus;
    for (int32_t r = 1; r <= 6; ++r)
      for (int32_t c = 1; c <= 2; ++c)
        lus[static_cast<size_t>((r - 1) * 2 + (c - 1))] =
            vb::left(tableau.call("Columns", {c}).call("Cells", {r}).toString(), 5);
    // Column 1 first, then column 2.
    for (int32_t c = 1; c <= 2; ++c) {
      for (int32_t r = 1; r <= 6; ++r) {
        const size_t i = static_cast<size_t>((r - 1) * 2 + (c - 1));
        if (lus[i] != kDebuts[i]) {
          mCauseErreur = u"A";
          return;
        }
      }
    }
  });
}

}  // namespace

ole::ComPtr<ole::IDispatch> newQuestion0412() {
  return ole::make<Question0412>()->ref();
}

}  // namespace k72058
