#include "platform/word/objects/cells.h"

#include "platform/word/word_access.h"

#include <algorithm>
#include <map>

#include "platform/word/constants/word_constants.h"
#include "platform/word/model/formula.h"
#include "platform/word/model/table_cells.h"
#include "platform/word/model/table_styles.h"
#include "platform/word/objects/range.h"

namespace eword::content {

using namespace eword::model;
using ole::Args;
using ole::MemberKind;
using ole::Variant;

namespace {
model::Cell& cellOf(Document& d, const CellRef& c) {
  return d.table(c.table).rows[static_cast<size_t>(c.row)].cells[static_cast<size_t>(c.cell)];
}

Variant longOrUndefined(const std::optional<int32_t>& v) {
  return Variant(v ? *v : wd::wdUndefined);
}

void checkVerticalAlignment(int32_t v) {
  if (v != 0 && v != 1 && v != 3) raiseWordError(WordError::OutOfRange);
}

CellSet oneCell(const CellRef& c) {
  CellSet s;
  s.kind = CellSet::Kind::Cell;
  s.table = c.table;
  s.index = c.row;
  s.cell = c.cell;
  return s;
}

bool validWidth(int32_t w) {
  for (int32_t x : {2, 4, 6, 8, 12, 18, 24, 36, 48})
    if (w == x) return true;
  return false;
}

// Cell.Width and its neighbours: the width of each cell (the whole of a cell merged across rows).
template <class Object>
void setWidths(Object& o, const std::vector<CellRef>& cells, float w) {
  checkCellWidth(w);
  Document& d = o.model();
  for (const auto& r : cells) d.setCellWidth(r, model::Twips::fromPoints(w));
  o.changed();
}

// Cell.Formula: the cell's text becomes an "=" field.
void putFormula(Document& d, const CellRef& c, std::u16string formula, const Variant& numFormat) {
  if (formula.empty()) {
    // Word's choice: the cell above holds a number: SUM(ABOVE); else the cell to the left: LEFT.
    auto numeric = [&](int r, int k) {
      const Table& t = d.table(c.table);
      if (r < 0 || k < 0 || k >= static_cast<int>(t.rows[static_cast<size_t>(r)].cells.size()))
        return false;
      CellSpan s = d.cellSpan({c.table, r, k});
      return cellNumber(d.text(t.story, s.start, s.mark, false)).has_value();
    };
    formula =
        !numeric(c.row - 1, c.cell) && numeric(c.row, c.cell - 1) ? u"=SUM(LEFT)" : u"=SUM(ABOVE)";
  }
  if (formula[0] != u'=') formula.insert(formula.begin(), u'=');
  std::u16string code = u" " + formula;
  if (!numFormat.isMissing() && !numFormat.toString().empty())
    code += u" \\# \"" + numFormat.toString() + u"\"";
  code += u" ";
  StoryId s = d.table(c.table).story;
  CellSpan span = d.cellSpan(c);
  d.insertField(s, span.start, span.mark, code);
}
}  // namespace

// ---------------------------------------------------------------- Cells

Variant Cells::make(const std::shared_ptr<OpenDocument>& doc, CellSet set) {
  return Variant(ole::make<Cells>(doc, std::move(set))->ref());
}

const ole::MemberTable<Cells>& Cells::members() {
  static const ole::MemberTable<Cells> t{
      {"Item",
       0,
       MemberKind::Method,
       [](Cells& c, Args& a) {
         int32_t i = a[0].toLong();
         if (i < 1 || i > c.set().count(c.model())) raiseWordError(WordError::MemberNotFound);
         return Cell::make(c.doc(), c.set().item(c.model(), i - 1));
       },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](Cells& c, Args&) { return Variant(c.set().count(c.model())); }},
      {"VerticalAlignment", 2, MemberKind::Get,
       [](Cells& c, Args&) {
         Document& d = c.model();
         return longOrUndefined(uniform<int32_t>(
             c.list(), [&](const CellRef& r) { return cellOf(d, r).verticalAlignment; }));
       }},
      {"VerticalAlignment", 2, MemberKind::Put,
       [](Cells& c, Args& a) {
         int32_t v = a.value().toLong();
         checkVerticalAlignment(v);
         Document& d = c.model();
         for (const auto& r : c.list()) cellOf(d, r).verticalAlignment = v;
         c.changed();
         return Variant();
       }},
      {"Merge", 3, MemberKind::Method,
       [](Cells& c, Args&) {
         auto l = c.list();
         if (l.size() > 1) c.model().mergeCells(l.front(), l.back());
         c.changed();
         return Variant();
       }},
      {"Split",
       4,
       MemberKind::Method,
       [](Cells& c, Args& a) {
         auto l = c.list();
         int rows = a.has(0) ? a[0].toLong() : 1, cols = a.has(1) ? a[1].toLong() : 2;
         Document& d = c.model();
         if (a.has(2) && a[2].toBool() && l.size() > 1) {
           d.mergeCells(l.front(), l.back());
           l.resize(1);
         }
         for (size_t i = l.size(); i-- > 0;) d.splitCell(l[i], rows, cols);
         c.changed();
         return Variant();
       },
       {"NumRows", "NumColumns", "MergeBeforeSplit"}},
      {"Add",
       5,
       MemberKind::Method,
       [](Cells& c, Args& a) {
         Document& d = c.model();
         int row = 0, before = -1;
         if (a.has(0)) {
           auto* cell = dynamic_cast<Cell*>(a[0].toObject().get());
           if (!cell) raiseWordError(ole::vb::TypeMismatch);
           row = cell->where().row;
           before = cell->where().cell;
         } else if (c.set().kind == CellSet::Kind::Row) {
           row = c.set().index;
         } else {
           auto l = c.list();
           if (l.empty()) raiseWordError(WordError::MemberNotFound);
           row = l.back().row;
         }
         d.addCell(c.set().table ? c.set().table : c.list().front().table, row, before);
         c.changed();
         TableId id = c.set().table ? c.set().table : c.list().front().table;
         int index =
             before < 0
                 ? static_cast<int>(d.table(id).rows[static_cast<size_t>(row)].cells.size()) - 1
                 : before;
         return Cell::make(c.doc(), {id, row, index});
       },
       {"BeforeCell"}},
      {"Width", 6, MemberKind::Get,
       [](Cells& c, Args&) {
         Document& d = c.model();
         auto v = uniform<float>(c.list(), [&](const CellRef& r) { return cellOf(d, r).width; });
         return Variant(v ? *v : static_cast<float>(wd::wdUndefined));
       }},
      {"Width", 6, MemberKind::Put,
       [](Cells& c, Args& a) {
         setWidths(c, c.list(), a.value().toSingle());
         return Variant();
       }},
      {"Shading", 7, MemberKind::Get,
       [](Cells& c, Args&) { return Variant(ole::make<Shading>(c.doc(), c.set())->ref()); }},
      {"Borders", 8, MemberKind::Get,
       [](Cells& c, Args&) { return Variant(ole::make<Borders>(c.doc(), c.set())->ref()); }},
      // The height of a cell is its row's (as Cell.Height).
      {"Height", 9, MemberKind::Get,
       [](Cells& c, Args&) {
         Document& d = c.model();
         auto v = uniform<float>(c.list(), [&](const CellRef& r) {
           return d.table(r.table).rows[static_cast<size_t>(r.row)].height;
         });
         return Variant(v ? *v : static_cast<float>(wd::wdUndefined));
       }},
      {"Height", 9, MemberKind::Put,
       [](Cells& c, Args& a) {
         float h = a.value().toSingle();
         if (!(h >= 0 && h <= 1584)) raiseWordError(WordError::OutOfRange);
         Document& d = c.model();
         for (const auto& r : c.list()) {
           auto& row = d.table(r.table).rows[static_cast<size_t>(r.row)];
           row.height = model::Twips::fromPoints(h);
           if (row.heightRule == 0) row.heightRule = 1;
         }
         c.changed();
         return Variant();
       }},
      {"HeightRule", 10, MemberKind::Get,
       [](Cells& c, Args&) {
         Document& d = c.model();
         return longOrUndefined(uniform<int32_t>(c.list(), [&](const CellRef& r) {
           return d.table(r.table).rows[static_cast<size_t>(r.row)].heightRule;
         }));
       }},
      {"HeightRule", 10, MemberKind::Put,
       [](Cells& c, Args& a) {
         int32_t v = a.value().toLong();
         if (v < 0 || v > 2) raiseWordError(WordError::OutOfRange);
         Document& d = c.model();
         for (const auto& r : c.list())
           d.table(r.table).rows[static_cast<size_t>(r.row)].heightRule = v;
         c.changed();
         return Variant();
       }},
      {"Delete",
       11,
       MemberKind::Method,
       [](Cells& c, Args& a) {
         int32_t shift = a.has(0) ? a[0].toLong() : wd::wdDeleteCellsShiftLeft;
         auto l = c.list();
         if (!l.empty()) model::deleteCells(c.model(), l.front().table, l, shift);
         c.changed();
         return Variant();
       },
       {"ShiftCells"}},
      // The preferred width is the width here: there is no automatic layout to prefer it in.
      {"PreferredWidth", 12, MemberKind::Get,
       [](Cells& c, Args& a) { return ole::callMember(c, "Width", MemberKind::Get, a); }},
      {"PreferredWidth", 12, MemberKind::Put,
       [](Cells& c, Args& a) {
         setWidths(c, c.list(), a.value().toSingle());
         return Variant();
       }},
      {"PreferredWidthType", 13, MemberKind::Get,
       [](Cells& c, Args&) {
         c.list();
         return Variant(int32_t{wd::wdPreferredWidthPoints});
       }},
      {"PreferredWidthType", 13, MemberKind::Put,
       [](Cells& c, Args& a) {
         checkPreferredWidthType(a.value().toLong());
         c.list();
         return Variant();
       }},
      {"SetWidth",
       14,
       MemberKind::Method,
       [](Cells& c, Args& a) {
         float w = a[0].toSingle();
         checkRulerStyle(a, 1);
         setWidths(c, c.list(), w);
         return Variant();
       },
       {"ColumnWidth", "RulerStyle"},
       2},
  };
  return t;
}

// ---------------------------------------------------------------- Cell

Variant Cell::make(const std::shared_ptr<OpenDocument>& doc, CellRef ref) {
  return Variant(ole::make<Cell>(doc, ref)->ref());
}

const CellRef& Cell::where() const {
  const model::Table& t = model().table(ref_.table);
  if (ref_.row >= static_cast<int>(t.rows.size()) ||
      ref_.cell >= static_cast<int>(t.rows[static_cast<size_t>(ref_.row)].cells.size()))
    raiseWordError(WordError::ObjectDeleted);
  return ref_;
}

model::Cell& Cell::get() const {
  return cellOf(model(), where());
}

const ole::MemberTable<Cell>& Cell::members() {
  static const ole::MemberTable<Cell> t{
      {"Range", 0, MemberKind::Get,
       [](Cell& c, Args&) {
         CellSpan s = c.model().cellSpan(c.where());
         return Range::make(c.doc(), c.model().table(c.ref_.table).story, s.start, s.mark + 1);
       }},
      {"Width", 1, MemberKind::Get, [](Cell& c, Args&) { return Variant(c.get().width); }},
      {"Width", 1, MemberKind::Put,
       [](Cell& c, Args& a) {
         setWidths(c, {c.where()}, a.value().toSingle());
         return Variant();
       }},
      {"Height", 2, MemberKind::Get,
       [](Cell& c, Args&) {
         return Variant(
             c.model().table(c.where().table).rows[static_cast<size_t>(c.ref_.row)].height);
       }},
      {"Height", 2, MemberKind::Put,
       [](Cell& c, Args& a) {
         float h = a.value().toSingle();
         if (!(h >= 0 && h <= 1584)) raiseWordError(WordError::OutOfRange);
         auto& row = c.model().table(c.where().table).rows[static_cast<size_t>(c.ref_.row)];
         row.height = model::Twips::fromPoints(h);
         if (row.heightRule == 0) row.heightRule = 1;
         c.changed();
         return Variant();
       }},
      {"Shading", 3, MemberKind::Get,
       [](Cell& c, Args&) {
         return Variant(ole::make<Shading>(c.doc(), oneCell(c.where()))->ref());
       }},
      {"Borders", 4, MemberKind::Get,
       [](Cell& c, Args&) {
         return Variant(ole::make<Borders>(c.doc(), oneCell(c.where()))->ref());
       }},
      {"Split",
       5,
       MemberKind::Method,
       [](Cell& c, Args& a) {
         int rows = a.has(0) ? a[0].toLong() : 1, cols = a.has(1) ? a[1].toLong() : 2;
         c.model().splitCell(c.where(), rows, cols);
         c.changed();
         return Variant();
       },
       {"NumRows", "NumColumns"}},
      {"Merge",
       6,
       MemberKind::Method,
       [](Cell& c, Args& a) {
         auto* other = dynamic_cast<Cell*>(a[0].toObject().get());
         if (!other) raiseWordError(ole::vb::TypeMismatch);
         if (other->doc() != c.doc()) raiseWordError(WordError::OutOfRange);
         c.model().mergeCells(c.where(), other->where());
         c.changed();
         return Variant();
       },
       {"MergeTo"},
       1},
      {"VerticalAlignment", 7, MemberKind::Get,
       [](Cell& c, Args&) { return Variant(c.get().verticalAlignment); }},
      {"VerticalAlignment", 7, MemberKind::Put,
       [](Cell& c, Args& a) {
         int32_t v = a.value().toLong();
         checkVerticalAlignment(v);
         c.get().verticalAlignment = v;
         c.changed();
         return Variant();
       }},
      {"Formula",
       8,
       MemberKind::Method,
       [](Cell& c, Args& a) {
         putFormula(c.model(), c.where(), a.has(0) ? a[0].toString() : std::u16string(), a[1]);
         c.changed();
         return Variant();
       },
       {"Formula", "NumFormat"}},
      {"RowIndex", 9, MemberKind::Get, [](Cell& c, Args&) { return Variant(c.where().row + 1); }},
      {"ColumnIndex", 10, MemberKind::Get,
       [](Cell& c, Args&) { return Variant(c.where().cell + 1); }},
      {"Delete",
       11,
       MemberKind::Method,
       [](Cell& c, Args& a) {
         int32_t shift = a.has(0) ? a[0].toLong() : wd::wdDeleteCellsShiftLeft;
         model::deleteCells(c.model(), c.where().table, {c.ref_}, shift);
         c.changed();
         return Variant();
       },
       {"ShiftCells"}},
      {"Select", 12, MemberKind::Method,
       [](Cell& c, Args&) {
         CellSpan s = c.model().cellSpan(c.where());
         selectText(c.word(), c.doc(), c.model().table(c.ref_.table).story, s.start, s.mark + 1);
         return Variant();
       }},
      {"PreferredWidth", 13, MemberKind::Get,
       [](Cell& c, Args&) { return Variant(c.get().width); }},
      {"PreferredWidth", 13, MemberKind::Put,
       [](Cell& c, Args& a) {
         setWidths(c, {c.where()}, a.value().toSingle());
         return Variant();
       }},
      {"PreferredWidthType", 14, MemberKind::Get,
       [](Cell& c, Args&) {
         c.where();
         return Variant(int32_t{wd::wdPreferredWidthPoints});
       }},
      {"PreferredWidthType", 14, MemberKind::Put,
       [](Cell& c, Args& a) {
         checkPreferredWidthType(a.value().toLong());
         c.where();
         return Variant();
       }},
      {"SetWidth",
       15,
       MemberKind::Method,
       [](Cell& c, Args& a) {
         float w = a[0].toSingle();
         checkRulerStyle(a, 1);
         setWidths(c, {c.where()}, w);
         return Variant();
       },
       {"ColumnWidth", "RulerStyle"},
       2},
  };
  return t;
}

// ---------------------------------------------------------------- Borders, Border, Shading

namespace {

// WdBorderType -1 .. -8.
bool isBorderType(int32_t t) {
  return t <= wd::wdBorderTop && t >= wd::wdBorderDiagonalUp;
}

// A line drawn where there was none takes Word's default border (Options.DefaultBorder...).
void drawDefault(WordInstance& word, model::Border& x) {
  if (x.lineStyle != wd::wdLineStyleNone) return;
  const BorderDefaults& line = defaultBorderOf(word);
  x.lineStyle = line.lineStyle;
  x.lineWidth = line.lineWidth;
  x.color = line.color;
}

// The outer sides and the inside borders: what Borders.Enable covers.
constexpr int32_t kEnabled[] = {wd::wdBorderTop,   wd::wdBorderLeft,       wd::wdBorderBottom,
                                wd::wdBorderRight, wd::wdBorderHorizontal, wd::wdBorderVertical};

}  // namespace

const ole::MemberTable<Borders>& Borders::members() {
  static const ole::MemberTable<Borders> t{
      {"Item",
       0,
       MemberKind::Method,
       [](Borders& b, Args& a) {
         int32_t i = a[0].toLong();
         if (!isBorderType(i)) raiseWordError(WordError::MemberNotFound);
         b.set().resolve(b.model());
         return Variant(ole::make<Border>(b.doc(), b.set(), i)->ref());
       },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get, [](Borders&, Args&) { return Variant(int32_t{6}); }},
      {"Enable", 2, MemberKind::Get,
       [](Borders& b, Args&) {
         std::optional<bool> v;
         for (int32_t type : kEnabled) {
           for (const auto& x : ole::make<Border>(b.doc(), b.set(), type)->borders()) {
             bool on = x.lineStyle != 0;
             if (v && *v != on) return Variant(wd::wdUndefined);
             v = on;
           }
         }
         return Variant(v.value_or(false) ? int32_t{-1} : int32_t{0});
       }},
      // True draws Word's default border everywhere, False takes every line away, a WdLineStyle
      // draws that line.
      {"Enable", 2, MemberKind::Put,
       [](Borders& b, Args& a) {
         int32_t style = a.value().toLong();
         if (style == -1) style = defaultBorderOf(b.word()).lineStyle;  // True
         if (style < 0 || style > 24) raiseWordError(WordError::OutOfRange);
         for (int32_t type : kEnabled)
           ole::make<Border>(b.doc(), b.set(), type)->change([&](model::Border& x) {
             if (style == 0) {
               x.lineStyle = 0;
               return;
             }
             drawDefault(b.word(), x);
             x.lineStyle = style;
           });
         b.changed();
         return Variant();
       }},
      // This Word draws no shadows: False is what the borders are, True is refused.
      {"Shadow", 3, MemberKind::Get,
       [](Borders& b, Args&) {
         b.set().resolve(b.model());
         return Variant::boolean(false);
       }},
      {"Shadow", 3, MemberKind::Put,
       [](Borders& b, Args& a) {
         b.set().resolve(b.model());
         if (a.value().toBool()) raiseWordError(WordError::CommandFailed);
         return Variant();
       }},
  };
  return t;
}

std::vector<Border::Edge> Border::edges() const {
  const Document& d = model();
  auto cells = set_.resolve(d);
  struct Place {
    CellRef ref;
    int endRow;  // the last row the cell covers
    float left, right;
  };
  std::vector<Place> places;
  std::map<int, std::vector<size_t>> byRow, byEndRow;
  for (const auto& c : cells) {
    const model::Cell& cell =
        d.table(c.table).rows[static_cast<size_t>(c.row)].cells[static_cast<size_t>(c.cell)];
    float left = d.cellLeft(c);
    places.push_back({c, c.row + d.verticalSpan(c) - 1, left, left + cell.width});
    byRow[c.row].push_back(places.size() - 1);
    byEndRow[places.back().endRow].push_back(places.size() - 1);
  }
  constexpr float kTolerance = 0.05f;
  auto overlap = [&](const Place& a, const Place& b) {
    return a.left < b.right - kTolerance && b.left < a.right - kTolerance;
  };
  // The cells of the set just below (or above) a cell, and beside it in its row.
  auto below = [&](const Place& p) {
    std::vector<size_t> out;
    auto it = byRow.find(p.endRow + 1);
    if (it != byRow.end())
      for (size_t k : it->second)
        if (overlap(p, places[k])) out.push_back(k);
    return out;
  };
  auto above = [&](const Place& p) {
    auto it = byEndRow.find(p.ref.row - 1);
    if (it == byEndRow.end()) return false;
    for (size_t k : it->second)
      if (overlap(p, places[k])) return true;
    return false;
  };
  auto beside = [&](const Place& p, int step) -> std::optional<size_t> {
    for (size_t k : byRow[p.ref.row])
      if (places[k].ref.cell == p.ref.cell + step) return k;
    return std::nullopt;
  };
  std::vector<Edge> out;
  for (const auto& p : places) {
    switch (type_) {
      case wd::wdBorderTop:
        if (!above(p)) out.push_back({p.ref, Side::Top, std::nullopt, Side::Top});
        break;
      case wd::wdBorderBottom:
        if (below(p).empty()) out.push_back({p.ref, Side::Bottom, std::nullopt, Side::Bottom});
        break;
      case wd::wdBorderLeft:
        if (!beside(p, -1)) out.push_back({p.ref, Side::Left, std::nullopt, Side::Left});
        break;
      case wd::wdBorderRight:
        if (!beside(p, 1)) out.push_back({p.ref, Side::Right, std::nullopt, Side::Right});
        break;
      case wd::wdBorderHorizontal:
        for (size_t k : below(p)) out.push_back({p.ref, Side::Bottom, places[k].ref, Side::Top});
        break;
      case wd::wdBorderVertical:
        if (auto k = beside(p, 1)) out.push_back({p.ref, Side::Right, places[*k].ref, Side::Left});
        break;
      case wd::wdBorderDiagonalDown:
        out.push_back({p.ref, Side::DiagonalDown, std::nullopt, Side::DiagonalDown});
        break;
      default:  // wdBorderDiagonalUp
        out.push_back({p.ref, Side::DiagonalUp, std::nullopt, Side::DiagonalUp});
        break;
    }
  }
  return out;
}

std::vector<model::Border> Border::borders() const {
  Document& d = model();
  std::vector<model::Border> out;
  for (const auto& e : edges()) {
    const auto& own = cellOf(d, e.cell).borders[static_cast<size_t>(e.side)];
    out.push_back(own ? *own : styleBorder(d.table(e.cell.table).style, e.side));
  }
  // A set without such a border (the inside of one row) shows none.
  if (out.empty()) out.push_back(model::Border{});
  return out;
}

template <class F>
void Border::change(F&& f) const {
  Document& d = model();
  for (const auto& e : edges()) {
    auto& own = cellOf(d, e.cell).borders[static_cast<size_t>(e.side)];
    model::Border b = own ? *own : styleBorder(d.table(e.cell.table).style, e.side);
    f(b);
    own = b;
    if (e.other) cellOf(d, *e.other).borders[static_cast<size_t>(e.otherSide)] = b;
  }
}

const ole::MemberTable<Border>& Border::members() {
  static const ole::MemberTable<Border> t{
      {"LineStyle", 0, MemberKind::Get,
       [](Border& b, Args&) {
         std::optional<int32_t> v;
         for (const auto& x : b.borders()) {
           if (v && *v != x.lineStyle) return Variant(wd::wdUndefined);
           v = x.lineStyle;
         }
         return longOrUndefined(v);
       }},
      {"LineStyle", 0, MemberKind::Put,
       [](Border& b, Args& a) {
         int32_t s = a.value().isString() ? 1 : a.value().toLong();
         if (a.value().isNumeric() && a.value().toLong() == -1) s = 1;  // True: a single line
         if (s < 0 || s > 24) raiseWordError(WordError::OutOfRange);
         b.change([&](model::Border& x) {
           if (s != 0) drawDefault(b.word(), x);
           x.lineStyle = s;
         });
         b.changed();
         return Variant();
       }},
      {"LineWidth", 1, MemberKind::Get,
       [](Border& b, Args&) {
         std::optional<int32_t> v;
         for (const auto& x : b.borders()) {
           if (x.lineStyle == 0) return Variant(wd::wdUndefined);  // no line: no width
           if (v && *v != x.lineWidth) return Variant(wd::wdUndefined);
           v = x.lineWidth;
         }
         return longOrUndefined(v);
       }},
      {"LineWidth", 1, MemberKind::Put,
       [](Border& b, Args& a) {
         int32_t w = a.value().toLong();
         if (!validWidth(w)) raiseWordError(WordError::BadParameter);
         b.change([&](model::Border& x) {
           drawDefault(b.word(), x);  // a width draws the default line
           x.lineWidth = w;
         });
         b.changed();
         return Variant();
       }},
      {"Color", 2, MemberKind::Get,
       [](Border& b, Args&) {
         std::optional<int32_t> v;
         for (const auto& x : b.borders()) {
           if (v && *v != x.color) return Variant(wd::wdUndefined);
           v = x.color;
         }
         return longOrUndefined(v);
       }},
      {"Color", 2, MemberKind::Put,
       [](Border& b, Args& a) {
         int32_t c = a.value().toLong();
         b.change([&](model::Border& x) {
           drawDefault(b.word(), x);
           x.color = c;
         });
         b.changed();
         return Variant();
       }},
      {"ColorIndex", 3, MemberKind::Get,
       [](Border& b, Args&) {
         std::optional<int32_t> v;
         for (const auto& x : b.borders()) {
           if (v && *v != x.color) return Variant(wd::wdUndefined);
           v = x.color;
         }
         return Variant(v ? indexOfColor(*v) : wd::wdUndefined);
       }},
      {"ColorIndex", 3, MemberKind::Put,
       [](Border& b, Args& a) {
         int32_t c = colorOfIndex(a.value().toLong());
         b.change([&](model::Border& x) {
           drawDefault(b.word(), x);
           x.color = c;
         });
         b.changed();
         return Variant();
       }},
  };
  return t;
}

namespace {
template <int32_t model::Shading::*Field>
Variant readShading(Shading& s) {
  Document& d = s.model();
  return longOrUndefined(uniform<int32_t>(
      s.set().resolve(d), [&](const CellRef& c) { return cellOf(d, c).shading.*Field; }));
}
template <int32_t model::Shading::*Field>
Variant writeShading(Shading& s, Args& a) {
  int32_t v = a.value().toLong();
  Document& d = s.model();
  for (const auto& c : s.set().resolve(d)) cellOf(d, c).shading.*Field = v;
  s.changed();
  return Variant();
}
template <int32_t model::Shading::*Field>
Variant readShadingIndex(Shading& s) {
  Variant v = readShading<Field>(s);
  int32_t c = v.toLong();
  return Variant(c == wd::wdUndefined ? c : indexOfColor(c));
}
template <int32_t model::Shading::*Field>
Variant writeShadingIndex(Shading& s, Args& a) {
  int32_t v = colorOfIndex(a.value().toLong());
  Document& d = s.model();
  for (const auto& c : s.set().resolve(d)) cellOf(d, c).shading.*Field = v;
  s.changed();
  return Variant();
}
}  // namespace

const ole::MemberTable<Shading>& Shading::members() {
  static const ole::MemberTable<Shading> t{
      {"ForegroundPatternColor", 1, MemberKind::Get,
       [](Shading& s, Args&) { return readShading<&model::Shading::foreground>(s); }},
      {"ForegroundPatternColor", 1, MemberKind::Put,
       [](Shading& s, Args& a) { return writeShading<&model::Shading::foreground>(s, a); }},
      {"BackgroundPatternColor", 2, MemberKind::Get,
       [](Shading& s, Args&) { return readShading<&model::Shading::background>(s); }},
      {"BackgroundPatternColor", 2, MemberKind::Put,
       [](Shading& s, Args& a) { return writeShading<&model::Shading::background>(s, a); }},
      {"Texture", 3, MemberKind::Get,
       [](Shading& s, Args&) { return readShading<&model::Shading::texture>(s); }},
      {"Texture", 3, MemberKind::Put,
       [](Shading& s, Args& a) { return writeShading<&model::Shading::texture>(s, a); }},
      // The colours as indexes of Word's palette (WdColorIndex).
      {"ForegroundPatternColorIndex", 4, MemberKind::Get,
       [](Shading& s, Args&) { return readShadingIndex<&model::Shading::foreground>(s); }},
      {"ForegroundPatternColorIndex", 4, MemberKind::Put,
       [](Shading& s, Args& a) { return writeShadingIndex<&model::Shading::foreground>(s, a); }},
      {"BackgroundPatternColorIndex", 5, MemberKind::Get,
       [](Shading& s, Args&) { return readShadingIndex<&model::Shading::background>(s); }},
      {"BackgroundPatternColorIndex", 5, MemberKind::Put,
       [](Shading& s, Args& a) { return writeShadingIndex<&model::Shading::background>(s, a); }},
  };
  return t;
}

}  // namespace eword::content
