#include "platform/word/model/table_styles.h"

#include <vector>

#include "platform/unicode/unicode.h"
#include "platform/word/constants/word_constants.h"

namespace eword::model {

namespace {

const std::vector<TableStyleInfo>& catalogue() {
  static const std::vector<TableStyleInfo> all = {
      {u"Tableau Normal", u"Table Normal", true, false},
      {u"Grille du tableau", u"Table Grid", true, true},
      {u"Grille du tableau 1", u"Table Grid 1", true, true},
      {u"Grille du tableau 2", u"Table Grid 2", true, true},
      {u"Grille du tableau 3", u"Table Grid 3", true, true},
      {u"Grille du tableau 4", u"Table Grid 4", true, true},
      {u"Grille du tableau 5", u"Table Grid 5", true, true},
      {u"Grille du tableau 6", u"Table Grid 6", true, true},
      {u"Grille du tableau 7", u"Table Grid 7", true, true},
      {u"Grille du tableau 8", u"Table Grid 8", true, true},
      {u"Tableau liste 1", u"Table List 1", true, false},
      {u"Tableau liste 2", u"Table List 2", true, false},
      {u"Tableau liste 3", u"Table List 3", true, false},
      {u"Tableau liste 4", u"Table List 4", true, false},
      {u"Tableau liste 5", u"Table List 5", true, false},
      {u"Tableau liste 6", u"Table List 6", true, false},
      {u"Tableau liste 7", u"Table List 7", true, false},
      {u"Tableau liste 8", u"Table List 8", true, false},
      {u"Tableau effets 3D 1", u"Table 3D effects 1", true, false},
      {u"Tableau effets 3D 2", u"Table 3D effects 2", true, false},
      {u"Tableau effets 3D 3", u"Table 3D effects 3", true, false},
      {u"Tableau classique 1", u"Table Classic 1", true, false},
      {u"Tableau classique 2", u"Table Classic 2", true, false},
      {u"Tableau classique 3", u"Table Classic 3", true, false},
      {u"Tableau classique 4", u"Table Classic 4", true, false},
      {u"Tableau coloré 1", u"Table Colorful 1", true, false},
      {u"Tableau coloré 2", u"Table Colorful 2", true, false},
      {u"Tableau coloré 3", u"Table Colorful 3", true, false},
      {u"Tableau colonnes 1", u"Table Columns 1", true, false},
      {u"Tableau colonnes 2", u"Table Columns 2", true, false},
      {u"Tableau colonnes 3", u"Table Columns 3", true, false},
      {u"Tableau colonnes 4", u"Table Columns 4", true, false},
      {u"Tableau colonnes 5", u"Table Columns 5", true, false},
      {u"Tableau contemporain", u"Table Contemporary", true, false},
      {u"Tableau élégant", u"Table Elegant", true, false},
      {u"Tableau professionnel", u"Table Professional", true, false},
      {u"Tableau simple 1", u"Table Simple 1", true, false},
      {u"Tableau simple 2", u"Table Simple 2", true, false},
      {u"Tableau simple 3", u"Table Simple 3", true, false},
      {u"Tableau subtil 1", u"Table Subtle 1", true, false},
      {u"Tableau subtil 2", u"Table Subtle 2", true, false},
      {u"Thème du tableau", u"Table Theme", true, true},
      {u"Tableau Web 1", u"Table Web 1", true, true},
      {u"Tableau Web 2", u"Table Web 2", true, true},
      {u"Tableau Web 3", u"Table Web 3", true, true},
      {u"Normal", u"Normal", false, false},
      {u"Titre 1", u"Heading 1", false, false},
      {u"Titre 2", u"Heading 2", false, false},
      {u"Titre 3", u"Heading 3", false, false},
  };
  return all;
}

}  // namespace

const TableStyleInfo* findTableStyle(std::u16string_view localName) {
  std::u16string k = text::lcase(localName);
  for (const auto& s : catalogue())
    if (text::lcase(s.localName) == k) return &s;
  return nullptr;
}

const TableStyleInfo* findTableStyleByName(std::u16string_view name) {
  std::u16string k = text::lcase(name);
  for (const auto& s : catalogue())
    if (text::lcase(s.name) == k) return &s;
  return nullptr;
}

size_t styleCount() {
  return catalogue().size();
}

const TableStyleInfo& styleAt(size_t index) {
  return catalogue().at(index);
}

const TableStyleInfo& defaultTableStyle() {
  return catalogue().front();
}

Border styleBorder(std::u16string_view localName, Side side) {
  const TableStyleInfo* s = findTableStyle(localName);
  bool diagonal = side == Side::DiagonalDown || side == Side::DiagonalUp;
  if (s && s->gridBorders && !diagonal) return Border{1, 4, wd::wdColorAutomatic};
  return Border{};
}

}  // namespace eword::model
