#include "platform/word/objects/table_parts.h"

#include <algorithm>

#include "platform/word/constants/word_constants.h"
#include "platform/word/objects/cells.h"
#include "platform/word/objects/range.h"
#include "platform/word/word_access.h"

namespace eword::content {

using namespace eword::model;
using ole::Args;
using ole::MemberKind;
using ole::Variant;

namespace {
int rowCount(const Document& d, TableId id) {
  return static_cast<int>(d.table(id).rows.size());
}

Variant rowObject(const std::shared_ptr<OpenDocument>& doc, TableId id, int32_t i) {
  const Document& d = doc->model();
  if (i < 1 || i > rowCount(d, id)) raiseWordError(WordError::MemberNotFound);
  requireIndividualRows(d, id);
  return Variant(ole::make<Row>(doc, id, i - 1)->ref());
}

Variant columnObject(const std::shared_ptr<OpenDocument>& doc, TableId id, int32_t i) {
  const Document& d = doc->model();
  if (i < 1 || i > d.gridColumnCount(id)) raiseWordError(WordError::MemberNotFound);
  requireIndividualColumns(d, id);
  return Variant(ole::make<Column>(doc, id, i - 1)->ref());
}

void setHeight(model::Row& r, float h) {
  if (!(h >= 0 && h <= 1584)) raiseWordError(WordError::OutOfRange);
  r.height = Twips::fromPoints(h);
  if (r.heightRule == 0) r.heightRule = 1;  // wdRowHeightAuto becomes wdRowHeightAtLeast
}

// Rows.LeftIndent: the rows move from the margin, their cells keeping their widths.
void setLeftIndent(Rows& r, float indent) {
  if (!(indent >= -1584 && indent <= 1584)) raiseWordError(WordError::OutOfRange);
  auto& rows = r.model().table(r.id()).rows;
  for (int i = r.first(); i <= r.last(); ++i)
    rows[static_cast<size_t>(i)].leftIndent = Twips::fromPoints(indent);
  r.changed();
}

template <class T, class F>
Variant overRows(const model::Table& t, int first, int last, F&& get) {
  std::optional<T> v;
  for (int i = first; i <= last; ++i) {
    T x = get(t.rows[static_cast<size_t>(i)]);
    if (v && *v != x) return Variant(static_cast<T>(wd::wdUndefined));
    v = x;
  }
  if (!v) raiseWordError(WordError::MemberNotFound);
  return Variant(*v);
}

// The cells of rows first..last of a table, as a set the Borders and Shading objects resolve.
CellSet rowCells(Document& d, TableId id, int first, int last) {
  CellSet set;
  if (first == last) {
    set.kind = CellSet::Kind::Row;
    set.table = id;
    set.index = first;
    return set;
  }
  const auto& span = d.tableSpan(id);
  set.kind = CellSet::Kind::Range;
  set.table = id;
  set.range = d.track(d.table(id).story, span.rows[static_cast<size_t>(first)].start,
                      span.rows[static_cast<size_t>(last)].rowMark + 1);
  return set;
}

CellSet columnCells(TableId id, int column) {
  CellSet set;
  set.kind = CellSet::Kind::Column;
  set.table = id;
  set.index = column;
  return set;
}

void setColumnWidth(Document& d, TableId id, int column, float w) {
  checkCellWidth(w);
  for (auto& r : d.table(id).rows)
    if (column < static_cast<int>(r.cells.size()))
      r.cells[static_cast<size_t>(column)].width = Twips::fromPoints(w);
  d.tableGeometryChanged();
}

Variant columnWidth(const Document& d, TableId id, int column) {
  const model::Table& t = d.table(id);
  std::optional<float> w;
  for (const auto& r : t.rows) {
    if (column >= static_cast<int>(r.cells.size())) continue;
    float x = r.cells[static_cast<size_t>(column)].width;
    if (w && *w != x) return Variant(static_cast<float>(wd::wdUndefined));
    w = x;
  }
  if (!w) raiseWordError(WordError::ObjectDeleted);
  return Variant(*w);
}

}  // namespace

int Rows::last() const {
  return lastOf(rowCount(model(), id()));
}
int Rows::size() const {
  return sizeOf(rowCount(model(), id()));
}
int Columns::last() const {
  return lastOf(model().gridColumnCount(id()));
}
int Columns::size() const {
  return sizeOf(model().gridColumnCount(id()));
}

const ole::MemberTable<Rows>& Rows::members() {
  static const ole::MemberTable<Rows> t{
      {"Item",
       0,
       MemberKind::Method,
       [](Rows& r, Args& a) {
         int32_t i = a[0].toLong();
         if (i < 1 || i > r.size()) raiseWordError(WordError::MemberNotFound);
         return rowObject(r.doc(), r.id(), r.first() + i);
       },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](Rows& r, Args&) { return Variant(static_cast<int32_t>(r.size())); }},
      {"Add",
       2,
       MemberKind::Method,
       [](Rows& r, Args& a) {
         Document& d = r.model();
         int before = -1;
         if (a.has(0)) {
           auto* row = dynamic_cast<Row*>(a[0].toObject().get());
           if (!row || row->id() != r.id()) raiseWordError(ole::vb::TypeMismatch);
           before = row->index();
         }
         d.addRow(r.id(), before);
         r.changed();
         int index = before < 0 ? rowCount(d, r.id()) - 1 : before;
         return Variant(ole::make<Row>(r.doc(), r.id(), index)->ref());
       },
       {"BeforeRow"}},
      {"Alignment", 3, MemberKind::Get,
       [](Rows& r, Args&) {
         return overRows<int32_t>(r.model().table(r.id()), r.first(), r.last(),
                                  [](const model::Row& x) { return x.alignment; });
       }},
      {"Alignment", 3, MemberKind::Put,
       [](Rows& r, Args& a) {
         int32_t v = a.value().toLong();
         if (v < 0 || v > 2) raiseWordError(WordError::OutOfRange);
         auto& rows = r.model().table(r.id()).rows;
         for (int i = r.first(); i <= r.last(); ++i) rows[static_cast<size_t>(i)].alignment = v;
         r.changed();
         return Variant();
       }},
      {"Height", 4, MemberKind::Get,
       [](Rows& r, Args&) {
         return overRows<float>(r.model().table(r.id()), r.first(), r.last(),
                                [](const model::Row& x) { return x.height; });
       }},
      {"Height", 4, MemberKind::Put,
       [](Rows& r, Args& a) {
         float h = a.value().toSingle();
         auto& rows = r.model().table(r.id()).rows;
         for (int i = r.first(); i <= r.last(); ++i) setHeight(rows[static_cast<size_t>(i)], h);
         r.changed();
         return Variant();
       }},
      {"HeightRule", 5, MemberKind::Get,
       [](Rows& r, Args&) {
         return overRows<int32_t>(r.model().table(r.id()), r.first(), r.last(),
                                  [](const model::Row& x) { return x.heightRule; });
       }},
      {"HeightRule", 5, MemberKind::Put,
       [](Rows& r, Args& a) {
         int32_t v = a.value().toLong();
         if (v < 0 || v > 2) raiseWordError(WordError::OutOfRange);
         auto& rows = r.model().table(r.id()).rows;
         for (int i = r.first(); i <= r.last(); ++i) rows[static_cast<size_t>(i)].heightRule = v;
         r.changed();
         return Variant();
       }},
      {"First", 6, MemberKind::Get,
       [](Rows& r, Args&) { return rowObject(r.doc(), r.id(), r.first() + 1); }},
      {"Last", 7, MemberKind::Get,
       [](Rows& r, Args&) { return rowObject(r.doc(), r.id(), r.last() + 1); }},
      {"Borders", 8, MemberKind::Get,
       [](Rows& r, Args&) {
         return Variant(
             ole::make<Borders>(r.doc(), rowCells(r.model(), r.id(), r.first(), r.last()))->ref());
       }},
      {"Shading", 9, MemberKind::Get,
       [](Rows& r, Args&) {
         return Variant(
             ole::make<Shading>(r.doc(), rowCells(r.model(), r.id(), r.first(), r.last()))->ref());
       }},
      {"Delete", 10, MemberKind::Method,
       [](Rows& r, Args&) {
         Document& d = r.model();
         int first = r.first(), last = r.last();
         if (first == 0 && last == rowCount(d, r.id()) - 1) {
           d.deleteTable(r.id());  // every row: the table goes
         } else {
           for (int i = last; i >= first; --i) d.deleteRow(r.id(), i);
         }
         r.changed();
         return Variant();
       }},
      {"Select", 11, MemberKind::Method,
       [](Rows& r, Args&) {
         const auto& span = r.model().tableSpan(r.id());
         selectText(r.word(), r.doc(), r.model().table(r.id()).story,
                    span.rows[static_cast<size_t>(r.first())].start,
                    span.rows[static_cast<size_t>(r.last())].rowMark + 1);
         return Variant();
       }},
      {"SetHeight",
       12,
       MemberKind::Method,
       [](Rows& r, Args& a) {
         float h = a[0].toSingle();
         int32_t rule = a[1].toLong();
         if (rule < 0 || rule > 2) raiseWordError(WordError::OutOfRange);
         auto& rows = r.model().table(r.id()).rows;
         for (int i = r.first(); i <= r.last(); ++i) {
           setHeight(rows[static_cast<size_t>(i)], h);
           rows[static_cast<size_t>(i)].heightRule = rule;
         }
         r.changed();
         return Variant();
       },
       {"RowHeight", "HeightRule"},
       2},
      {"LeftIndent", 13, MemberKind::Get,
       [](Rows& r, Args&) {
         return overRows<float>(r.model().table(r.id()), r.first(), r.last(),
                                [](const model::Row& x) { return x.leftIndent; });
       }},
      {"LeftIndent", 13, MemberKind::Put,
       [](Rows& r, Args& a) {
         setLeftIndent(r, a.value().toSingle());
         return Variant();
       }},
      {"SetLeftIndent",
       14,
       MemberKind::Method,
       [](Rows& r, Args& a) {
         float indent = a[0].toSingle();
         checkRulerStyle(a, 1);
         setLeftIndent(r, indent);
         return Variant();
       },
       {"LeftIndent", "RulerStyle"},
       2},
  };
  return t;
}

model::Row& Row::get() const {
  model::Table& t = model().table(id_);
  if (row_ >= static_cast<int>(t.rows.size())) raiseWordError(WordError::ObjectDeleted);
  return t.rows[static_cast<size_t>(row_)];
}

const ole::MemberTable<Row>& Row::members() {
  static const ole::MemberTable<Row> t{
      {"Range", 0, MemberKind::Get,
       [](Row& r, Args&) {
         r.get();
         const auto& rs = r.model().tableSpan(r.id()).rows[static_cast<size_t>(r.row_)];
         return Range::make(r.doc(), r.model().table(r.id()).story, rs.start, rs.rowMark + 1);
       }},
      {"Height", 1, MemberKind::Get, [](Row& r, Args&) { return Variant(r.get().height); }},
      {"Height", 1, MemberKind::Put,
       [](Row& r, Args& a) {
         setHeight(r.get(), a.value().toSingle());
         r.changed();
         return Variant();
       }},
      {"HeightRule", 2, MemberKind::Get, [](Row& r, Args&) { return Variant(r.get().heightRule); }},
      {"HeightRule", 2, MemberKind::Put,
       [](Row& r, Args& a) {
         int32_t v = a.value().toLong();
         if (v < 0 || v > 2) raiseWordError(WordError::OutOfRange);
         r.get().heightRule = v;
         r.changed();
         return Variant();
       }},
      {"Cells", 3, MemberKind::Get,
       [](Row& r, Args&) {
         r.get();
         CellSet set;
         set.kind = CellSet::Kind::Row;
         set.table = r.id();
         set.index = r.row_;
         return Cells::make(r.doc(), set);
       }},
      {"Delete", 4, MemberKind::Method,
       [](Row& r, Args&) {
         r.get();
         r.model().deleteRow(r.id(), r.row_);
         r.changed();
         return Variant();
       }},
      {"Index", 5, MemberKind::Get, [](Row& r, Args&) { return r.get(), Variant(r.row_ + 1); }},
      {"Alignment", 6, MemberKind::Get, [](Row& r, Args&) { return Variant(r.get().alignment); }},
      {"Alignment", 6, MemberKind::Put,
       [](Row& r, Args& a) {
         int32_t v = a.value().toLong();
         if (v < 0 || v > 2) raiseWordError(WordError::OutOfRange);
         r.get().alignment = v;
         r.changed();
         return Variant();
       }},
      {"Select", 7, MemberKind::Method,
       [](Row& r, Args&) {
         r.get();
         const auto& rs = r.model().tableSpan(r.id()).rows[static_cast<size_t>(r.row_)];
         selectText(r.word(), r.doc(), r.model().table(r.id()).story, rs.start, rs.rowMark + 1);
         return Variant();
       }},
      {"Borders", 8, MemberKind::Get,
       [](Row& r, Args&) {
         r.get();
         return Variant(
             ole::make<Borders>(r.doc(), rowCells(r.model(), r.id(), r.row_, r.row_))->ref());
       }},
      {"Shading", 9, MemberKind::Get,
       [](Row& r, Args&) {
         r.get();
         return Variant(
             ole::make<Shading>(r.doc(), rowCells(r.model(), r.id(), r.row_, r.row_))->ref());
       }},
      {"SetHeight",
       10,
       MemberKind::Method,
       [](Row& r, Args& a) {
         float h = a[0].toSingle();
         int32_t rule = a[1].toLong();
         if (rule < 0 || rule > 2) raiseWordError(WordError::OutOfRange);
         setHeight(r.get(), h);
         r.get().heightRule = rule;
         r.changed();
         return Variant();
       },
       {"RowHeight", "HeightRule"},
       2},
      {"IsFirst", 11, MemberKind::Get,
       [](Row& r, Args&) { return r.get(), Variant::boolean(r.row_ == 0); }},
      {"IsLast", 12, MemberKind::Get,
       [](Row& r, Args&) {
         return r.get(), Variant::boolean(r.row_ == rowCount(r.model(), r.id()) - 1);
       }},
  };
  return t;
}

namespace {
// The width of the columns of a window: wdUndefined when they differ.
Variant widthOf(Columns& c) {
  const Document& d = c.model();
  std::optional<float> w;
  for (int i = c.first(); i <= c.last(); ++i) {
    float x = columnWidth(d, c.id(), i).toSingle();
    if (w && *w != x) return Variant(static_cast<float>(wd::wdUndefined));
    w = x;
  }
  if (!w) raiseWordError(WordError::MemberNotFound);
  return Variant(*w);
}
}  // namespace

const ole::MemberTable<Columns>& Columns::members() {
  static const ole::MemberTable<Columns> t{
      {"Item",
       0,
       MemberKind::Method,
       [](Columns& c, Args& a) {
         int32_t i = a[0].toLong();
         if (i < 1 || i > c.size()) raiseWordError(WordError::MemberNotFound);
         return columnObject(c.doc(), c.id(), c.first() + i);
       },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](Columns& c, Args&) { return Variant(static_cast<int32_t>(c.size())); }},
      {"Add",
       2,
       MemberKind::Method,
       [](Columns& c, Args& a) {
         Document& d = c.model();
         int before = -1;
         if (a.has(0)) {
           auto* col = dynamic_cast<Column*>(a[0].toObject().get());
           if (!col || col->id() != c.id()) raiseWordError(ole::vb::TypeMismatch);
           before = col->index();
         }
         d.addColumn(c.id(), before);
         c.changed();
         int index = before < 0 ? d.gridColumnCount(c.id()) - 1 : before;
         return Variant(ole::make<Column>(c.doc(), c.id(), index)->ref());
       },
       {"BeforeColumn"}},
      {"First", 3, MemberKind::Get,
       [](Columns& c, Args&) { return columnObject(c.doc(), c.id(), c.first() + 1); }},
      {"Last", 4, MemberKind::Get,
       [](Columns& c, Args&) { return columnObject(c.doc(), c.id(), c.last() + 1); }},
      {"Width", 5, MemberKind::Get, [](Columns& c, Args&) { return widthOf(c); }},
      {"Width", 5, MemberKind::Put,
       [](Columns& c, Args& a) {
         float w = a.value().toSingle();
         Document& d = c.model();
         for (int i = c.first(); i <= c.last(); ++i) setColumnWidth(d, c.id(), i, w);
         c.changed();
         return Variant();
       }},
      {"Delete", 6, MemberKind::Method,
       [](Columns& c, Args&) {
         Document& d = c.model();
         int first = c.first(), last = c.last();
         if (first == 0 && last == d.gridColumnCount(c.id()) - 1) {
           d.deleteTable(c.id());  // every column: the table goes
         } else {
           for (int i = last; i >= first; --i) d.deleteColumn(c.id(), i);
         }
         c.changed();
         return Variant();
       }},
      {"PreferredWidth", 7, MemberKind::Get, [](Columns& c, Args&) { return widthOf(c); }},
      {"PreferredWidth", 7, MemberKind::Put,
       [](Columns& c, Args& a) {
         float w = a.value().toSingle();
         Document& d = c.model();
         for (int i = c.first(); i <= c.last(); ++i) setColumnWidth(d, c.id(), i, w);
         c.changed();
         return Variant();
       }},
      {"PreferredWidthType", 8, MemberKind::Get,
       [](Columns& c, Args&) { return c.model(), Variant(int32_t{3}); }},
      {"PreferredWidthType", 8, MemberKind::Put,
       [](Columns& c, Args& a) {
         checkPreferredWidthType(a.value().toLong());
         c.model();
         return Variant();
       }},
      {"SetWidth",
       9,
       MemberKind::Method,
       [](Columns& c, Args& a) {
         float w = a[0].toSingle();
         checkRulerStyle(a, 1);
         Document& d = c.model();
         for (int i = c.first(); i <= c.last(); ++i) setColumnWidth(d, c.id(), i, w);
         c.changed();
         return Variant();
       },
       {"ColumnWidth", "RulerStyle"},
       1},
  };
  return t;
}

const ole::MemberTable<Column>& Column::members() {
  static const ole::MemberTable<Column> t{
      {"Cells", 0, MemberKind::Get,
       [](Column& c, Args&) {
         c.model().table(c.id());
         return Cells::make(c.doc(), columnCells(c.id(), c.column_));
       }},
      {"Width", 1, MemberKind::Get,
       [](Column& c, Args&) { return columnWidth(c.model(), c.id(), c.column_); }},
      {"Width", 1, MemberKind::Put,
       [](Column& c, Args& a) {
         setColumnWidth(c.model(), c.id(), c.column_, a.value().toSingle());
         c.changed();
         return Variant();
       }},
      {"Delete", 2, MemberKind::Method,
       [](Column& c, Args&) {
         c.model().deleteColumn(c.id(), c.column_);
         c.changed();
         return Variant();
       }},
      {"Index", 3, MemberKind::Get, [](Column& c, Args&) { return Variant(c.column_ + 1); }},
      {"Select", 4, MemberKind::Method,
       [](Column& c, Args&) {
         selectColumns(c.word(), c.doc(), c.id(), c.column_, 1);
         return Variant();
       }},
      {"Borders", 5, MemberKind::Get,
       [](Column& c, Args&) {
         c.model().table(c.id());
         return Variant(ole::make<Borders>(c.doc(), columnCells(c.id(), c.column_))->ref());
       }},
      {"Shading", 6, MemberKind::Get,
       [](Column& c, Args&) {
         c.model().table(c.id());
         return Variant(ole::make<Shading>(c.doc(), columnCells(c.id(), c.column_))->ref());
       }},
      {"SetWidth",
       7,
       MemberKind::Method,
       [](Column& c, Args& a) {
         checkRulerStyle(a, 1);
         setColumnWidth(c.model(), c.id(), c.column_, a[0].toSingle());
         c.changed();
         return Variant();
       },
       {"ColumnWidth", "RulerStyle"},
       1},
      {"PreferredWidth", 8, MemberKind::Get,
       [](Column& c, Args&) { return columnWidth(c.model(), c.id(), c.column_); }},
      {"PreferredWidth", 8, MemberKind::Put,
       [](Column& c, Args& a) {
         setColumnWidth(c.model(), c.id(), c.column_, a.value().toSingle());
         c.changed();
         return Variant();
       }},
      {"PreferredWidthType", 9, MemberKind::Get,
       [](Column& c, Args&) { return c.model(), Variant(int32_t{3}); }},
      {"PreferredWidthType", 9, MemberKind::Put,
       [](Column& c, Args& a) {
         checkPreferredWidthType(a.value().toLong());
         c.model();
         return Variant();
       }},
      {"IsFirst", 10, MemberKind::Get,
       [](Column& c, Args&) { return c.model(), Variant::boolean(c.column_ == 0); }},
      {"IsLast", 11, MemberKind::Get,
       [](Column& c, Args&) {
         return Variant::boolean(c.column_ == c.model().gridColumnCount(c.id()) - 1);
       }},
  };
  return t;
}

void selectColumns(WordInstance& word, const std::shared_ptr<OpenDocument>& doc, TableId id,
                   int first, int count) {
  const Document& d = doc->model();
  const auto& rows = d.geometry(id).columnRows;
  int last = first + count - 1;
  if (count < 1 || last >= static_cast<int>(rows.size()) ||
      rows[static_cast<size_t>(first)].empty() || rows[static_cast<size_t>(last)].empty())
    raiseWordError(WordError::ObjectDeleted);
  CellSpan top = d.cellSpan({id, rows[static_cast<size_t>(first)].front(), first});
  CellSpan bottom = d.cellSpan({id, rows[static_cast<size_t>(last)].back(), last});
  SelectionExtras x;
  x.blockTable = id;
  x.blockColumn = first;
  x.blockColumns = count;
  selectWithExtras(word, doc, d.table(id).story, top.start, bottom.mark + 1, x);
}

}  // namespace eword::content
