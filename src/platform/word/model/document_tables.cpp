// The tables of a document: creation, conversion, rows, columns, cells, merges and splits.
#include <algorithm>
#include <cmath>

#include "platform/word/model/document.h"
#include "platform/word/word_object.h"

namespace eword::model {

// Marks the geometry of the tables as changed when a structural change ends, however it ends.
struct GeometryGuard {
  Document& doc;
  explicit GeometryGuard(Document& d) : doc(d) { doc.tableGeometryChanged(); }
  ~GeometryGuard() { doc.tableGeometryChanged(); }
};

namespace {
constexpr float kTolerance = 0.05f;  // points: boundaries closer than this line up
}  // namespace

Table& Document::table(TableId id) {
  auto it = tables_.find(id);
  if (it == tables_.end()) raiseWordError(WordError::ObjectDeleted);
  return it->second;
}

const Table& Document::table(TableId id) const {
  auto it = tables_.find(id);
  if (it == tables_.end()) raiseWordError(WordError::ObjectDeleted);
  return it->second;
}

const Table* Document::findTable(TableId id) const {
  auto it = tables_.find(id);
  return it == tables_.end() ? nullptr : &it->second;
}

size_t Document::tableCount(StoryId s) const {
  return story(s).layout().tables.size();
}

TableId Document::tableAtIndex(StoryId s, size_t index) const {
  const auto& t = story(s).layout().tables;
  return index < t.size() ? t[index].id : 0;
}

const StoryLayout::TableSpan& Document::tableSpan(TableId id) const {
  const Table& t = table(id);
  const auto* span = story(t.story).tableSpan(id);
  if (!span) raiseWordError(WordError::ObjectDeleted);
  return *span;
}

CellSpan Document::cellSpan(const CellRef& c) const {
  const auto& span = tableSpan(c.table);
  if (c.row < 0 || c.row >= static_cast<int>(span.rows.size()))
    raiseWordError(WordError::MemberNotFound);
  const auto& row = span.rows[static_cast<size_t>(c.row)];
  if (c.cell < 0 || c.cell >= static_cast<int>(row.cellMarks.size()))
    raiseWordError(WordError::MemberNotFound);
  Pos start = c.cell == 0 ? row.start : row.cellMarks[static_cast<size_t>(c.cell - 1)] + 1;
  return {start, row.cellMarks[static_cast<size_t>(c.cell)]};
}

int Document::rowAt(TableId id, Pos p) const {
  const auto& span = tableSpan(id);
  auto it = std::lower_bound(span.rows.begin(), span.rows.end(), p,
                             [](const StoryLayout::RowSpan& r, Pos x) { return r.rowMark < x; });
  if (it == span.rows.end()) return static_cast<int>(span.rows.size()) - 1;
  return static_cast<int>(it - span.rows.begin());
}

std::optional<CellRef> Document::cellAt(StoryId s, Pos p) const {
  const Story& st = story(s);
  const auto* span = st.tableAt(p);
  if (!span) return std::nullopt;
  int r = rowAt(span->id, p);
  const auto& row = span->rows[static_cast<size_t>(r)];
  if (p == row.rowMark) return std::nullopt;
  auto it = std::lower_bound(row.cellMarks.begin(), row.cellMarks.end(), p);
  return CellRef{span->id, r, static_cast<int>(it - row.cellMarks.begin())};
}

// ---------------------------------------------------------------- geometry

namespace {
std::vector<float> boundaries(const Row& r) {
  std::vector<float> out;
  float x = 0;
  for (const Cell& c : r.cells) {
    x += c.width;
    out.push_back(x);
  }
  return out;
}
}  // namespace

const Document::TableGeometry& Document::geometry(TableId id) const {
  const Table& t = table(id);
  uint64_t version = story(t.story).version();
  CachedGeometry& c = geometries_[id];
  if (c.storyVersion == version && c.revision == geometryRevision_) return c.geometry;
  TableGeometry g;
  auto first = boundaries(t.rows[0]);
  std::vector<float> all;
  for (size_t r = 0; r < t.rows.size(); ++r) {
    const Row& row = t.rows[r];
    auto b = boundaries(row);
    if (b.size() != first.size()) g.uniform = false;
    for (size_t i = 0; i < b.size(); ++i) {
      if (g.uniform && std::fabs(b[i] - first[i]) > kTolerance) g.uniform = false;
      all.push_back(b[i]);
    }
    g.maxCells = std::max(g.maxCells, static_cast<int>(row.cells.size()));
    if (g.columnRows.size() < row.cells.size()) g.columnRows.resize(row.cells.size());
    for (size_t i = 0; i < row.cells.size(); ++i) {
      if (row.cells[i].vmerge != VMerge::None) g.vmerges = true;
      if (row.cells[i].vmerge != VMerge::Continue) g.columnRows[i].push_back(static_cast<int>(r));
    }
  }
  std::sort(all.begin(), all.end());
  float last = -1;
  for (float b : all) {
    if (g.grid == 0 || b - last > kTolerance) ++g.grid;
    last = b;
  }
  c = CachedGeometry{version, geometryRevision_, std::move(g)};
  return c.geometry;
}

bool Document::hasVerticalMerges(TableId id) const {
  return geometry(id).vmerges;
}

bool Document::columnsUniform(TableId id) const {
  return geometry(id).uniform;
}

int Document::gridColumnCount(TableId id) const {
  return geometry(id).grid;
}

int Document::maxCellsInRow(TableId id) const {
  return geometry(id).maxCells;
}

float Document::cellLeft(const CellRef& c) const {
  const Row& r = table(c.table).rows[static_cast<size_t>(c.row)];
  float x = 0;
  for (int i = 0; i < c.cell; ++i) x += r.cells[static_cast<size_t>(i)].width;
  return x;
}

namespace {
// Index of the cell of a row whose left edge is at x, or -1.
int cellStartingAt(const Row& r, float x) {
  float left = 0;
  for (size_t i = 0; i < r.cells.size(); ++i) {
    if (std::fabs(left - x) <= kTolerance) return static_cast<int>(i);
    left += r.cells[i].width;
  }
  return -1;
}

// After rows or cells went away: a continuation without a merge above restarts one, a restart
// with nothing continuing it is no merge.
void normalizeMerges(Table& t) {
  for (size_t r = 0; r < t.rows.size(); ++r) {
    float x = 0;
    for (size_t i = 0; i < t.rows[r].cells.size(); ++i) {
      Cell& c = t.rows[r].cells[i];
      int above = r > 0 ? cellStartingAt(t.rows[r - 1], x) : -1;
      bool mergedAbove =
          above >= 0 && t.rows[r - 1].cells[static_cast<size_t>(above)].vmerge != VMerge::None;
      if (c.vmerge == VMerge::Continue && !mergedAbove) c.vmerge = VMerge::Restart;
      x += c.width;
    }
  }
  for (size_t r = t.rows.size(); r-- > 0;) {
    float x = 0;
    for (size_t i = 0; i < t.rows[r].cells.size(); ++i) {
      Cell& c = t.rows[r].cells[i];
      int below = r + 1 < t.rows.size() ? cellStartingAt(t.rows[r + 1], x) : -1;
      bool continued =
          below >= 0 && t.rows[r + 1].cells[static_cast<size_t>(below)].vmerge == VMerge::Continue;
      if (c.vmerge == VMerge::Restart && !continued) c.vmerge = VMerge::None;
      x += c.width;
    }
  }
}
}  // namespace

int Document::verticalSpan(const CellRef& c) const {
  const Table& t = table(c.table);
  const Cell& cell = t.rows[static_cast<size_t>(c.row)].cells[static_cast<size_t>(c.cell)];
  if (cell.vmerge != VMerge::Restart) return 1;
  float x = cellLeft(c);
  int n = 1;
  for (size_t r = static_cast<size_t>(c.row) + 1; r < t.rows.size(); ++r) {
    int i = cellStartingAt(t.rows[r], x);
    if (i < 0 || t.rows[r].cells[static_cast<size_t>(i)].vmerge != VMerge::Continue) break;
    ++n;
  }
  return n;
}

void Document::setCellWidth(const CellRef& c, Twips width) {
  Table& t = table(c.table);
  float x = cellLeft(c);
  int span = verticalSpan(c);
  for (int r = c.row; r < c.row + span; ++r) {
    int i = r == c.row ? c.cell : cellStartingAt(t.rows[static_cast<size_t>(r)], x);
    t.rows[static_cast<size_t>(r)].cells[static_cast<size_t>(i)].width = width;
  }
  tableGeometryChanged();
}

// ---------------------------------------------------------------- creation

namespace {
Unit markUnit(char16_t ch, TableId table, const Unit& model) {
  Unit u = model;
  u.ch = ch;
  u.table = table;
  u.object = 0;
  return u;
}
}  // namespace

TableId Document::addTable(StoryId s, Pos start, Pos end, int rows, int columns) {
  if (rows < 1 || columns < 1 || columns > 63 || rows > 32767)
    raiseWordError(WordError::OutOfRange);
  if (start < end) erase(s, start, end);
  Story& st = story(s);
  Pos at = std::clamp(start, 0, st.size() - 1);
  if (st.at(at).table != 0) raiseWordError(WordError::CommandFailed);
  // The table goes before a paragraph of its own: split the paragraph at the place, and keep a
  // paragraph between it and a table just before.
  if (at > 0 && (!endsParagraph(st.at(at - 1).ch) || st.at(at - 1).ch == kRowMark)) {
    insertText(s, at, u"\r");
    ++at;
  }
  TableId id = nextTable_++;
  Unit model = unitForInsertion(s, at, kCellMark);
  std::vector<Unit> units;
  Table t;
  t.id = id;
  t.story = s;
  t.style = u"Tableau Normal";
  for (int r = 0; r < rows; ++r) {
    Row row;
    for (int c = 0; c < columns; ++c) {
      Cell cell;
      cell.width = Twips::fromPoints(kTextWidth.points() / columns);
      row.cells.push_back(cell);
      units.push_back(markUnit(kCellMark, id, model));
    }
    units.push_back(markUnit(kRowMark, id, model));
    t.rows.push_back(row);
  }
  tables_.emplace(id, std::move(t));
  replaceUnits(s, at, 0, units);
  return id;
}

void Document::deleteTable(TableId id) {
  GeometryGuard guard(*this);
  const auto span = tableSpan(id);
  StoryId s = table(id).story;
  replaceUnits(s, span.start, span.end - span.start, {});
  tables_.erase(id);
}

TableId Document::convertToTable(StoryId s, Pos start, Pos end, char16_t separator, int rows,
                                 int columns) {
  Story& st = story(s);
  if (st.tableAt(start) || (end > start && st.tableAt(end - 1)))
    raiseWordError(WordError::CommandFailed);
  size_t p0 = st.paragraphAt(start);
  size_t p1 = st.paragraphAt(end > start ? end - 1 : start);
  Pos from = st.paragraphStart(p0);
  Pos to = st.paragraphEnd(p1);
  // The last paragraph of the story stays outside: its mark must end the story.
  bool lastParagraph = to == st.size();
  // Cells of each paragraph.
  struct Para {
    Pos start, mark;
    std::vector<Pos> seps;
  };
  std::vector<Para> paras;
  for (size_t i = p0; i <= p1; ++i) {
    Para p{st.paragraphStart(i), st.paragraphEnd(i) - 1, {}};
    if (st.at(p.mark).table) raiseWordError(WordError::CommandFailed);
    if (separator != kParagraphMark)
      for (Pos q = p.start; q < p.mark; ++q)
        if (st.at(q).ch == separator) p.seps.push_back(q);
    paras.push_back(p);
  }
  int cols = columns;
  if (cols <= 0) {
    cols = 1;
    if (separator != kParagraphMark)
      for (const auto& p : paras) cols = std::max(cols, static_cast<int>(p.seps.size()) + 1);
  }
  if (separator == kParagraphMark && rows <= 0)
    rows = (static_cast<int>(paras.size()) + cols - 1) / cols;
  TableId id = nextTable_++;
  Table t;
  t.id = id;
  t.story = s;
  t.style = u"Tableau Normal";
  // Rebuild the stretch as table units, keeping the formatting of the text.
  std::vector<Unit> units;
  Unit model = st.at(paras.front().mark);
  model.table = id;
  // Where each old position lands, so that the bookmarks inside keep their text.
  std::vector<Pos> landing(static_cast<size_t>(to - from + 1), 0);
  auto land = [&](Pos q) {
    landing[static_cast<size_t>(q - from)] = static_cast<Pos>(units.size());
  };
  std::vector<Bookmark> inside;
  for (const auto& [k, b] : bookmarks_)
    if (b.story == s && b.start >= from && b.end <= to) inside.push_back(b);
  auto addRow = [&](int cells) {
    Row row;
    for (int c = 0; c < cells; ++c) {
      Cell cell;
      cell.width = Twips::fromPoints(kTextWidth.points() / cols);
      row.cells.push_back(cell);
    }
    t.rows.push_back(row);
  };
  if (separator == kParagraphMark) {
    size_t k = 0;
    for (int r = 0; r < std::max(rows, 1); ++r) {
      for (int c = 0; c < cols; ++c, ++k) {
        if (k < paras.size()) {
          for (Pos q = paras[k].start; q < paras[k].mark; ++q) {
            land(q);
            Unit u = st.at(q);
            u.table = id;
            units.push_back(u);
          }
          land(paras[k].mark);
          units.push_back(markUnit(kCellMark, id, st.at(paras[k].mark)));
        } else {
          units.push_back(markUnit(kCellMark, id, model));
        }
      }
      units.push_back(markUnit(kRowMark, id, model));
      addRow(cols);
    }
  } else {
    for (const auto& p : paras) {
      int cell = 0;
      Pos cellStart = p.start;
      std::vector<Pos> ends = p.seps;
      ends.push_back(p.mark);
      for (size_t e = 0; e < ends.size(); ++e) {
        // Past the last column, the rest of the paragraph stays in the last cell.
        bool last = cell == cols - 1 || e + 1 == ends.size();
        Pos stop = last ? p.mark : ends[e];
        for (Pos q = cellStart; q < stop; ++q) {
          land(q);
          Unit u = st.at(q);
          u.table = id;
          units.push_back(u);
        }
        land(stop);
        units.push_back(markUnit(kCellMark, id, st.at(p.mark)));
        ++cell;
        if (last) break;
        cellStart = ends[e] + 1;
      }
      for (; cell < cols; ++cell) units.push_back(markUnit(kCellMark, id, st.at(p.mark)));
      units.push_back(markUnit(kRowMark, id, st.at(p.mark)));
      addRow(cols);
    }
    for (int r = static_cast<int>(paras.size()); r < rows; ++r) {
      for (int c = 0; c < cols; ++c) units.push_back(markUnit(kCellMark, id, model));
      units.push_back(markUnit(kRowMark, id, model));
      addRow(cols);
    }
  }
  landing.back() = static_cast<Pos>(units.size());
  if (lastParagraph) {
    Unit mark = st.at(st.size() - 1);
    mark.table = 0;
    mark.ch = kParagraphMark;
    units.push_back(mark);
  } else if (to < st.size() && st.at(to).table != 0) {
    // A table right after: keep a paragraph between the two.
    Unit mark = st.at(paras.back().mark);
    mark.table = 0;
    units.push_back(mark);
  }
  tables_.emplace(id, std::move(t));
  replaceUnits(s, from, to - from, units);
  for (const Bookmark& b : inside)
    addBookmark(b.name, s, from + landing[static_cast<size_t>(b.start - from)],
                from + landing[static_cast<size_t>(b.end - from)]);
  return id;
}

// ---------------------------------------------------------------- rows, columns, cells

void Document::addRow(TableId id, int beforeRow) {
  GeometryGuard guard(*this);
  Table& t = table(id);
  const auto span = tableSpan(id);
  int n = static_cast<int>(t.rows.size());
  if (beforeRow > n || beforeRow < -1) raiseWordError(WordError::MemberNotFound);
  int tmpl = beforeRow < 0 || beforeRow == n ? n - 1 : beforeRow;
  Row row = t.rows[static_cast<size_t>(tmpl)];
  const auto& rs = span.rows[static_cast<size_t>(tmpl)];
  Unit model = story(t.story).at(rs.rowMark);
  std::vector<Unit> units;
  for (Cell& c : row.cells) {
    c.vmerge = VMerge::None;
    units.push_back(markUnit(kCellMark, id, model));
  }
  units.push_back(markUnit(kRowMark, id, model));
  Pos at =
      beforeRow < 0 || beforeRow == n ? span.end : span.rows[static_cast<size_t>(beforeRow)].start;
  int index = beforeRow < 0 ? n : beforeRow;
  t.rows.insert(t.rows.begin() + index, row);
  replaceUnits(t.story, at, 0, units);
}

void Document::deleteRow(TableId id, int row) {
  GeometryGuard guard(*this);
  Table& t = table(id);
  if (row < 0 || row >= static_cast<int>(t.rows.size())) raiseWordError(WordError::MemberNotFound);
  if (t.rows.size() == 1) return deleteTable(id);
  const auto span = tableSpan(id);
  const auto& rs = span.rows[static_cast<size_t>(row)];
  StoryId s = t.story;
  // The row's merges pass to the row below.
  if (row + 1 < static_cast<int>(t.rows.size())) {
    float x = 0;
    for (const Cell& c : t.rows[static_cast<size_t>(row)].cells) {
      int below = cellStartingAt(t.rows[static_cast<size_t>(row) + 1], x);
      if (below >= 0 && c.vmerge == VMerge::Restart) {
        Cell& b = t.rows[static_cast<size_t>(row) + 1].cells[static_cast<size_t>(below)];
        if (b.vmerge == VMerge::Continue) b.vmerge = VMerge::Restart;
      }
      x += c.width;
    }
  }
  t.rows.erase(t.rows.begin() + row);
  normalizeMerges(t);
  replaceUnits(s, rs.start, rs.rowMark + 1 - rs.start, {});
}

void Document::addColumn(TableId id, int beforeColumn) {
  GeometryGuard guard(*this);
  Table& t = table(id);
  const auto span = tableSpan(id);
  std::vector<std::pair<Pos, Unit>> inserts;
  for (size_t r = 0; r < t.rows.size(); ++r) {
    Row& row = t.rows[r];
    int n = static_cast<int>(row.cells.size());
    int before = beforeColumn < 0 || beforeColumn >= n ? n : beforeColumn;
    Cell cell = row.cells[static_cast<size_t>(before == n ? n - 1 : before)];
    cell.vmerge = VMerge::None;
    const auto& rs = span.rows[r];
    Pos at = before == n
                 ? rs.rowMark
                 : (before == 0 ? rs.start : rs.cellMarks[static_cast<size_t>(before) - 1] + 1);
    Pos modelPos = before == n ? rs.cellMarks.back() : rs.cellMarks[static_cast<size_t>(before)];
    inserts.push_back({at, markUnit(kCellMark, id, story(t.story).at(modelPos))});
    row.cells.insert(row.cells.begin() + before, cell);
  }
  for (size_t i = inserts.size(); i-- > 0;)
    replaceUnits(t.story, inserts[i].first, 0, {inserts[i].second});
}

void Document::deleteColumn(TableId id, int column) {
  GeometryGuard guard(*this);
  Table& t = table(id);
  const auto span = tableSpan(id);
  StoryId s = t.story;
  std::vector<std::pair<Pos, Pos>> cuts;
  for (size_t r = 0; r < t.rows.size(); ++r) {
    Row& row = t.rows[r];
    if (column < 0 || column >= static_cast<int>(row.cells.size())) continue;
    CellSpan cs = cellSpan({id, static_cast<int>(r), column});
    cuts.push_back({cs.start, cs.mark + 1});
    row.cells.erase(row.cells.begin() + column);
  }
  bool empty =
      std::all_of(t.rows.begin(), t.rows.end(), [](const Row& r) { return r.cells.empty(); });
  if (empty) {
    for (Row& r : t.rows) r.cells.push_back(Cell{});  // keep marks and rows in step until deleted
    return deleteTable(id);
  }
  // Rows left without cells go.
  for (size_t i = cuts.size(); i-- > 0;)
    replaceUnits(s, cuts[i].first, cuts[i].second - cuts[i].first, {});
  for (int r = static_cast<int>(t.rows.size()) - 1; r >= 0; --r) {
    if (!t.rows[static_cast<size_t>(r)].cells.empty()) continue;
    const auto& rs = tableSpan(id).rows[static_cast<size_t>(r)];
    Pos a = rs.start, b = rs.rowMark + 1;
    t.rows.erase(t.rows.begin() + r);
    replaceUnits(s, a, b - a, {});
  }
  normalizeMerges(t);
}

void Document::addCell(TableId id, int row, int beforeCell) {
  GeometryGuard guard(*this);
  Table& t = table(id);
  if (row < 0 || row >= static_cast<int>(t.rows.size())) raiseWordError(WordError::MemberNotFound);
  Row& r = t.rows[static_cast<size_t>(row)];
  int n = static_cast<int>(r.cells.size());
  int before = beforeCell < 0 || beforeCell > n ? n : beforeCell;
  const auto& rs = tableSpan(id).rows[static_cast<size_t>(row)];
  Pos at = before == n ? rs.rowMark : cellSpan({id, row, before}).start;
  Cell cell = r.cells[static_cast<size_t>(before == n ? n - 1 : before)];
  cell.vmerge = VMerge::None;
  Unit model = story(t.story).at(rs.cellMarks.back());
  r.cells.insert(r.cells.begin() + before, cell);
  replaceUnits(t.story, at, 0, {markUnit(kCellMark, id, model)});
}

void Document::deleteCell(TableId id, int row, int cell) {
  GeometryGuard guard(*this);
  Table& t = table(id);
  if (row < 0 || row >= static_cast<int>(t.rows.size())) raiseWordError(WordError::MemberNotFound);
  Row& r = t.rows[static_cast<size_t>(row)];
  if (cell < 0 || cell >= static_cast<int>(r.cells.size()))
    raiseWordError(WordError::MemberNotFound);
  if (r.cells.size() == 1) return deleteRow(id, row);
  CellSpan cs = cellSpan({id, row, cell});
  r.cells.erase(r.cells.begin() + cell);
  normalizeMerges(t);
  replaceUnits(t.story, cs.start, cs.mark + 1 - cs.start, {});
}

// ---------------------------------------------------------------- merge and split

namespace {
struct Moved {
  std::vector<Unit> units;
};
}  // namespace

void Document::mergeCells(const CellRef& a, const CellRef& b) {
  GeometryGuard guard(*this);
  if (a.table != b.table) raiseWordError(WordError::CommandFailed);
  TableId id = a.table;
  Table& t = table(id);
  cellSpan(a);
  cellSpan(b);
  int r1 = std::min(a.row, b.row);
  float x0 = std::min(cellLeft(a), cellLeft(b));
  float x1 = std::max(
      cellLeft(a) + t.rows[static_cast<size_t>(a.row)].cells[static_cast<size_t>(a.cell)].width,
      cellLeft(b) + t.rows[static_cast<size_t>(b.row)].cells[static_cast<size_t>(b.cell)].width);
  // The bottom row of the rectangle: the lower cell's own merge counts.
  int r2 = std::max(a.row + verticalSpan(a) - 1, b.row + verticalSpan(b) - 1);
  // Per row: the cells between x0 and x1 must cover it exactly.
  std::vector<std::pair<int, int>> ranges;  // first and last cell index per row
  for (int r = r1; r <= r2; ++r) {
    const Row& row = t.rows[static_cast<size_t>(r)];
    int first = cellStartingAt(row, x0);
    if (first < 0) raiseWordError(WordError::CommandFailed);
    float x = x0;
    int last = first;
    for (int i = first; i < static_cast<int>(row.cells.size()); ++i) {
      x += row.cells[static_cast<size_t>(i)].width;
      last = i;
      if (x >= x1 - kTolerance) break;
    }
    if (std::fabs(x - x1) > kTolerance) raiseWordError(WordError::CommandFailed);
    for (int i = first; i <= last; ++i) {
      VMerge m = row.cells[static_cast<size_t>(i)].vmerge;
      if ((r == r1 && m == VMerge::Continue) || (last > first && m != VMerge::None))
        raiseWordError(WordError::CommandFailed);
    }
    ranges.push_back({first, last});
  }
  StoryId s = t.story;
  // Horizontal merges, row by row: the cells' texts become paragraphs of the first cell.
  for (int r = r2; r >= r1; --r) {
    auto [first, last] = ranges[static_cast<size_t>(r - r1)];
    if (first == last) continue;
    Row& row = t.rows[static_cast<size_t>(r)];
    Twips width;
    for (int i = first; i <= last; ++i) width = width + row.cells[static_cast<size_t>(i)].width;
    // Walk the inner marks from the last: each becomes a paragraph mark or goes.
    for (int i = last - 1; i >= first; --i) {
      CellSpan left = cellSpan({id, r, i});
      CellSpan right = cellSpan({id, r, i + 1});
      bool leftEmpty = left.start == left.mark;
      bool rightEmpty = right.start == right.mark;
      if (leftEmpty || rightEmpty) {
        // Drop the mark of the empty side so that no empty paragraph is left behind.
        Pos m = leftEmpty ? left.mark : right.mark;
        if (!leftEmpty && rightEmpty) m = left.mark;
        replaceUnits(s, m, 1, {});
      } else {
        Unit u = story(s).at(left.mark);
        u.ch = kParagraphMark;
        replaceUnits(s, left.mark, 1, {u});
      }
    }
    Cell merged = row.cells[static_cast<size_t>(first)];
    merged.width = width;
    row.cells.erase(row.cells.begin() + first + 1, row.cells.begin() + last + 1);
    row.cells[static_cast<size_t>(first)] = merged;
  }
  if (r2 == r1) return;
  // Vertical merge: the texts of the lower cells move to the end of the top cell.
  int topIndex = ranges[0].first;
  for (int r = r2; r > r1; --r) {
    int i = ranges[static_cast<size_t>(r - r1)].first;
    CellSpan lower = cellSpan({id, r, i});
    if (lower.start == lower.mark) continue;
    std::vector<Unit> moved(story(s).units().begin() + lower.start,
                            story(s).units().begin() + lower.mark);
    replaceUnits(s, lower.start, lower.mark - lower.start, {});
    CellSpan top = cellSpan({id, r1, topIndex});
    if (top.start != top.mark) {
      Unit u = story(s).at(top.mark);
      u.ch = kParagraphMark;
      moved.insert(moved.begin(), u);
    }
    replaceUnits(s, top.mark, 0, moved);
  }
  Twips width = t.rows[static_cast<size_t>(r1)].cells[static_cast<size_t>(topIndex)].width;
  t.rows[static_cast<size_t>(r1)].cells[static_cast<size_t>(topIndex)].vmerge = VMerge::Restart;
  for (int r = r1 + 1; r <= r2; ++r) {
    Cell& c = t.rows[static_cast<size_t>(r)]
                  .cells[static_cast<size_t>(ranges[static_cast<size_t>(r - r1)].first)];
    c.vmerge = VMerge::Continue;
    c.width = width;
  }
}

void Document::splitCell(const CellRef& c, int rows, int columns) {
  GeometryGuard guard(*this);
  cellSpan(c);
  Table& t = table(c.table);
  if (rows < 1 || columns < 1 || columns > 63) raiseWordError(WordError::OutOfRange);
  StoryId s = t.story;
  int span = verticalSpan(c);
  std::vector<CellRef> pieces;  // the cells to split into columns afterwards
  if (span > 1) {
    if (rows != span) raiseWordError(WordError::OutOfRange);
    float x = cellLeft(c);
    for (int r = c.row; r < c.row + span; ++r) {
      int i = cellStartingAt(t.rows[static_cast<size_t>(r)], x);
      t.rows[static_cast<size_t>(r)].cells[static_cast<size_t>(i)].vmerge = VMerge::None;
      pieces.push_back({c.table, r, i});
    }
  } else {
    pieces.push_back(c);
    if (rows > 1) {
      // New rows below; the other cells of the row span them.
      const auto spanRows = tableSpan(c.table).rows;
      Row& row = t.rows[static_cast<size_t>(c.row)];
      Row fresh = row;
      for (size_t i = 0; i < fresh.cells.size(); ++i) {
        if (static_cast<int>(i) == c.cell) {
          fresh.cells[i].vmerge = VMerge::None;
        } else {
          fresh.cells[i].vmerge = VMerge::Continue;
          if (row.cells[i].vmerge == VMerge::None) row.cells[i].vmerge = VMerge::Restart;
        }
      }
      Unit model = story(s).at(spanRows[static_cast<size_t>(c.row)].rowMark);
      std::vector<Unit> units;
      for (int k = 1; k < rows; ++k) {
        for (size_t i = 0; i < fresh.cells.size(); ++i)
          units.push_back(markUnit(kCellMark, c.table, model));
        units.push_back(markUnit(kRowMark, c.table, model));
      }
      Pos at = spanRows[static_cast<size_t>(c.row)].rowMark + 1;
      for (int k = 1; k < rows; ++k) {
        t.rows.insert(t.rows.begin() + c.row + k, fresh);
        pieces.push_back({c.table, c.row + k, c.cell});
      }
      replaceUnits(s, at, 0, units);
    }
  }
  if (columns == 1) return;
  for (const CellRef& p : pieces) {
    Row& row = t.rows[static_cast<size_t>(p.row)];
    Cell cell = row.cells[static_cast<size_t>(p.cell)];
    // Whole twips each; the last new cell takes what is left, so the row keeps its width.
    int32_t whole = cell.width.twips();
    cell.width = Twips::fromTwips(whole / columns);
    row.cells[static_cast<size_t>(p.cell)] = cell;
    Cell fresh = cell;
    for (int k = 1; k < columns; ++k) row.cells.insert(row.cells.begin() + p.cell + 1, fresh);
    row.cells[static_cast<size_t>(p.cell + columns - 1)].width =
        Twips::fromTwips(whole - (columns - 1) * (whole / columns));
    CellSpan cs = cellSpan({p.table, p.row, p.cell});
    Unit model = story(s).at(cs.mark);
    std::vector<Unit> marks(static_cast<size_t>(columns - 1), model);
    replaceUnits(s, cs.mark + 1, 0, marks);
  }
}

}  // namespace eword::model
