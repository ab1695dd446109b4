#include <gtest/gtest.h>

#include <vector>

#include "checks/question_factory.h"
#include "host/teste_document.h"
#include "word/word_fixture.h"

using namespace k7test;
using ole::Late;
using ole::Variant;

namespace {

// What the exercise document holds, in the order it is built: the text and bookmark "e01",
// other bookmarks, tables (the first one may have cells merged), floating shapes.
struct Contenu {
  std::vector<const char16_t*> signets = {};             // besides "e01"
  std::vector<std::pair<int32_t, int32_t>> tables = {};  // rows, columns
  int32_t fusionDerniereLigne = 0;        // cells of table 1's last row merged into its first one
  bool chiffres413 = false;               // column 2, rows 2 to 6 of table 1: the expected figures
  const char16_t* chiffreFaux = nullptr;  // ... with row 4 holding this instead
  int32_t formes = 0;
  const char16_t* nomForme = nullptr;  // the name of the last shape
  bool sansE01 = false;
};

// After preparation the learner may have done this.
enum class Apres { Rien, ParagrapheAjoute };

struct Cas {
  const char* nom;
  int32_t question;
  Contenu contenu;
  Apres apres;
  bool valide;
  const char16_t* code;  // when not valid
};

class TesteDocumentCases : public WordMachine, public ::testing::WithParamInterface<Cas> {
 protected:
  k72058::ModuleState m;
  Late word;

  void SetUp() override {
    WordMachine::SetUp();
    word = Late(ole::createObject("Word.application.11"));
    word.put("Visible", Variant::boolean(true));
  }
  void TearDown() override {
    errorOf([&] { word.call("Quit", {Variant(int32_t{0})}); });
    WordMachine::TearDown();
  }

  Late construit(const Contenu& c) {
    Late doc = word["Documents"].call("Add");
    doc.call("Range").put("Text", Variant(u"Inscriptions 2024\rNom\rPrénom\rVille"));
    if (!c.sansE01)
      doc["Bookmarks"].call("Add", {Variant(u"e01"), doc.call("Range", {0, 0}).variant()});
    for (auto* s : c.signets)
      doc["Bookmarks"].call("Add", {Variant(s), doc.call("Range", {1, 2}).variant()});
    for (auto [rows, cols] : c.tables) {
      int32_t end = doc.call("Range")["End"].toLong() - 1;
      doc.call("Range").call("InsertParagraphAfter");
      end = doc.call("Range")["End"].toLong() - 1;
      doc["Tables"].call("Add", {doc.call("Range", {end, end}).variant(), rows, cols});
    }
    if (c.fusionDerniereLigne > 1) {
      Late t = doc["Tables"].call("Item", {1});
      int32_t last = t["Rows"]["Count"].toLong();
      t.call("Cell", {last, 1})
          .call("Merge", {t.call("Cell", {last, c.fusionDerniereLigne}).variant()});
    }
    if (c.chiffres413) {
      const char16_t* chiffres[] = {u"14781", u"13854", u"13503", u"12984", u"11548"};
      Late t = doc["Tables"].call("Item", {1});
      for (int32_t r = 2; r <= 6; ++r) {
        const char16_t* texte = (r == 4 && c.chiffreFaux) ? c.chiffreFaux : chiffres[r - 2];
        t.call("Cell", {r, 2})["Range"].put("Text", Variant(texte));
      }
    }
    for (int32_t i = 0; i < c.formes; ++i)
      doc["Shapes"].call("AddShape", {1, 10.0f + 20 * i, 10.0f, 50.0f, 50.0f});
    if (c.nomForme) doc["Shapes"].call("Item", {c.formes}).put("Name", Variant(c.nomForme));
    doc.call("SaveAs", {Variant(work + u"Inscriptions.doc")});
    return doc;
  }

  // Module's state after InitQuestion prepared the question on that document.
  void prepare(int32_t question) {
    m.mApplication = word.object();
    m.mQuestion = k72058::createQuestion(question);
    m.mNumQuestion = question;
    m.mNbParagraphes = word["ActiveDocument"]["Paragraphs"]["Count"].toLong();
  }
};

TEST_P(TesteDocumentCases, PerQuestionRow) {
  const Cas& c = GetParam();
  Late doc = construit(c.contenu);
  prepare(c.question);
  if (c.apres == Apres::ParagrapheAjoute)
    doc["Paragraphs"].call("Item", {1})["Range"].call("InsertParagraphAfter");
  m.mCauseErreur = u"X";
  EXPECT_EQ(k72058::TesteDocument(m), c.valide);
  EXPECT_EQ(m.mCauseErreur, c.valide ? u"X" : c.code);  // a valid document leaves the code
}

const Contenu kSimple{};
Contenu tableau(int32_t rows, int32_t cols) {
  return Contenu{.tables = {{rows, cols}}};
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TesteDocumentCases,
    ::testing::Values(
        Cas{"Q401Plain", 401, kSimple, Apres::Rien, true, nullptr},
        Cas{"Q401ParagraphAddedPasses", 401, kSimple, Apres::ParagrapheAjoute, true, nullptr},
        Cas{"Q401NoE01", 401, Contenu{.sansE01 = true}, Apres::Rien, false, u"D"},
        Cas{"Q402Table2x4", 402, tableau(2, 4), Apres::Rien, true, nullptr},
        Cas{"Q402ParagraphAdded", 402, tableau(2, 4), Apres::ParagrapheAjoute, false, u"B"},
        Cas{"Q402ThreeRows", 402, tableau(3, 4), Apres::Rien, false, u"D"},
        Cas{"Q402ThreeColumns", 402, tableau(2, 3), Apres::Rien, false, u"D"},
        Cas{"Q402TwoTables", 402, Contenu{.tables = {{2, 4}, {2, 4}}}, Apres::Rien, false, u"D"},
        Cas{"Q402NoE01", 402, Contenu{.tables = {{2, 4}}, .sansE01 = true}, Apres::Rien, false,
            u"D"},
        Cas{"Q403EightCells", 403, tableau(2, 4), Apres::ParagrapheAjoute, true, nullptr},
        Cas{"Q403TwelveCells", 403, tableau(3, 4), Apres::Rien, true, nullptr},
        Cas{"Q403TenCells", 403, Contenu{.tables = {{3, 4}}, .fusionDerniereLigne = 3}, Apres::Rien,
            false, u"D"},
        Cas{"Q403OneRow", 403, tableau(1, 4), Apres::Rien, false, u"D"},
        Cas{"Q404OnlyS03", 404, Contenu{.signets = {u"s03"}, .tables = {{2, 2}}},
            Apres::ParagrapheAjoute, true, nullptr},
        Cas{"Q404NoneOfS01ToS04", 404, tableau(2, 2), Apres::Rien, false, u"D"},
        Cas{"Q404TwoTables", 404, Contenu{.signets = {u"s01"}, .tables = {{2, 2}, {1, 1}}},
            Apres::Rien, false, u"D"},
        Cas{"Q405Table3x3", 405, tableau(3, 3), Apres::Rien, true, nullptr},
        Cas{"Q405FourColumns", 405, tableau(3, 4), Apres::Rien, false, u"D"},
        Cas{"Q406NoTable", 406, kSimple, Apres::Rien, false, u"D"},
        Cas{"Q406ParagraphAdded", 406, tableau(3, 3), Apres::ParagrapheAjoute, false, u"B"},
        Cas{"Q407FiveRows", 407, tableau(5, 3), Apres::ParagrapheAjoute, true, nullptr},
        Cas{"Q407FourColumns", 407, tableau(5, 4), Apres::Rien, false, u"D"},
        Cas{"Q408SevenCells", 408, Contenu{.tables = {{3, 3}}, .fusionDerniereLigne = 3},
            Apres::Rien, true, nullptr},
        Cas{"Q408NineCells", 408, tableau(3, 3), Apres::Rien, false, u"D"},
        Cas{"Q409SevenCells", 409, Contenu{.tables = {{3, 3}}, .fusionDerniereLigne = 3},
            Apres::Rien, true, nullptr},
        Cas{"Q410TwoRows", 410, tableau(2, 3), Apres::Rien, false, u"D"},
        Cas{"Q411S01AndTwoColumns", 411, Contenu{.signets = {u"s01"}, .tables = {{1, 2}, {1, 1}}},
            Apres::ParagrapheAjoute, true, nullptr},
        Cas{"Q411OneColumn", 411, Contenu{.signets = {u"s01"}, .tables = {{3, 1}}}, Apres::Rien,
            false, u"D"},
        Cas{"Q411NoS01", 411, tableau(2, 2), Apres::Rien, false, u"D"},
        Cas{"Q411NoTable", 411, Contenu{.signets = {u"s01"}}, Apres::Rien, false, u"D"},
        Cas{"Q412TwoTables", 412, Contenu{.tables = {{6, 2}, {2, 2}}}, Apres::Rien, true, nullptr},
        Cas{"Q412OneTable", 412, tableau(6, 2), Apres::Rien, false, u"D"},
        Cas{"Q412FiveRows", 412, Contenu{.tables = {{5, 2}, {2, 2}}}, Apres::Rien, false, u"D"},
        Cas{"Q413Figures", 413, Contenu{.tables = {{8, 2}, {2, 2}}, .chiffres413 = true},
            Apres::Rien, true, nullptr},
        Cas{"Q413OneFigureChanged", 413,
            Contenu{.tables = {{8, 2}, {2, 2}}, .chiffres413 = true, .chiffreFaux = u"13504"},
            Apres::Rien, false, u"D"},
        Cas{"Q413NoFigures", 413, Contenu{.tables = {{8, 2}, {2, 2}}}, Apres::Rien, false, u"D"},
        Cas{"Q414NothingElse", 414, kSimple, Apres::Rien, true, nullptr},
        Cas{"Q414ParagraphAdded", 414, kSimple, Apres::ParagrapheAjoute, false, u"B"},
        Cas{"Q415OneShape", 415, Contenu{.formes = 1}, Apres::Rien, true, nullptr},
        Cas{"Q415NoShape", 415, kSimple, Apres::Rien, false, u"D"},
        Cas{"Q416NoShape", 416, kSimple, Apres::Rien, false, u"D"},
        Cas{"Q417TwoShapes", 417, Contenu{.formes = 2}, Apres::Rien, true, nullptr},
        Cas{"Q418NoShape", 418, kSimple, Apres::Rien, false, u"D"},
        Cas{"Q419AutoShape4", 419, Contenu{.formes = 2, .nomForme = u"AutoShape 4"}, Apres::Rien,
            true, nullptr},
        Cas{"Q419RenamedShape", 419, Contenu{.formes = 1, .nomForme = u"autoshape 4"}, Apres::Rien,
            false, u"D"},
        Cas{"Q419NoShape", 419, kSimple, Apres::Rien, false, u"D"},
        Cas{"Q420S01AndShape", 420, Contenu{.signets = {u"s01"}, .formes = 1}, Apres::Rien, true,
            nullptr},
        Cas{"Q420ShapeWithoutS01", 420, Contenu{.formes = 1}, Apres::Rien, false, u"D"},
        Cas{"Q421NoShape", 421, kSimple, Apres::Rien, false, u"D"},
        Cas{"Q422S01WithoutShape", 422, Contenu{.signets = {u"s01"}}, Apres::Rien, false, u"D"},
        Cas{"Q422S01AndShape", 422, Contenu{.signets = {u"s01"}, .formes = 1}, Apres::Rien, true,
            nullptr},
        Cas{"Q423OneShape", 423, Contenu{.formes = 1}, Apres::ParagrapheAjoute, false, u"B"}),
    [](const auto& info) { return std::string(info.param.nom); });

class TesteDocumentGeneral : public TesteDocumentCases {};

TEST_F(TesteDocumentGeneral, NoDocumentOpenGivesC) {
  construit(kSimple);
  prepare(401);
  word["Documents"].call("Close", {Variant(int32_t{0})});
  EXPECT_FALSE(k72058::TesteDocument(m));
  EXPECT_EQ(m.mCauseErreur, u"C");
}

TEST_F(TesteDocumentGeneral, TheNameIsComparedWithoutRegardToCaseAndAnotherActiveDocumentGivesA) {
  construit(kSimple);
  prepare(401);
  word["ActiveDocument"].call("SaveAs", {Variant(work + u"INSCRIPTIONS.DOC")});
  EXPECT_TRUE(k72058::TesteDocument(m));
  word["Documents"].call("Add");
  EXPECT_FALSE(k72058::TesteDocument(m));
  EXPECT_EQ(m.mCauseErreur, u"A");
}

TEST_F(TesteDocumentGeneral, AWordErrorDuringTheCheckIsNotHandledHere) {
  construit(tableau(2, 4));
  prepare(402);
  eword::sim::failMember(*wordOf(word.object()), "Tables");
  EXPECT_EQ(errorOf([&] { k72058::TesteDocument(m); }), eword::WordInstance::kDefaultFailure);
}

}  // namespace
