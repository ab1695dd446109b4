#include "host/teste_document.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "platform/unicode/unicode.h"
#include "word/fichiers_question.h"

namespace k72058 {

namespace {

// What step 5 checks on the active document; table 1 is Tables.Item(1), its cells are counted
// on its range, shapes are the document's floating shapes.
enum class Controle {
  TablesExactement,    // Tables.Count = n
  TablesAuMoins,       // Tables.Count >= n
  ColonnesExactement,  // table 1: Columns.Count = n
  ColonnesAuMoins,     // table 1: Columns.Count >= n
  LignesExactement,    // table 1: Rows.Count = n
  LignesAuMoins,       // table 1: Rows.Count >= n
  CellulesExactement,  // table 1: Range.Cells.Count = n
  CellulesOu,          // table 1: Range.Cells.Count = n or = autre
  SignetsS01aS04,      // one of "s01" to "s04" exists, all four looked up
  Signet,              // the bookmark nom exists
  FormesAuMoins,       // Shapes.Count >= n
  FormeNommee,         // one shape has exactly the name nom
  Textes413,           // column 2, rows 2 to 6 of table 1 hold the expected figures
};

struct Test {
  Controle controle;
  int32_t n = 0;
  int32_t autre = 0;
  const char16_t* nom = nullptr;
};

struct LigneQuestion {
  bool compteParagraphes;  // step 3 applies
  std::vector<Test> tests;
};

using C = Controle;

// Questions 401 to 423, in order.
const std::array<LigneQuestion, 23>& Lignes() {
  static const std::vector<Test> tableau3x3x9 = {{C::TablesExactement, 1},
                                                 {C::ColonnesExactement, 3},
                                                 {C::LignesExactement, 3},
                                                 {C::CellulesExactement, 9}};
  static const std::vector<Test> tableau3x3x7 = {{C::TablesExactement, 1},
                                                 {C::ColonnesExactement, 3},
                                                 {C::LignesExactement, 3},
                                                 {C::CellulesExactement, 7}};
  static const std::vector<Test> uneForme = {{C::FormesAuMoins, 1}};
  static const std::array<LigneQuestion, 23> lignes = {{
      /* 401 */ {false, {}},
      /* 402 */
      {true,
       {{C::TablesExactement, 1},
        {C::ColonnesExactement, 4},
        {C::LignesExactement, 2},
        {C::CellulesExactement, 8}}},
      /* 403 */
      {false,
       {{C::TablesExactement, 1},
        {C::ColonnesExactement, 4},
        {C::LignesAuMoins, 2},
        {C::CellulesOu, 12, 8}}},
      /* 404 */ {false, {{C::SignetsS01aS04}, {C::TablesExactement, 1}}},
      /* 405 */ {true, tableau3x3x9},
      /* 406 */ {true, tableau3x3x9},
      /* 407 */ {false, {{C::TablesExactement, 1}, {C::ColonnesExactement, 3}}},
      /* 408 */ {true, tableau3x3x7},
      /* 409 */ {true, tableau3x3x7},
      /* 410 */ {true, tableau3x3x7},
      /* 411 */
      {false, {{C::Signet, 0, 0, u"s01"}, {C::TablesAuMoins, 1}, {C::ColonnesAuMoins, 2}}},
      /* 412 */
      {true,
       {{C::TablesExactement, 2},
        {C::ColonnesExactement, 2},
        {C::LignesExactement, 6},
        {C::CellulesExactement, 12}}},
      /* 413 */
      {true,
       {{C::TablesExactement, 2},
        {C::ColonnesExactement, 2},
        {C::LignesExactement, 8},
        {C::CellulesExactement, 16},
        {C::Textes413}}},
      /* 414 */ {true, {}},
      /* 415 */ {true, uneForme},
      /* 416 */ {true, uneForme},
      /* 417 */ {true, uneForme},
      /* 418 */ {true, uneForme},
      /* 419 */ {true, {{C::FormesAuMoins, 1}, {C::FormeNommee, 0, 0, u"AutoShape 4"}}},
      /* 420 */ {true, {{C::Signet, 0, 0, u"s01"}, {C::FormesAuMoins, 1}}},
      /* 421 */ {true, uneForme},
      /* 422 */ {true, {{C::Signet, 0, 0, u"s01"}, {C::FormesAuMoins, 1}}},
      /* 423 */ {true, uneForme},
  }};
  return lignes;
}

// Every read walks again from the Application: counts are read from Word each time they are
// tested.
ole::Late Actif(const ModuleState& m) {
  return m.application()["ActiveDocument"];
}
ole::Late Table1(const ModuleState& m) {
  return Actif(m)["Tables"].call("Item", {ole::Variant(int32_t{1})});
}
bool SignetExiste(const ModuleState& m, const char16_t* nom) {
  return Actif(m)["Bookmarks"].call("Exists", {nom}).toBool();
}

bool Textes413Justes(const ModuleState& m) {
  static const std::array<const char16_t*, 5> attendus = {u"14781", u"13854", u"13503", u"12984",
                                                          u"11548"};
  const std::u16string finDeCellule = u"\r\a";
  bool justes = true;  // all five are read before deciding
  for (int32_t r = 2; r <= 6; ++r) {
    std::u16string texte = Table1(m)["Columns"]
                               .call("Item", {ole::Variant(int32_t{2})})["Cells"]
                               .call("Item", {ole::Variant(r)})["Range"]["Text"]
                               .toString();
    if (texte != attendus[static_cast<size_t>(r - 2)] + finDeCellule) justes = false;
  }
  return justes;
}

bool Passe(const ModuleState& m, const Test& t) {
  switch (t.controle) {
    case C::TablesExactement:
      return Actif(m)["Tables"]["Count"].toLong() == t.n;
    case C::TablesAuMoins:
      return Actif(m)["Tables"]["Count"].toLong() >= t.n;
    case C::ColonnesExactement:
      return Table1(m)["Columns"]["Count"].toLong() == t.n;
    case C::ColonnesAuMoins:
      return Table1(m)["Columns"]["Count"].toLong() >= t.n;
    case C::LignesExactement:
      return Table1(m)["Rows"]["Count"].toLong() == t.n;
    case C::LignesAuMoins:
      return Table1(m)["Rows"]["Count"].toLong() >= t.n;
    case C::CellulesExactement:
      return Table1(m)["Range"]["Cells"]["Count"].toLong() == t.n;
    case C::CellulesOu: {
      if (Table1(m)["Range"]["Cells"]["Count"].toLong() == t.n) return true;
      return Table1(m)["Range"]["Cells"]["Count"].toLong() == t.autre;
    }
    case C::SignetsS01aS04: {
      bool s01 = SignetExiste(m, u"s01");
      bool s02 = SignetExiste(m, u"s02");
      bool s03 = SignetExiste(m, u"s03");
      bool s04 = SignetExiste(m, u"s04");
      return s01 || s02 || s03 || s04;
    }
    case C::Signet:
      return SignetExiste(m, t.nom);
    case C::FormesAuMoins:
      return Actif(m)["Shapes"]["Count"].toLong() >= t.n;
    case C::FormeNommee: {
      int32_t n = Actif(m)["Shapes"]["Count"].toLong();
      int32_t differents = 0;
      for (int32_t i = 1; i <= n; ++i)
        if (Actif(m)["Shapes"].call("Item", {ole::Variant(i)})["Name"].toString() != t.nom)
          ++differents;
      return differents != n;
    }
    case C::Textes413:
      return Textes413Justes(m);
  }
  return false;
}

bool Echec(ModuleState& m, const char16_t* code) {
  m.mCauseErreur = code;
  return false;
}

}  // namespace

bool TesteDocument(ModuleState& m) {
  // 1. The exercise document is open.
  std::u16string attendu = text::lcase(
      fichierNumero(fichiersDuQuestion(m.question()), ole::Variant(int16_t{1})).NomDest);
  int32_t n = m.application()["Documents"]["Count"].toLong();
  bool trouve = false;
  for (int32_t i = 1; i <= n && !trouve; ++i) {
    std::u16string nom =
        m.application()["Documents"].call("Item", {ole::Variant(i)})["Name"].toString();
    trouve = text::lcase(nom) == attendu;
  }
  if (!trouve) return Echec(m, u"C");

  // 2. It is the active document.
  if (text::lcase(Actif(m)["Name"].toString()) != attendu) return Echec(m, u"A");

  const bool connue = m.mNumQuestion >= 401 && m.mNumQuestion <= 423;
  const LigneQuestion* ligne =
      connue ? &Lignes()[static_cast<size_t>(m.mNumQuestion - 401)] : nullptr;

  // 3. Its paragraph count is the one saved at preparation (not for 401, 403, 404, 407, 411).
  if ((!ligne || ligne->compteParagraphes) &&
      Actif(m)["Paragraphs"]["Count"].toLong() != m.mNbParagraphes)
    return Echec(m, u"B");

  // 4. The bookmark every question's checks start from.
  if (!SignetExiste(m, u"e01")) return Echec(m, u"D");

  // 5. What the question's own checks read.
  if (ligne)
    for (const Test& t : ligne->tests)
      if (!Passe(m, t)) return Echec(m, u"D");

  return true;
}

}  // namespace k72058
