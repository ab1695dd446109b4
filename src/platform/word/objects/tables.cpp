#include "platform/word/objects/tables.h"

#include "platform/word/word_access.h"

#include <algorithm>

#include "platform/word/model/table_sort.h"
#include "platform/word/model/table_styles.h"
#include "platform/word/objects/cells.h"
#include "platform/word/objects/range.h"
#include "platform/word/objects/table_parts.h"

namespace eword::content {

using namespace eword::model;
using ole::Args;
using ole::MemberKind;
using ole::Variant;

namespace {
// A FieldNumber of Sort: a column number, or "Column n" / "Colonne n" as the recorder writes it.
int sortColumn(const Variant& v, int columns) {
  if (v.isMissing() || (v.isString() && v.rawString().empty())) return 0;
  int32_t n = 0;
  if (v.isString()) {
    const auto& s = v.rawString();
    size_t i = s.size();
    while (i > 0 && s[i - 1] >= u'0' && s[i - 1] <= u'9') --i;
    if (i == s.size()) raiseWordError(WordError::OutOfRange);
    for (size_t k = i; k < s.size() && n < 100000; ++k) n = n * 10 + (s[k] - u'0');
  } else {
    n = v.toLong();
  }
  if (n < 1 || n > columns) raiseWordError(WordError::OutOfRange);
  return n - 1;
}

// Table.ApplyStyleHeadingRows and its three neighbours: which parts the style formats.
template <bool model::Table::StyleParts::*Part>
Variant getPart(content::Table& t, Args&) {
  return Variant::boolean(t.get().styleParts.*Part);
}
template <bool model::Table::StyleParts::*Part>
Variant putPart(content::Table& t, Args& a) {
  bool& part = t.model().table(t.id()).styleParts.*Part;
  part = wordBool(a.value(), part);
  t.changed();
  return Variant();
}

// The table style of each WdTableFormat of Table.AutoFormat, by English name.
const char16_t* autoFormatStyle(int32_t format) {
  static const char16_t* const kStyles[] = {
      u"Table Normal",       u"Table Simple 1",     u"Table Simple 2",     u"Table Simple 3",
      u"Table Classic 1",    u"Table Classic 2",    u"Table Classic 3",    u"Table Classic 4",
      u"Table Colorful 1",   u"Table Colorful 2",   u"Table Colorful 3",   u"Table Columns 1",
      u"Table Columns 2",    u"Table Columns 3",    u"Table Columns 4",    u"Table Columns 5",
      u"Table Grid 1",       u"Table Grid 2",       u"Table Grid 3",       u"Table Grid 4",
      u"Table Grid 5",       u"Table Grid 6",       u"Table Grid 7",       u"Table Grid 8",
      u"Table List 1",       u"Table List 2",       u"Table List 3",       u"Table List 4",
      u"Table List 5",       u"Table List 6",       u"Table List 7",       u"Table List 8",
      u"Table 3D effects 1", u"Table 3D effects 2", u"Table 3D effects 3", u"Table Contemporary",
      u"Table Elegant",      u"Table Professional", u"Table Subtle 1",     u"Table Subtle 2",
      u"Table Web 1",        u"Table Web 2",        u"Table Web 3"};
  if (format < 0 || format >= static_cast<int32_t>(std::size(kStyles)))
    raiseWordError(WordError::OutOfRange);
  return kStyles[format];
}
}  // namespace

void sortTable(Document& d, TableId id, int firstRow, int lastRow, const Args& a,
               size_t caseSensitiveAt) {
  d.table(id);                                // 5825 for a deleted table
  if (a.has(0) && a[0].toBool()) ++firstRow;  // ExcludeHeader: the first row stays first
  int columns = d.maxCellsInRow(id);
  std::vector<SortKey> keys;
  for (size_t k = 0; k < 3; ++k) {
    size_t at = 1 + 3 * k;
    // The recorder writes FieldNumber2:="" for a key left empty in the dialog: no key.
    bool none = !a.has(at) || (a[at].isString() && a[at].rawString().empty());
    if (k > 0 && none) continue;
    SortKey key;
    key.column = sortColumn(a[at], columns);
    key.type = a.has(at + 1) ? a[at + 1].toLong() : 0;
    key.order = a.has(at + 2) ? a[at + 2].toLong() : 0;
    if (key.type < 0 || key.type > 6 || key.order < 0 || key.order > 1)
      raiseWordError(WordError::OutOfRange);
    keys.push_back(key);
  }
  bool caseSensitive = a.has(caseSensitiveAt) && a[caseSensitiveAt].toBool();
  sortTableRows(d, id, firstRow, lastRow, keys, caseSensitive);
}

std::vector<TableId> Tables::list() const {
  const Document& d = model();
  const Story& st = d.story(story_);
  std::vector<TableId> out;
  const auto& all = st.layout().tables;
  if (!within_) {
    for (const auto& t : all) out.push_back(t.id);
    return out;
  }
  Pos s = within_->start, e = std::max(within_->end, within_->start + 1);
  for (const auto& t : all)
    if (t.start < e && t.end > s) out.push_back(t.id);
  return out;
}

const ole::MemberTable<Tables>& Tables::members() {
  static const ole::MemberTable<Tables> t{
      {"Item",
       0,
       MemberKind::Method,
       [](Tables& t, Args& a) {
         int32_t i = a[0].toLong();
         if (!t.within_) {  // the story's tables: a look-up, not a walk
           TableId id = i >= 1 ? t.model().tableAtIndex(t.story_, static_cast<size_t>(i) - 1) : 0;
           if (!id) raiseWordError(WordError::MemberNotFound);
           return Table::make(t.doc(), id);
         }
         auto l = t.list();
         if (i < 1 || static_cast<size_t>(i) > l.size()) raiseWordError(WordError::MemberNotFound);
         return Table::make(t.doc(), l[static_cast<size_t>(i) - 1]);
       },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](Tables& t, Args&) {
         if (!t.within_) return Variant(static_cast<int32_t>(t.model().tableCount(t.story_)));
         return Variant(static_cast<int32_t>(t.list().size()));
       }},
      {"Add",
       2,
       MemberKind::Method,
       [](Tables& t, Args& a) {
         Range* r = Range::from(a[0]);
         if (!r) raiseWordError(ole::vb::TypeMismatch);
         if (r->doc() != t.doc()) raiseWordError(WordError::NotAvailable);
         // Where the selection was on the stretch the table takes (Insert Table, or a
         // recorded Tables.Add Range:=Selection.Range), the insertion point goes into the
         // first cell, as typing next fills the table.
         const auto sel = selectionOf(t.word());
         bool selectionTaken = sel.document.lock() == t.doc() && sel.story == r->story() &&
                               sel.start >= r->start() && sel.end <= std::max(r->end(), r->start());
         TableId id =
             t.model().addTable(r->story(), r->start(), r->end(), a[1].toLong(), a[2].toLong());
         t.changed();
         if (selectionTaken) {
           CellSpan first = t.model().cellSpan({id, 0, 0});
           selectText(t.word(), t.doc(), r->story(), first.start, first.start);
         }
         return Table::make(t.doc(), id);
       },
       {"Range", "NumRows", "NumColumns", "DefaultTableBehavior", "AutoFitBehavior"},
       3},
  };
  return t;
}

Variant Table::make(const std::shared_ptr<OpenDocument>& doc, TableId id) {
  return Variant(ole::make<Table>(doc, id)->ref());
}

const ole::MemberTable<Table>& Table::members() {
  static const ole::MemberTable<Table> t{
      {"Range", 0, MemberKind::Get,
       [](Table& t, Args&) {
         const auto& span = t.model().tableSpan(t.id_);
         return Range::make(t.doc(), t.get().story, span.start, span.end);
       }},
      {"Columns", 1, MemberKind::Get,
       [](Table& t, Args&) {
         t.get();
         return Variant(ole::make<Columns>(t.doc(), t.id_)->ref());
       }},
      {"Rows", 2, MemberKind::Get,
       [](Table& t, Args&) {
         t.get();
         return Variant(ole::make<Rows>(t.doc(), t.id_)->ref());
       }},
      {"Cell",
       3,
       MemberKind::Method,
       [](Table& t, Args& a) {
         const model::Table& tb = t.get();
         int r = a[0].toLong() - 1, c = a[1].toLong() - 1;
         if (r < 0 || r >= static_cast<int>(tb.rows.size()) || c < 0 ||
             c >= static_cast<int>(tb.rows[static_cast<size_t>(r)].cells.size()) ||
             tb.rows[static_cast<size_t>(r)].cells[static_cast<size_t>(c)].vmerge ==
                 VMerge::Continue)
           raiseWordError(WordError::MemberNotFound);
         return Cell::make(t.doc(), {t.id_, r, c});
       },
       {"Row", "Column"},
       2},
      {"Style", 4, MemberKind::Get,
       [](Table& t, Args&) {
         std::u16string name = t.get().style;
         if (name.empty()) name = defaultTableStyle().localName;
         return Variant(ole::make<TableStyle>(t.doc(), name)->ref());
       }},
      {"Style", 4, MemberKind::Put,
       [](Table& t, Args& a) {
         const TableStyleInfo* s = &styleArgument(a.value());
         t.model().table(t.id_).style = s->localName;
         t.changed();
         return Variant();
       }},
      {"Delete", 5, MemberKind::Method,
       [](Table& t, Args&) {
         t.model().deleteTable(t.id_);
         t.changed();
         return Variant();
       }},
      {"Uniform", 6, MemberKind::Get,
       [](Table& t, Args&) {
         const Document& d = t.model();
         return Variant::boolean(d.columnsUniform(t.id_) && !d.hasVerticalMerges(t.id_));
       }},
      {"NestingLevel", 7, MemberKind::Get,
       [](Table& t, Args&) {
         t.get();
         return Variant(int32_t{1});
       }},
      {"Borders", 8, MemberKind::Get,
       [](Table& t, Args&) {
         t.get();
         CellSet set;
         set.kind = CellSet::Kind::Table;
         set.table = t.id_;
         return Variant(ole::make<Borders>(t.doc(), set)->ref());
       }},
      {"Shading", 9, MemberKind::Get,
       [](Table& t, Args&) {
         t.get();
         CellSet set;
         set.kind = CellSet::Kind::Table;
         set.table = t.id_;
         return Variant(ole::make<Shading>(t.doc(), set)->ref());
       }},
      {"Select", 10, MemberKind::Method,
       [](Table& t, Args&) {
         const auto& span = t.model().tableSpan(t.id_);
         selectText(t.word(), t.doc(), t.get().story, span.start, span.end);
         return Variant();
       }},
      {"Sort",
       11,
       MemberKind::Method,
       [](Table& t, Args& a) {
         Document& d = t.model();
         sortTable(d, t.id_, 0, static_cast<int>(t.get().rows.size()) - 1, a, 10);
         t.changed();
         return Variant();
       },
       {"ExcludeHeader", "FieldNumber", "SortFieldType", "SortOrder", "FieldNumber2",
        "SortFieldType2", "SortOrder2", "FieldNumber3", "SortFieldType3", "SortOrder3",
        "CaseSensitive", "BidiSort", "IgnoreThe", "IgnoreKashida", "IgnoreDiacritics", "IgnoreHe",
        "LanguageID"}},
      {"SortAscending", 12, MemberKind::Method,
       [](Table& t, Args&) {
         // Word's simple sort: by the first column, the first row kept as a header.
         Document& d = t.model();
         sortTableRows(d, t.id_, 1, static_cast<int>(t.get().rows.size()) - 1, {{0, 0, 0}}, false);
         t.changed();
         return Variant();
       }},
      {"SortDescending", 13, MemberKind::Method,
       [](Table& t, Args&) {
         Document& d = t.model();
         sortTableRows(d, t.id_, 1, static_cast<int>(t.get().rows.size()) - 1, {{0, 0, 1}}, false);
         t.changed();
         return Variant();
       }},
      {"AutoFitBehavior",
       14,
       MemberKind::Method,
       [](Table& t, Args& a) {
         // WdAutoFitBehavior: wdAutoFitFixed 0, Content 1, Window 2. There is no text layout
         // here to fit to: the columns keep their widths.
         int32_t b = a[0].toLong();
         if (b < 0 || b > 2) raiseWordError(WordError::OutOfRange);
         t.get();
         return Variant();
       },
       {"Behavior"},
       1},
      {"ApplyStyleHeadingRows", 15, MemberKind::Get,
       &getPart<&model::Table::StyleParts::headingRows>},
      {"ApplyStyleHeadingRows", 15, MemberKind::Put,
       &putPart<&model::Table::StyleParts::headingRows>},
      {"ApplyStyleLastRow", 16, MemberKind::Get, &getPart<&model::Table::StyleParts::lastRow>},
      {"ApplyStyleLastRow", 16, MemberKind::Put, &putPart<&model::Table::StyleParts::lastRow>},
      {"ApplyStyleFirstColumn", 17, MemberKind::Get,
       &getPart<&model::Table::StyleParts::firstColumn>},
      {"ApplyStyleFirstColumn", 17, MemberKind::Put,
       &putPart<&model::Table::StyleParts::firstColumn>},
      {"ApplyStyleLastColumn", 18, MemberKind::Get,
       &getPart<&model::Table::StyleParts::lastColumn>},
      {"ApplyStyleLastColumn", 18, MemberKind::Put,
       &putPart<&model::Table::StyleParts::lastColumn>},
      {"AutoFormat",
       19,
       MemberKind::Method,
       [](content::Table& t, Args& a) {
         // The format is a table style of Word 2003, applied whole: its borders, shading, fonts
         // and colours come together, so leaving one of them out is refused.
         const TableStyleInfo* style = findTableStyleByName(
             autoFormatStyle(a.has(0) ? a[0].toLong() : wd::wdTableFormatNone));
         for (size_t i = 1; i <= 4; ++i)
           if (a.has(i) && !a[i].toBool()) raiseWordError(WordError::CommandFailed);
         model::Table& tb = t.model().table(t.id());
         tb.style = style->localName;
         auto flag = [&](size_t i, bool byDefault) { return a.has(i) ? a[i].toBool() : byDefault; };
         tb.styleParts = {flag(5, true), flag(6, false), flag(7, true), flag(8, false)};
         // AutoFit: there is no text layout to fit the columns to; they keep their widths.
         t.changed();
         return Variant();
       },
       {"Format", "ApplyBorders", "ApplyShading", "ApplyFont", "ApplyColor", "ApplyHeadingRows",
        "ApplyLastRow", "ApplyFirstColumn", "ApplyLastColumn", "AutoFit"}},
  };
  return t;
}

const TableStyleInfo& styleArgument(const Variant& v) {
  if (v.isObject()) {
    if (auto* style = dynamic_cast<TableStyle*>(v.toObject().get())) {
      const TableStyleInfo* s = findTableStyle(style->name());
      if (s) return *s;
    }
    raiseWordError(ole::vb::TypeMismatch);
  }
  const TableStyleInfo* s = findTableStyle(v.toString());
  if (!s) raiseWordError(WordError::NoItemWithName);
  return *s;
}

const ole::MemberTable<Styles>& Styles::members() {
  static const ole::MemberTable<Styles> t{
      {"Item",
       0,
       MemberKind::Method,
       [](Styles& s, Args& a) {
         s.doc()->requireOpen();
         const Variant& index = a[0];
         const TableStyleInfo* style = nullptr;
         if (index.isString()) {
           style = findTableStyle(index.rawString());
         } else {
           int32_t i = index.toLong();
           if (i >= 1 && static_cast<size_t>(i) <= styleCount())
             style = &styleAt(static_cast<size_t>(i) - 1);
         }
         if (!style) raiseWordError(WordError::MemberNotFound);
         return Variant(ole::make<TableStyle>(s.doc(), style->localName)->ref());
       },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](Styles& s, Args&) {
         s.doc()->requireOpen();
         return Variant(static_cast<int32_t>(styleCount()));
       }},
  };
  return t;
}

const ole::MemberTable<TableStyle>& TableStyle::members() {
  static const ole::MemberTable<TableStyle> t{
      {"NameLocal", 0, MemberKind::Get, [](TableStyle& s, Args&) { return Variant(s.name_); }},
      {"Type", 1, MemberKind::Get,
       [](TableStyle& s, Args&) {
         const TableStyleInfo* i = findTableStyle(s.name_);
         return Variant(int32_t{i && !i->table ? 1 : 3});  // wdStyleTypeParagraph 1, Table 3
       }},
  };
  return t;
}

}  // namespace eword::content
