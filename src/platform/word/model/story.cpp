#include "platform/word/model/story.h"

#include <algorithm>

namespace eword::model {

Story::Story(StoryId id, StoryKind kind) : id_(id), kind_(kind) {
  units_.push_back(Unit{});
}

const StoryLayout& Story::layout() const {
  if (layoutVersion_ != version_) rebuild();
  return layout_;
}

void Story::replaceUnits(Pos at, Pos removed, const std::vector<Unit>& inserted) {
  auto first = units_.begin() + at;
  units_.erase(first, first + removed);
  units_.insert(units_.begin() + at, inserted.begin(), inserted.end());
  ++version_;
}

void Story::rebuild() const {
  StoryLayout& l = layout_;
  l.marks.clear();
  l.tables.clear();
  l.tableIndex.clear();
  l.fields.clear();
  std::vector<StoryLayout::FieldSpan> open;
  StoryLayout::TableSpan* table = nullptr;
  StoryLayout::RowSpan row;
  const Pos n = size();
  for (Pos p = 0; p < n; ++p) {
    const Unit& u = units_[static_cast<size_t>(p)];
    if (endsParagraph(u.ch)) l.marks.push_back(p);
    if (u.table != (table ? table->id : 0)) {
      if (table) table->end = p;
      table = nullptr;
      if (u.table != 0) {
        l.tableIndex[u.table] = l.tables.size();
        l.tables.push_back({u.table, p, p, {}});
        table = &l.tables.back();
        row = {p, p, {}};
      }
    }
    if (table) {
      if (u.ch == kCellMark) {
        row.cellMarks.push_back(p);
      } else if (u.ch == kRowMark) {
        row.rowMark = p;
        table->rows.push_back(std::move(row));
        row = {p + 1, p + 1, {}};
      }
    }
    if (u.ch == kFieldBegin) {
      open.push_back({p, -1, p});
    } else if (u.ch == kFieldSeparator && !open.empty()) {
      open.back().separator = p;
    } else if (u.ch == kFieldEnd && !open.empty()) {
      open.back().end = p;
      l.fields.push_back(open.back());
      open.pop_back();
    }
  }
  if (table) table->end = n;
  std::sort(l.fields.begin(), l.fields.end(),
            [](const auto& a, const auto& b) { return a.begin < b.begin; });
  layoutVersion_ = version_;
}

size_t Story::paragraphAt(Pos p) const {
  const auto& marks = layout().marks;
  auto it = std::lower_bound(marks.begin(), marks.end(), p);
  if (it == marks.end()) return marks.empty() ? 0 : marks.size() - 1;
  return static_cast<size_t>(it - marks.begin());
}

Pos Story::paragraphStart(size_t index) const {
  return index == 0 ? 0 : layout().marks[index - 1] + 1;
}

Pos Story::paragraphEnd(size_t index) const {
  return layout().marks[index] + 1;
}

const StoryLayout::TableSpan* Story::tableAt(Pos p) const {
  if (p < 0 || p >= size()) return nullptr;
  TableId id = units_[static_cast<size_t>(p)].table;
  return id ? tableSpan(id) : nullptr;
}

const StoryLayout::TableSpan* Story::tableSpan(TableId id) const {
  const auto& l = layout();
  auto it = l.tableIndex.find(id);
  return it == l.tableIndex.end() ? nullptr : &l.tables[it->second];
}

}  // namespace eword::model
