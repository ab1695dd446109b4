#include "platform/word/objects/table_parts.h"

#include <algorithm>

#include "platform/word/objects/cells.h"
#include "platform/word/objects/range.h"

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
  if (i < 1 || i > rowCount(d, id)) raiseWordError(5941);
  requireIndividualRows(d, id);
  return Variant(ole::make<Row>(doc, id, i - 1)->ref());
}

Variant columnObject(const std::shared_ptr<OpenDocument>& doc, TableId id, int32_t i) {
  const Document& d = doc->model();
  if (i < 1 || i > d.gridColumnCount(id)) raiseWordError(5941);
  requireIndividualColumns(d, id);
  return Variant(ole::make<Column>(doc, id, i - 1)->ref());
}

void setHeight(model::Row& r, float h) {
  if (h < 0 || h > 1584) raiseWordError(5843);
  r.height = h;
  if (r.heightRule == 0) r.heightRule = 1;  // wdRowHeightAuto becomes wdRowHeightAtLeast
}

template <class T, class F>
Variant overRows(const model::Table& t, F&& get) {
  std::optional<T> v;
  for (const auto& r : t.rows) {
    T x = get(r);
    if (v && *v != x) return Variant(static_cast<T>(kUndefined));
    v = x;
  }
  return Variant(*v);
}
}  // namespace

const ole::MemberTable<Rows>& Rows::members() {
  static const ole::MemberTable<Rows> t{
      {"Item",
       0,
       MemberKind::Method,
       [](Rows& r, Args& a) { return rowObject(r.doc(), r.id_, a[0].toLong()); },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](Rows& r, Args&) { return Variant(static_cast<int32_t>(rowCount(r.model(), r.id_))); }},
      {"Add",
       2,
       MemberKind::Method,
       [](Rows& r, Args& a) {
         Document& d = r.model();
         int before = -1;
         if (a.has(0)) {
           auto* row = dynamic_cast<Row*>(a[0].toObject().get());
           if (!row || row->id() != r.id_) raiseWordError(ole::vb::TypeMismatch);
           before = row->index();
         }
         d.addRow(r.id_, before);
         r.changed();
         int index = before < 0 ? rowCount(d, r.id_) - 1 : before;
         return Variant(ole::make<Row>(r.doc(), r.id_, index)->ref());
       },
       {"BeforeRow"}},
      {"Alignment", 3, MemberKind::Get,
       [](Rows& r, Args&) {
         return overRows<int32_t>(r.model().table(r.id_),
                                  [](const model::Row& x) { return x.alignment; });
       }},
      {"Alignment", 3, MemberKind::Put,
       [](Rows& r, Args& a) {
         int32_t v = a.value().toLong();
         if (v < 0 || v > 2) raiseWordError(5843);
         for (auto& row : r.model().table(r.id_).rows) row.alignment = v;
         r.changed();
         return Variant();
       }},
      {"Height", 4, MemberKind::Get,
       [](Rows& r, Args&) {
         return overRows<float>(r.model().table(r.id_),
                                [](const model::Row& x) { return x.height; });
       }},
      {"Height", 4, MemberKind::Put,
       [](Rows& r, Args& a) {
         float h = a.value().toSingle();
         for (auto& row : r.model().table(r.id_).rows) setHeight(row, h);
         r.changed();
         return Variant();
       }},
      {"HeightRule", 5, MemberKind::Get,
       [](Rows& r, Args&) {
         return overRows<int32_t>(r.model().table(r.id_),
                                  [](const model::Row& x) { return x.heightRule; });
       }},
      {"HeightRule", 5, MemberKind::Put,
       [](Rows& r, Args& a) {
         int32_t v = a.value().toLong();
         if (v < 0 || v > 2) raiseWordError(5843);
         for (auto& row : r.model().table(r.id_).rows) row.heightRule = v;
         r.changed();
         return Variant();
       }},
      {"First", 6, MemberKind::Get, [](Rows& r, Args&) { return rowObject(r.doc(), r.id_, 1); }},
      {"Last", 7, MemberKind::Get,
       [](Rows& r, Args&) { return rowObject(r.doc(), r.id_, rowCount(r.model(), r.id_)); }},
  };
  return t;
}

model::Row& Row::get() const {
  model::Table& t = model().table(id_);
  if (row_ >= static_cast<int>(t.rows.size())) raiseWordError(5825);
  return t.rows[static_cast<size_t>(row_)];
}

const ole::MemberTable<Row>& Row::members() {
  static const ole::MemberTable<Row> t{
      {"Range", 0, MemberKind::Get,
       [](Row& r, Args&) {
         r.get();
         const auto& rs = r.model().tableSpan(r.id_).rows[static_cast<size_t>(r.row_)];
         return Range::make(r.doc(), r.model().table(r.id_).story, rs.start, rs.rowMark + 1);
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
         if (v < 0 || v > 2) raiseWordError(5843);
         r.get().heightRule = v;
         r.changed();
         return Variant();
       }},
      {"Cells", 3, MemberKind::Get,
       [](Row& r, Args&) {
         r.get();
         CellSet set;
         set.kind = CellSet::Kind::Row;
         set.table = r.id_;
         set.index = r.row_;
         return Cells::make(r.doc(), set);
       }},
      {"Delete", 4, MemberKind::Method,
       [](Row& r, Args&) {
         r.get();
         r.model().deleteRow(r.id_, r.row_);
         r.changed();
         return Variant();
       }},
      {"Index", 5, MemberKind::Get, [](Row& r, Args&) { return r.get(), Variant(r.row_ + 1); }},
      {"Alignment", 6, MemberKind::Get, [](Row& r, Args&) { return Variant(r.get().alignment); }},
      {"Alignment", 6, MemberKind::Put,
       [](Row& r, Args& a) {
         int32_t v = a.value().toLong();
         if (v < 0 || v > 2) raiseWordError(5843);
         r.get().alignment = v;
         r.changed();
         return Variant();
       }},
      {"Select", 7, MemberKind::Method,
       [](Row& r, Args&) {
         r.get();
         const auto& rs = r.model().tableSpan(r.id_).rows[static_cast<size_t>(r.row_)];
         r.word().select(r.doc(), r.model().table(r.id_).story, rs.start, rs.rowMark + 1);
         return Variant();
       }},
  };
  return t;
}

const ole::MemberTable<Columns>& Columns::members() {
  static const ole::MemberTable<Columns> t{
      {"Item",
       0,
       MemberKind::Method,
       [](Columns& c, Args& a) { return columnObject(c.doc(), c.id_, a[0].toLong()); },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](Columns& c, Args&) {
         return Variant(static_cast<int32_t>(c.model().gridColumnCount(c.id_)));
       }},
      {"Add",
       2,
       MemberKind::Method,
       [](Columns& c, Args& a) {
         Document& d = c.model();
         int before = -1;
         if (a.has(0)) {
           auto* col = dynamic_cast<Column*>(a[0].toObject().get());
           if (!col || col->id() != c.id_) raiseWordError(ole::vb::TypeMismatch);
           before = col->index();
         }
         d.addColumn(c.id_, before);
         c.changed();
         int index = before < 0 ? d.gridColumnCount(c.id_) - 1 : before;
         return Variant(ole::make<Column>(c.doc(), c.id_, index)->ref());
       },
       {"BeforeColumn"}},
      {"First", 3, MemberKind::Get,
       [](Columns& c, Args&) { return columnObject(c.doc(), c.id_, 1); }},
      {"Last", 4, MemberKind::Get,
       [](Columns& c, Args&) {
         return columnObject(c.doc(), c.id_, c.model().gridColumnCount(c.id_));
       }},
  };
  return t;
}

const ole::MemberTable<Column>& Column::members() {
  static const ole::MemberTable<Column> t{
      {"Cells", 0, MemberKind::Get,
       [](Column& c, Args&) {
         c.model().table(c.id_);
         CellSet set;
         set.kind = CellSet::Kind::Column;
         set.table = c.id_;
         set.index = c.column_;
         return Cells::make(c.doc(), set);
       }},
      {"Width", 1, MemberKind::Get,
       [](Column& c, Args&) {
         const model::Table& t = c.model().table(c.id_);
         std::optional<float> w;
         for (const auto& r : t.rows) {
           if (c.column_ >= static_cast<int>(r.cells.size())) continue;
           float x = r.cells[static_cast<size_t>(c.column_)].width;
           if (w && *w != x) return Variant(static_cast<float>(kUndefined));
           w = x;
         }
         if (!w) raiseWordError(5825);
         return Variant(*w);
       }},
      {"Width", 1, MemberKind::Put,
       [](Column& c, Args& a) {
         float w = a.value().toSingle();
         if (w < 1.5f || w > 1584) raiseWordError(5843);
         for (auto& r : c.model().table(c.id_).rows)
           if (c.column_ < static_cast<int>(r.cells.size()))
             r.cells[static_cast<size_t>(c.column_)].width = w;
         c.model().tableGeometryChanged();
         c.changed();
         return Variant();
       }},
      {"Delete", 2, MemberKind::Method,
       [](Column& c, Args&) {
         c.model().deleteColumn(c.id_, c.column_);
         c.changed();
         return Variant();
       }},
      {"Index", 3, MemberKind::Get, [](Column& c, Args&) { return Variant(c.column_ + 1); }},
      {"Select", 4, MemberKind::Method,
       [](Column& c, Args&) {
         // The selection of a column is its first cell here.
         const Document& d = c.model();
         CellSpan s = d.cellSpan({c.id_, 0, c.column_});
         c.word().select(c.doc(), d.table(c.id_).story, s.start, s.mark + 1);
         return Variant();
       }},
  };
  return t;
}

}  // namespace eword::content
