#include "cli/cause_catalogue.h"

#include <map>

namespace cli {

namespace {

using Causes = std::vector<CauseMeaning>;

// Every question's codes in the order its checks run.
const std::map<int, Causes>& catalogue() {
  static const std::map<int, Causes> c{
      {401,
       {{"A", "the document does not hold exactly one table"},
        {"B", "the table starts before the end of the bookmark e01"},
        {"C", "the table's largest number of columns is not 4 (Complement: that number)"},
        {"D", "the table's largest number of rows is not 2 (Complement: that number)"},
        {"E", "the table does not have exactly 8 cells"}}},
      {402,
       {{"A", "column 1 of row 1 does not read \"au 01/01\" (any letter case, nothing more)"},
        {"B", "column 2 of row 1 does not read \"destinations\" (any letter case, nothing more)"},
        {"E", "column 3 of row 1 does not read \"inscriptions\" (any letter case, nothing more)"},
        {"F", "the first cell of row 2 is not empty"},
        {"C", "column 2 of row 2 does not read \"tunis\" (any letter case, nothing more)"},
        {"D", "column 3 of row 2 does not read \"1250\""}}},
      {403,
       {{"A", "the table's largest number of rows is not 3 (Complement: that number)"},
        {"F", "the first cell of row 2 is not empty"},
        {"B", "the cell of column 2, row 2 is empty"},
        {"D",
         "the cell of column 2, row 2 is not \"Monterey\" in any letter case "
         "(Complement: its text)"},
        {"C", "the cell of column 3, row 2 is empty"},
        {"E", "the cell of column 3, row 2 is not exactly \"575\" (Complement: its text)"},
        {"G", "the bookmark s01 or s02 is missing"}}},
      {404,
       {{"A", "the table's largest number of columns is not 3 (Complement: that number)"},
        {"B",
         "the bookmark s01, s02 or s03 is missing, or hyphenation is switched off for the "
         "first cell of column 3"}}},
      {405,
       {{"A", "a cell of row 1 has no bottom border, or one that is not 3 pt wide"},
        {"B", "bottom borders right; a top border of row 1 is not a single 1/2 pt line"},
        {"C", "all borders right; a cell of row 1 is not shaded solid red"}}},
      {406, {{"A", "the table does not carry the table style \"Tableau liste 2\""}}},
      {407,
       {{"B",
         "the table is not three rows by three columns, or a merge or split other than the "
         "first column's has been made"},
        {"A", "three by three, but the three cells of the first column are not merged into one"}}},
      {408,
       {{"D", "the width of the first column has changed (cell 1,1 is not 115.15 pt wide)"},
        {"A", "column 2 or column 3 is not 4 cm wide (1.5 in outside centimetres)"},
        {"B", "row 1 is not 1 cm high (0.5 in outside centimetres)"},
        {"C", "a row after the first has the height of row 1"}}},
      {409,
       {{"A", "row 1 is still aligned top and left: nothing has been centred"},
        {"B", "something changed, but the cells of row 1 are not all centred vertically"},
        {"C",
         "cells of row 1 centred vertically, but their paragraphs are not all centred "
         "horizontally"}}},
      {410, {{"A", "the rows of the table are not centred between the margins"}}},
      {411,
       {{"A", "the range of the bookmark s01 holds no table"},
        {"B",
         "the document does not hold exactly two tables, or some text of the new table is "
         "not blue"},
        {"C", "the new table is not two columns by six rows"},
        {"D",
         "its first row does not start with \"Destinations\" and \"Inscriptions\", or one of "
         "its cells is empty"}}},
      {412,
       {{"A",
         "the rows of the first table are not in the expected order (a cell of rows 1 to 6 "
         "does not begin with its expected five characters)"}}},
      {413,
       {{"A", "the cell of row 7, column 2 is empty"},
        {"B", "the cell of row 7, column 2 is not a formula field (code beginning with \"=\")"},
        {"C", "the formula of row 7 does not show 66670 (the sum)"},
        {"D", "the cell of row 8, column 2 is empty"},
        {"E", "the cell of row 8, column 2 is not a formula field (code beginning with \"=\")"},
        {"F", "the formula of row 8 does not show 13334 (the average)"}}},
      {414,
       {{"A",
         "no floating shape, or the shape is not an AutoShape whose name begins with "
         "\"rectangle\""},
        {"B", "more than one floating shape"}}},
      {415,
       {{"A", "the shape still has its first size (56.7 pt high, 283.45 pt wide)"},
        {"B", "the shape is not about 1 cm high and 5 cm wide"}}},
      {416,
       {{"A", "the shape still stands at its first place (53.8 pt left, 14.75 pt top)"},
        {"B", "the shape is not 12.5 cm from the left (5 in outside centimetres)"},
        {"C", "left right; the shape is not 9 cm from the top (3.5 in outside centimetres)"},
        {"D",
         "left and top right, but the position is not relative to the page in both "
         "directions"}}},
      {417,
       {{"E", "the shape is still a rectangle"},
        {"F", "the shape has another form than the cloud callout"},
        {"A", "cloud callout, but it still has a visible fill"},
        {"B", "cloud callout without fill, but without a visible outline"},
        {"C", "the outline is not red"},
        {"D", "red outline, but not 1.25 pt wide"}}},
      {418,
       {{"E", "more than one floating shape"},
        {"A", "the shape is not exactly 1 cm high and 5 cm wide (28.35 pt by 141.75 pt)"},
        {"B", "the shape holds no text"},
        {"F", "the shape's text has more than one paragraph"},
        {"C", "the shape's text is not \"loisirs\" in any letter case"},
        {"D", "the shape's text is not in 14 pt"}}},
      {419,
       {{"A", "a single floating shape: no text box has been added"},
        {"B", "neither one nor two floating shapes"},
        {"C", "the second shape is not a text box"},
        {"D", "the text box holds only blanks"},
        {"E", "the text is not bold, 12 pt and centred"},
        {"F", "the text box does not measure about 1 cm by 3 cm"}}},
      {420,
       {{"A", "no picture in the text (no inline shape)"},
        {"B", "more than one inline shape"},
        {"C", "the picture is linked to its file, not embedded"},
        {"D", "the inline shape is not a picture"},
        {"E", "the picture carries a text effect"},
        {"F",
         "the bookmark s01 does not span exactly two characters: the picture is not in its "
         "place"}}},
      {421,
       {{"A", "the picture is not turned by 180 degrees"},
        {"B", "turned, but its contrast is still 0.5"},
        {"C", "turned, but its brightness is still 0.5"},
        {"D", "the picture is not cropped on any side"}}},
      {422,
       {{"A", "the document does not hold exactly two floating shapes"},
        {"B", "a floating shape is neither a picture nor an AutoShape"},
        {"C", "the picture's wrapping is still inline"},
        {"D", "the picture's wrapping is not square"}}},
      {423,
       {{"A", "no shape in the header of the current page"},
        {"B", "the first shape of the header is not a text effect (WordArt)"}}},
  };
  return c;
}

// What the general check needs of each question's document, for code "D".
std::string neededElements(int question) {
  switch (question) {
    case 401:
    case 414:
      return "the bookmark e01";
    case 402:
      return "the bookmark e01, or one table of 4 columns and 2 rows (8 cells)";
    case 403:
      return "the bookmark e01, or one table of 4 columns, at least 2 rows and 8 or 12 cells";
    case 404:
      return "the bookmark e01, the bookmarks s01 to s04 (all four are gone), or the single table";
    case 405:
    case 406:
      return "the bookmark e01, or one table of 3 columns and 3 rows (9 cells)";
    case 407:
      return "the bookmark e01, or one table of 3 columns";
    case 408:
    case 409:
    case 410:
      return "the bookmark e01, or one table of 3 columns and 3 rows with 7 cells";
    case 411:
      return "the bookmark e01 or s01, or a first table of at least 2 columns";
    case 412:
      return "the bookmark e01, or two tables, the first of 2 columns and 6 rows (12 cells)";
    case 413:
      return "the bookmark e01, two tables, the first of 2 columns and 8 rows (16 cells), or the "
             "figures 14781, 13854, 13503, 12984, 11548 in its column 2";
    case 419:
      return "the bookmark e01, or the floating shape named \"AutoShape 4\"";
    case 420:
    case 422:
      return "the bookmark e01 or s01, or a floating shape";
    case 415:
    case 416:
    case 417:
    case 418:
    case 421:
    case 423:
      return "the bookmark e01, or a floating shape";
    default:
      return "";
  }
}

}  // namespace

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
    std::string needed = neededElements(question);
    if (needed.empty())
      return "an element the checks need is missing from the exercise document or has another "
             "shape";
    return "an element the checks need is missing or has another shape: " + needed;
  }
  return std::nullopt;
}

const std::vector<CauseMeaning>& questionCauses(int question) {
  static const Causes none;
  auto it = catalogue().find(question);
  return it == catalogue().end() ? none : it->second;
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
