#include "cli/exercise_catalogue.h"

namespace cli {

const std::vector<Exercise>& exercises() {
  // Each question's codes in the order its checks run.
  static const std::vector<Exercise> all{
      {401,
       "Convert the two tab-separated lines after the bookmark e01 into a table of 4 columns and 2 "
       "rows",
       {{"07205801.doc", "Inscriptions.doc"}},
       {{"A", "the document does not hold exactly one table"},
        {"B", "the table starts before the end of the bookmark e01"},
        {"C", "the table's largest number of columns is not 4 (Complement: that number)"},
        {"D", "the table's largest number of rows is not 2 (Complement: that number)"},
        {"E", "the table does not have exactly 8 cells"}},
       false,
       {}},
      {402,
       "Row 2 of the table, converted from a line typed without its leading tab, starts one cell "
       "too early: move its texts one cell to the right, so that it reads (empty), Tunis, 1250",
       {{"07205802.doc", "Inscriptions.doc"}},
       {{"A", "column 1 of row 1 does not read \"au 01/01\" (any letter case, nothing more)"},
        {"B", "column 2 of row 1 does not read \"destinations\" (any letter case, nothing more)"},
        {"E", "column 3 of row 1 does not read \"inscriptions\" (any letter case, nothing more)"},
        {"F", "the first cell of row 2 is not empty"},
        {"C", "column 2 of row 2 does not read \"tunis\" (any letter case, nothing more)"},
        {"D", "column 3 of row 2 does not read \"1250\""}},
       true,
       {"exactly 1 table", "table 1 of exactly 4 columns", "exactly 2 rows", "exactly 8 cells"}},
      {403,
       "Insert a row above the Tunis row holding (empty), Monterey, 575, so that the table has 3 "
       "rows",
       {{"07205803.doc", "Inscriptions.doc"}},
       {{"A", "the table's largest number of rows is not 3 (Complement: that number)"},
        {"F", "the first cell of row 2 is not empty"},
        {"B", "the cell of column 2, row 2 is empty"},
        {"D",
         "the cell of column 2, row 2 is not \"Monterey\" in any letter case "
         "(Complement: its text)"},
        {"C", "the cell of column 3, row 2 is empty"},
        {"E", "the cell of column 3, row 2 is not exactly \"575\" (Complement: its text)"},
        {"G", "the bookmark s01 or s02 is missing"}},
       false,
       {"exactly 1 table", "table 1 of exactly 4 columns", "at least 2 rows", "8 or 12 cells"}},
      {404,
       "Delete the fourth column of the table (the agency's contacts), so that it has 3 columns",
       {{"07205804.doc", "Inscriptions.doc"}},
       {{"A", "the table's largest number of columns is not 3 (Complement: that number)"},
        {"B",
         "the bookmark s01, s02 or s03 is missing, or hyphenation is switched off for the "
         "first cell of column 3"}},
       false,
       {"one at least of the bookmarks s01, s02, s03, s04", "exactly 1 table"}},
      {405,
       "Give every cell of row 1 a bottom border 3 pt wide, a single top border 1/2 pt wide and a "
       "solid red shading",
       {{"07205805.doc", "Inscriptions.doc"}},
       {{"A", "a cell of row 1 has no bottom border, or one that is not 3 pt wide"},
        {"B", "bottom borders right; a top border of row 1 is not a single 1/2 pt line"},
        {"C", "all borders right; a cell of row 1 is not shaded solid red"}},
       true,
       {"exactly 1 table", "table 1 of exactly 3 columns", "exactly 3 rows", "exactly 9 cells"}},
      {406,
       "Apply the table style \"Tableau liste 2\" to the table",
       {{"07205806.doc", "Inscriptions.doc"}},
       {{"A", "the table does not carry the table style \"Tableau liste 2\""}},
       true,
       {"exactly 1 table", "table 1 of exactly 3 columns", "exactly 3 rows", "exactly 9 cells"}},
      {407,
       "Merge the three cells of the first column of the table into one",
       {{"07205807.doc", "Inscriptions.doc"}},
       {{"B",
         "the table is not three rows by three columns, or a merge or split other than the "
         "first column's has been made"},
        {"A", "three by three, but the three cells of the first column are not merged into one"}},
       false,
       {"exactly 1 table", "table 1 of exactly 3 columns"}},
      {408,
       "Make columns 2 and 3 of the table 4 cm wide and row 1 1 cm high, the other rows keeping "
       "their height (1.5 in and 0.5 in when Word measures in inches)",
       {{"07205808.doc", "Inscriptions.doc"}},
       {{"D", "the width of the first column has changed (cell 1,1 is not 115.15 pt wide)"},
        {"A", "column 2 or column 3 is not 4 cm wide (1.5 in outside centimetres)"},
        {"B", "row 1 is not 1 cm high (0.5 in outside centimetres)"},
        {"C", "a row after the first has the height of row 1"}},
       true,
       {"exactly 1 table", "table 1 of exactly 3 columns", "exactly 3 rows", "exactly 7 cells"}},
      {409,
       "Centre the cells of row 1 vertically, and their paragraphs horizontally",
       {{"07205809.doc", "Inscriptions.doc"}},
       {{"A", "row 1 is still aligned top and left: nothing has been centred"},
        {"B", "something changed, but the cells of row 1 are not all centred vertically"},
        {"C",
         "cells of row 1 centred vertically, but their paragraphs are not all centred "
         "horizontally"}},
       true,
       {"exactly 1 table", "table 1 of exactly 3 columns", "exactly 3 rows", "exactly 7 cells"}},
      {410,
       "Centre the table between the margins",
       {{"07205810.doc", "Inscriptions.doc"}},
       {{"A", "the rows of the table are not centred between the margins"}},
       true,
       {"exactly 1 table", "table 1 of exactly 3 columns", "exactly 3 rows", "exactly 7 cells"}},
      {411,
       "At the bookmark s01, insert a blue table of 2 columns and 6 rows holding the figures of "
       "the paragraph above, headed Destinations and Inscriptions",
       {{"07205811.doc", "Inscriptions.doc"}},
       {{"A", "the range of the bookmark s01 holds no table"},
        {"B",
         "the document does not hold exactly two tables, or some text of the new table is "
         "not blue"},
        {"C", "the new table is not two columns by six rows"},
        {"D",
         "its first row does not start with \"Destinations\" and \"Inscriptions\", or one of "
         "its cells is empty"}},
       false,
       {"the bookmark s01", "at least 1 table", "table 1 of at least 2 columns"}},
      {412,
       "Sort the rows of the first table by decreasing registrations, the header row staying first",
       {{"07205812.doc", "Inscriptions.doc"}},
       {{"A",
         "the rows of the first table are not in the expected order (a cell of rows 1 to 6 "
         "does not begin with its expected five characters)"}},
       true,
       {"exactly 2 tables", "table 1 of exactly 2 columns", "exactly 6 rows", "exactly 12 cells"}},
      {413,
       "Put formula fields in column 2: the sum (66670) in row 7, the average (13334) in row 8",
       {{"07205813.doc", "Inscriptions.doc"}},
       {{"A", "the cell of row 7, column 2 is empty"},
        {"B", "the cell of row 7, column 2 is not a formula field (code beginning with \"=\")"},
        {"C", "the formula of row 7 does not show 66670 (the sum)"},
        {"D", "the cell of row 8, column 2 is empty"},
        {"E", "the cell of row 8, column 2 is not a formula field (code beginning with \"=\")"},
        {"F", "the formula of row 8 does not show 13334 (the average)"}},
       true,
       {"exactly 2 tables", "table 1 of exactly 2 columns", "exactly 8 rows", "exactly 16 cells",
        "column 2 of table 1 reading 14781, 13854, 13503, 12984, 11548 in rows 2 to 6"}},
      {414,
       "Draw one rectangle AutoShape",
       {{"07205814.doc", "Inscriptions.doc"}},
       {{"A",
         "no floating shape, or the shape is not an AutoShape whose name begins with "
         "\"rectangle\""},
        {"B", "more than one floating shape"}},
       true,
       {}},
      {415,
       "Resize the shape to about 1 cm high and 5 cm wide",
       {{"07205815.doc", "Inscriptions.doc"}},
       {{"A", "the shape still has its first size (56.7 pt high, 283.45 pt wide)"},
        {"B", "the shape is not about 1 cm high and 5 cm wide"}},
       true,
       {"at least 1 floating shape"}},
      {416,
       "Place the shape 12.5 cm from the left and 9 cm from the top of the page (5 in and 3.5 in "
       "when Word measures in inches)",
       {{"07205816.doc", "Inscriptions.doc"}},
       {{"A", "the shape still stands at its first place (53.8 pt left, 14.75 pt top)"},
        {"B", "the shape is not 12.5 cm from the left (5 in outside centimetres)"},
        {"C", "left right; the shape is not 9 cm from the top (3.5 in outside centimetres)"},
        {"D",
         "left and top right, but the position is not relative to the page in both "
         "directions"}},
       true,
       {"at least 1 floating shape"}},
      {417,
       "Make the shape a cloud callout without fill, with a red outline 1.25 pt wide",
       {{"07205817.doc", "Inscriptions.doc"}},
       {{"E", "the shape is still a rectangle"},
        {"F", "the shape has another form than the cloud callout"},
        {"A", "cloud callout, but it still has a visible fill"},
        {"B", "cloud callout without fill, but without a visible outline"},
        {"C", "the outline is not red"},
        {"D", "red outline, but not 1.25 pt wide"}},
       true,
       {"at least 1 floating shape"}},
      {418,
       "Type \"loisirs\" in 14 pt, as one paragraph, into the shape of 1 cm by 5 cm",
       {{"07205818.doc", "Inscriptions.doc"}},
       {{"E", "more than one floating shape"},
        {"A", "the shape is not exactly 1 cm high and 5 cm wide (28.35 pt by 141.75 pt)"},
        {"B", "the shape holds no text"},
        {"F", "the shape's text has more than one paragraph"},
        {"C", "the shape's text is not \"loisirs\" in any letter case"},
        {"D", "the shape's text is not in 14 pt"}},
       true,
       {"at least 1 floating shape"}},
      {419,
       "Add a text box of about 1 cm by 3 cm holding bold, 12 pt, centred text",
       {{"07205819.doc", "Inscriptions.doc"}},
       {{"A", "a single floating shape: no text box has been added"},
        {"B", "neither one nor two floating shapes"},
        {"C", "the second shape is not a text box"},
        {"D", "the text box holds only blanks"},
        {"E", "the text is not bold, 12 pt and centred"},
        {"F", "the text box does not measure about 1 cm by 3 cm"}},
       true,
       {"at least 1 floating shape", "a floating shape named \"AutoShape 4\""}},
      {420,
       "Insert the picture Salto Angel.jpg, embedded (not linked), at the bookmark s01",
       {{"07205820.doc", "Inscriptions.doc"}, {"07205820.jpg", "Salto Angel.jpg"}},
       {{"A", "no picture in the text (no inline shape)"},
        {"B", "more than one inline shape"},
        {"C", "the picture is linked to its file, not embedded"},
        {"D", "the inline shape is not a picture"},
        {"E", "the picture carries a text effect"},
        {"F",
         "the bookmark s01 does not span exactly two characters: the picture is not in its "
         "place"}},
       true,
       {"the bookmark s01", "at least 1 floating shape"}},
      {421,
       "Turn the picture by 180 degrees, change its contrast and its brightness, and crop it",
       {{"07205821.doc", "Inscriptions.doc"}},
       {{"A", "the picture is not turned by 180 degrees"},
        {"B", "turned, but its contrast is still 0.5"},
        {"C", "turned, but its brightness is still 0.5"},
        {"D", "the picture is not cropped on any side"}},
       true,
       {"at least 1 floating shape"}},
      {422,
       "Give the picture square text wrapping",
       {{"07205822.doc", "Inscriptions.doc"}},
       {{"A", "the document does not hold exactly two floating shapes"},
        {"B", "a floating shape is neither a picture nor an AutoShape"},
        {"C", "the picture's wrapping is still inline"},
        {"D", "the picture's wrapping is not square"}},
       true,
       {"the bookmark s01", "at least 1 floating shape"}},
      {423,
       "Put a WordArt text effect into the page header",
       {{"07205823.doc", "Inscriptions.doc"}},
       {{"A", "no shape in the header of the current page"},
        {"B", "the first shape of the header is not a text effect (WordArt)"}},
       true,
       {"at least 1 floating shape"}},
  };
  return all;
}

const Exercise* exercise(int question) {
  for (const auto& e : exercises())
    if (e.question == question) return &e;
  return nullptr;
}

std::vector<ValidityRule> validityRules(const Exercise& e) {
  std::vector<ValidityRule> rules{{"C", "Inscriptions.doc is open"},
                                  {"A", "Inscriptions.doc is the active document"}};
  if (e.keepsParagraphCount)
    rules.push_back({"B", "it has as many paragraphs as when the question was prepared"});
  rules.push_back({"D", "it has the bookmark e01"});
  for (const auto& s : e.structure) rules.push_back({"D", "it has " + s});
  return rules;
}

std::optional<std::string> generalCause(std::string_view code, int question) {
  if (code == "AM") return "Word has no main window (Word was closed or never started)";
  if (code == "%AL")
    return "a dialog box is open over Word, or Word does not answer: close it and evaluate again";
  if (code == "AN") return "Word failed while the exercise document was being checked";
  if (code == "C") return "the exercise document Inscriptions.doc is not open";
  if (code == "A") return "the exercise document is open but another document is active";
  if (code == "B")
    return "the exercise document has another number of paragraphs than when it was prepared";
  if (code == "D") {
    const Exercise* e = exercise(question);
    if (!e)
      return "an element the checks need is missing from the exercise document or has another "
             "shape";
    std::string needed = "the bookmark e01";
    for (const auto& s : e->structure) needed += "; " + s;
    return "an element the checks need is missing or has another shape (the document must hold " +
           needed + ")";
  }
  return std::nullopt;
}

const std::vector<CauseMeaning>& questionCauses(int question) {
  static const std::vector<CauseMeaning> none;
  const Exercise* e = exercise(question);
  return e ? e->causes : none;
}

std::optional<std::string> questionCause(int question, std::string_view code) {
  for (const auto& c : questionCauses(question))
    if (c.code == code) return c.meaning;
  return std::nullopt;
}

std::string explainVerdict(int question, bool generalError, std::string_view cause) {
  std::string code(cause);
  if (generalError) {
    auto m = generalCause(cause, question);
    return "general error " + (code.empty() ? std::string("(no code)") : code) + " — " +
           (m ? *m : std::string("a code this tool does not know"));
  }
  if (cause.empty()) return "right — nothing found wrong";
  auto m = questionCause(question, cause);
  if (m) return "CauseErreur " + code + " — " + *m;
  if (question == 0) return "CauseErreur " + code + " — (no question prepared in this session)";
  return "CauseErreur " + code + " — a code question " + std::to_string(question) +
         " does not have";
}

}  // namespace cli
