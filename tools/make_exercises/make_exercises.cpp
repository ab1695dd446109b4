// Writes the exercise documents of questions 401 to 423 ("07205801.doc" to "07205823.doc"; those
// of 414 to 423 come from shapes_exercises.cpp) the way their author made them: in the embedded
// Word, through automation, typing paragraphs, turning tab-separated text into tables, filling
// cells, merging, sizing, adding bookmarks, and saving each document. The result is shipped in
// data/exercises/; running the program again writes the same files.
//
//   make_exercises [FOLDER]   (default: data/exercises of the source tree)
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "exercise_document.h"
#include "platform/automation/activation.h"
#include "platform/automation/error.h"
#include "platform/automation/late.h"
#include "platform/machine/machine.h"
#include "platform/unicode/unicode.h"
#include "platform/word/app/word_instance.h"
#include "shapes_exercises.h"

namespace {

namespace fs = std::filesystem;
using make_exercises::ExerciseDocument;
using make_exercises::wdDoNotSaveChanges;
using ole::Late;
using ole::Named;
using ole::Variant;

// Word's constants the author's actions use.
constexpr int32_t wdSeparateByTabs = 1;
constexpr int32_t wdRowHeightAtLeast = 1;

// One document of questions 401 to 413 being written: its tables made from text or inserted.
class Author : public ExerciseDocument {
 public:
  using ExerciseDocument::ExerciseDocument;

  // Selects the paragraphs from the one starting with `first` to the one starting with `last`
  // and turns them into a table, the tabs separating the cells.
  Late convertToTable(const std::u16string& first, const std::u16string& last, int32_t rows,
                      int32_t columns) const {
    const int32_t start = paragraphStarting(first)["Start"].toLong();
    const int32_t end = paragraphStarting(last)["End"].toLong();
    return doc()
        .call("Range", {start, end})
        .call("ConvertToTable", {Named{"Separator", wdSeparateByTabs}, Named{"NumRows", rows},
                                 Named{"NumColumns", columns}});
  }

  // Inserts a table at the range `at` (a collapsed range on an empty paragraph) and types its
  // texts row by row.
  Late addTable(const Late& at, const std::vector<std::vector<std::u16string>>& rows) const {
    const int32_t columns = static_cast<int32_t>(rows.front().size());
    Late table =
        doc()["Tables"].call("Add", {at.variant(), static_cast<int32_t>(rows.size()), columns});
    fill(table, rows);
    return table;
  }

  static void fill(const Late& table, const std::vector<std::vector<std::u16string>>& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        table.call("Cell", {static_cast<int32_t>(r + 1), static_cast<int32_t>(c + 1)})["Range"].put(
            "Text", Variant(rows[r][c]));
  }
};

// What the documents share.
const std::u16string kTitreHiver = u"Inscriptions aux destinations d'hiver";
const std::u16string kTitreEte = u"Inscriptions aux destinations d'été";
const std::u16string kTitreLongCourrier = u"Inscriptions aux voyages long-courriers";
const std::u16string kAgence =
    u"Agence Horizons Voyages \u2013 point sur les inscriptions au 1er janvier.";
const std::u16string kEntetes = u"Au 01/01\tDestinations\tInscriptions\t\u00c9volution";
const std::u16string kTunis = u"\tTunis\t1250\t+12 %";
const std::u16string kCloture =
    u"Les inscriptions restent ouvertes jusqu'au 15 f\u00e9vrier ; les chiffres d\u00e9finitifs "
    u"seront communiqu\u00e9s aux agences \u00e0 la fin du mois.";

// The paragraph of the agency carries the bookmark "e01" on its text.
void markAgency(const Author& a) {
  a.bookmark(u"e01", a.words(a.paragraphStarting(u"Agence"), kAgence));
}

// The table of the five long-haul destinations, in the order of decreasing registrations.
const std::vector<std::vector<std::u16string>> kLongCourriers = {
    {u"Destinations", u"Inscriptions"}, {u"Hong Kong", u"14781"}, {u"S\u00e3o Paulo", u"13854"},
    {u"Las Palmas", u"13503"},          {u"Manhattan", u"12984"}, {u"St Lucia", u"11548"},
};

// The smaller table of the guides that closes the long-haul documents.
const std::vector<std::vector<std::u16string>> kAccompagnateurs = {
    {u"Accompagnateurs", u"Langues"},
    {u"Claire Vasseur", u"anglais, chinois"},
    {u"Paulo Mendes", u"portugais, espagnol"},
};

// 401: the text to turn into a table, after the bookmark; no table yet.
void question401(Late app, const fs::path& out) {
  Author a(app, {kTitreHiver, kAgence, kEntetes, kTunis, kCloture});
  markAgency(a);
  a.saveAs(out, "07205801.doc");
}

// 402: the same text turned into a table, but the second line was typed without its leading
// tab: its texts stand one cell too far to the left.
void question402(Late app, const fs::path& out) {
  Author a(app, {kTitreHiver, kAgence, kEntetes, u"Tunis\t1250\t+12 %", kCloture});
  markAgency(a);
  a.convertToTable(u"Au 01/01", u"Tunis", 2, 4);
  a.saveAs(out, "07205802.doc");
}

// 403: the table of 402 set right; a new destination to insert as its second row. The bookmarks
// "s01" and "s02" mark Tunis and its count, which must stay.
void question403(Late app, const fs::path& out) {
  Author a(app, {kTitreHiver, kAgence, kEntetes, kTunis,
                 u"Nouvelle destination ouverte en d\u00e9cembre : Monterey, 575 inscriptions, "
                 u"+3 %. Elle doit figurer en t\u00eate de liste.",
                 kCloture});
  markAgency(a);
  Late table = a.convertToTable(u"Au 01/01", u"\tTunis", 2, 4);
  a.bookmark(u"s01", a.words(table.call("Cell", {2, 2})["Range"], u"Tunis"));
  a.bookmark(u"s02", a.words(table.call("Cell", {2, 3})["Range"], u"1250"));
  a.saveAs(out, "07205803.doc");
}

// 404: a table of four columns whose last one (the agency's contacts) is not to be shown. The
// bookmarks "s01" to "s03" mark the headings of the three columns to keep; the cells of the
// heading of column 3 may be hyphenated, the names of column 4 not.
void question404(Late app, const fs::path& out) {
  Author a(app, {kTitreHiver, kAgence, u"Au 01/01\tDestinations\tInscriptions\tResponsable",
                 u"\tTunis\t1250\tM. Perrin", u"\tMonterey\t575\tMme Caron",
                 u"La colonne des responsables est r\u00e9serv\u00e9e \u00e0 l'usage interne de "
                 u"l'agence.",
                 kCloture});
  markAgency(a);
  Late table = a.convertToTable(u"Au 01/01", u"\tMonterey", 3, 4);
  a.bookmark(u"s01", a.words(table.call("Cell", {1, 1})["Range"], u"Au 01/01"));
  a.bookmark(u"s02", a.words(table.call("Cell", {1, 2})["Range"], u"Destinations"));
  a.bookmark(u"s03", a.words(table.call("Cell", {1, 3})["Range"], u"Inscriptions"));
  table.call("Cell", {1, 3})["Range"]["ParagraphFormat"].put("Hyphenation", Variant::boolean(true));
  table["Columns"].call("Item", {4})["Cells"].call("Item", {1})["Range"]["ParagraphFormat"].put(
      "Hyphenation", Variant::boolean(false));
  for (int32_t r = 2; r <= 3; ++r)
    table.call("Cell", {r, 4})["Range"]["ParagraphFormat"].put("Hyphenation",
                                                               Variant::boolean(false));
  a.saveAs(out, "07205804.doc");
}

// The three-by-three table of the summer destinations (405, 406, 407).
const std::u16string kEteEntetes = u"Au 01/01\tDestinations\tInscriptions";
const std::u16string kEteTunis = u"\tTunis\t1250";
const std::u16string kEteMonterey = u"\tMonterey\t575";
const std::u16string kEteAgence =
    u"Agence Horizons Voyages \u2013 premi\u00e8res inscriptions pour l'\u00e9t\u00e9.";
const std::u16string kEteCloture =
    u"Les tarifs des s\u00e9jours d'\u00e9t\u00e9 seront publi\u00e9s dans la brochure de mars.";

Late summerTable(const Author& a) {
  a.bookmark(u"e01", a.words(a.paragraphStarting(u"Agence"), kEteAgence));
  return a.convertToTable(u"Au 01/01", u"\tMonterey", 3, 3);
}

// 405: the summer table with neither borders nor shading.
void question405(Late app, const fs::path& out) {
  Author a(app, {kTitreEte, kEteAgence, kEteEntetes, kEteTunis, kEteMonterey, kEteCloture});
  Late table = summerTable(a);
  table.put("Style", Variant(u"Tableau Normal"));
  a.saveAs(out, "07205805.doc");
}

// 406: the summer table in the plain grid style.
void question406(Late app, const fs::path& out) {
  Author a(app, {kTitreEte, kEteAgence, kEteEntetes, kEteTunis, kEteMonterey, kEteCloture});
  Late table = summerTable(a);
  table.put("Style", Variant(u"Grille du tableau"));
  a.saveAs(out, "07205806.doc");
}

// 407: a table whose first column names the season in its first cell; its three cells are to be
// merged.
void question407(Late app, const fs::path& out) {
  Author a(app, {kTitreEte, kEteAgence, u"\u00c9t\u00e9 2004\tDestinations\tInscriptions",
                 kEteTunis, kEteMonterey, kEteCloture});
  a.bookmark(u"e01", a.words(a.paragraphStarting(u"Agence"), kEteAgence));
  Late table = a.convertToTable(u"\u00c9t\u00e9 2004", u"\tMonterey", 3, 3);
  table.put("Style", Variant(u"Grille du tableau"));
  a.saveAs(out, "07205807.doc");
}

// 408 to 410: the table of 407 with its first column merged into one cell, 115.15 pt wide,
// columns 2 and 3 of 90 pt, every row at least 18 pt high.
constexpr float kFirstColumnWidth = 115.15f;
constexpr float kOtherColumnsWidth = 90.0f;
constexpr float kRowHeight = 18.0f;

Late mergedTable(const Author& a) {
  a.bookmark(u"e01", a.words(a.paragraphStarting(u"Agence"), kEteAgence));
  Late table = a.convertToTable(u"\u00c9t\u00e9 2004", u"\tMonterey", 3, 3);
  table.put("Style", Variant(u"Grille du tableau"));
  table["Columns"].call("Item", {1}).put("Width", Variant(kFirstColumnWidth));
  table["Columns"].call("Item", {2}).put("Width", Variant(kOtherColumnsWidth));
  table["Columns"].call("Item", {3}).put("Width", Variant(kOtherColumnsWidth));
  table["Rows"].put("HeightRule", wdRowHeightAtLeast);
  table["Rows"].put("Height", Variant(kRowHeight));
  table["Columns"].call("Item", {1})["Cells"].call("Merge");
  return table;
}

std::vector<std::u16string> mergedText(const std::u16string& remark) {
  return {kTitreEte,  kEteAgence,   u"\u00c9t\u00e9 2004\tDestinations\tInscriptions",
          kEteTunis,  kEteMonterey, remark,
          kEteCloture};
}

void question408(Late app, const fs::path& out) {
  Author a(app, mergedText(u"Le tableau sera imprim\u00e9 dans la brochure : ses colonnes et "
                           u"ses lignes doivent avoir les dimensions de la maquette."));
  mergedTable(a);
  a.saveAs(out, "07205808.doc");
}

// 409: row 1 left as Word makes it, at the top and left of its cells.
void question409(Late app, const fs::path& out) {
  Author a(app, mergedText(u"Les en-t\u00eates du tableau doivent ressortir dans la brochure."));
  mergedTable(a);
  a.saveAs(out, "07205809.doc");
}

// 410: the table against the left margin, as Word places it.
void question410(Late app, const fs::path& out) {
  Author a(app, mergedText(u"Dans la brochure, le tableau est plac\u00e9 au milieu de la page."));
  mergedTable(a);
  a.saveAs(out, "07205810.doc");
}

const std::u16string kLongAgence =
    u"Agence Horizons Voyages \u2013 les cinq destinations long-courriers les plus demand\u00e9es "
    u"cette saison.";
const std::u16string kLongChiffres =
    u"Hong Kong : 14781 inscriptions ; S\u00e3o Paulo : 13854 ; Las Palmas : 13503 ; "
    u"Manhattan : 12984 ; St Lucia : 11548.";
const std::u16string kLongGuides = u"Nos accompagnateurs pour ces destinations :";
const std::u16string kLongCloture =
    u"Les brochures d\u00e9taill\u00e9es sont disponibles dans toutes nos agences.";

// 411: an empty paragraph, marked "s01", where the table of the figures is to be built; the
// table of the guides further on.
void question411(Late app, const fs::path& out) {
  Author a(app,
           {kTitreLongCourrier, kLongAgence, kLongChiffres, u"", kLongGuides, u"", kLongCloture});
  a.bookmark(u"e01", a.words(a.paragraphStarting(u"Agence"), kLongAgence));
  // The empty paragraph after the figures: the bookmark is where the table goes.
  const int32_t at = a.paragraphStarting(u"Hong Kong")["End"].toLong();
  a.bookmark(u"s01", a.doc().call("Range", {at, at}));
  // The table of the guides stands in the empty paragraph after their heading.
  const int32_t guides = a.paragraphStarting(u"Nos accompagnateurs")["End"].toLong();
  a.addTable(a.doc().call("Range", {guides, guides}), kAccompagnateurs);
  a.saveAs(out, "07205811.doc");
}

// 412: the figures in a table whose rows are not in order yet.
void question412(Late app, const fs::path& out) {
  Author a(app, {kTitreLongCourrier, kLongAgence, u"", kLongGuides, u"", kLongCloture});
  a.bookmark(u"e01", a.words(a.paragraphStarting(u"Agence"), kLongAgence));
  const int32_t at = a.paragraphStarting(u"Agence")["End"].toLong();
  a.addTable(a.doc().call("Range", {at, at}), {
                                                  kLongCourriers[0],
                                                  kLongCourriers[4],
                                                  kLongCourriers[2],
                                                  kLongCourriers[5],
                                                  kLongCourriers[1],
                                                  kLongCourriers[3],
                                              });
  const int32_t guides = a.paragraphStarting(u"Nos accompagnateurs")["End"].toLong();
  a.addTable(a.doc().call("Range", {guides, guides}), kAccompagnateurs);
  a.saveAs(out, "07205812.doc");
}

// 413: the figures in order, and two rows at the bottom for their total and their mean.
void question413(Late app, const fs::path& out) {
  Author a(app, {kTitreLongCourrier, kLongAgence, u"", kLongGuides, u"", kLongCloture});
  a.bookmark(u"e01", a.words(a.paragraphStarting(u"Agence"), kLongAgence));
  const int32_t at = a.paragraphStarting(u"Agence")["End"].toLong();
  std::vector<std::vector<std::u16string>> rows = kLongCourriers;
  rows.push_back({u"Total", u""});
  rows.push_back({u"Moyenne", u""});
  a.addTable(a.doc().call("Range", {at, at}), rows);
  const int32_t guides = a.paragraphStarting(u"Nos accompagnateurs")["End"].toLong();
  a.addTable(a.doc().call("Range", {guides, guides}), kAccompagnateurs);
  a.saveAs(out, "07205813.doc");
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path out =
      argc > 1 ? fs::path(argv[1]) : fs::path(K72058_SOURCE_DIR) / "data/exercises";
  // A machine of its own, with a class registry of its own: nothing of the user's is touched.
  const fs::path scratch =
      fs::temp_directory_path() / ("k7make-exercises-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::create_directories(scratch, ec);
  fs::create_directories(out, ec);
  int status = 0;
  {
    platform::Machine machine;
    ole::ClassRegistry::current().useFile((scratch / "registry.json").string());
    try {
      eword::installWord();
      Late app(ole::createObject("Word.Application.11"));
      const std::vector<std::function<void(Late, const fs::path&)>> documents = {
          question401, question402, question403, question404, question405, question406, question407,
          question408, question409, question410, question411, question412, question413};
      for (const auto& make : documents) make(app, out);
      make_exercises::writeShapesExercises(app, out);  // 414 to 423
      app.call("Quit", {Named{"SaveChanges", wdDoNotSaveChanges}});
      std::printf("23 exercise documents written to %s\n", out.string().c_str());
    } catch (const ole::Error& e) {
      std::fprintf(stderr, "make_exercises: Word error %d: %s\n", e.number(),
                   text::utf8(e.description()).c_str());
      status = 1;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "make_exercises: %s\n", e.what());
      status = 1;
    }
  }
  fs::remove_all(scratch, ec);
  return status;
}
