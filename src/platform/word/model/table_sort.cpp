#include "platform/word/model/table_sort.h"

#include <algorithm>
#include <string>

#include "platform/unicode/unicode.h"
#include "platform/word/model/document.h"
#include "platform/word/word_object.h"

namespace eword::model {

namespace {

bool isDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// A key for an alphanumeric sort: without regard to case (unless asked), accents folded so that
// "São" sorts with the S words as Word's French sort does.
std::u16string alphaKey(const std::u16string& t, bool caseSensitive) {
  std::u16string s = caseSensitive ? t : text::lcase(t);
  for (char16_t& c : s) {
    if (c >= 0xE0 && c <= 0xE5)
      c = u'a';
    else if (c >= 0xC0 && c <= 0xC5)
      c = u'A';
    else if (c == 0xE7)
      c = u'c';
    else if (c == 0xC7)
      c = u'C';
    else if (c >= 0xE8 && c <= 0xEB)
      c = u'e';
    else if (c >= 0xC8 && c <= 0xCB)
      c = u'E';
    else if (c >= 0xEC && c <= 0xEF)
      c = u'i';
    else if (c >= 0xCC && c <= 0xCF)
      c = u'I';
    else if ((c >= 0xF2 && c <= 0xF6) || c == 0xF8)
      c = u'o';
    else if ((c >= 0xD2 && c <= 0xD6) || c == 0xD8)
      c = u'O';
    else if (c >= 0xF9 && c <= 0xFC)
      c = u'u';
    else if (c >= 0xD9 && c <= 0xDC)
      c = u'U';
    else if (c == 0xF1)
      c = u'n';
    else if (c == 0xD1)
      c = u'N';
  }
  return s;
}

struct RowKey {
  std::u16string alpha;
  bool hasNumber = false;
  double number = 0;
};

}  // namespace

bool sortNumber(const std::u16string& t, double& out) {
  size_t i = 0;
  while (i < t.size() && !isDigit(t[i])) ++i;
  if (i == t.size()) return false;
  bool negative = i > 0 && t[i - 1] == u'-';
  std::string digits;
  for (; i < t.size(); ++i) {
    char16_t c = t[i];
    if (isDigit(c)) {
      digits += static_cast<char>(c);
    } else if ((c == u' ' || c == 0xA0 || c == 0x202F) && i + 1 < t.size() && isDigit(t[i + 1]) &&
               digits.find('.') == std::string::npos) {
      continue;  // a blank between thousands
    } else if ((c == u',' || c == u'.') && i + 1 < t.size() && isDigit(t[i + 1]) &&
               digits.find('.') == std::string::npos) {
      digits += '.';
    } else {
      break;
    }
  }
  out = std::stod(digits) * (negative ? -1 : 1);
  return true;
}

void sortTableRows(Document& d, TableId id, int firstRow, int lastRow,
                   const std::vector<SortKey>& keys, bool caseSensitive) {
  Table& t = d.table(id);
  if (d.hasVerticalMerges(id)) raiseWordError(WordError::CommandFailed);
  firstRow = std::max(firstRow, 0);
  lastRow = std::min(lastRow, static_cast<int>(t.rows.size()) - 1);
  if (lastRow <= firstRow) return;
  const StoryId s = t.story;
  const auto span = d.tableSpan(id);  // a copy: the story changes below
  const Pos from = span.rows[static_cast<size_t>(firstRow)].start;
  const Pos to = span.rows[static_cast<size_t>(lastRow)].rowMark + 1;

  // The keys of each row.
  const int n = lastRow - firstRow + 1;
  std::vector<std::vector<RowKey>> rowKeys(static_cast<size_t>(n));
  for (int r = 0; r < n; ++r) {
    const auto& rs = span.rows[static_cast<size_t>(firstRow + r)];
    for (const SortKey& k : keys) {
      RowKey key;
      if (k.column >= 0 && k.column < static_cast<int>(rs.cellMarks.size())) {
        Pos cs = k.column == 0 ? rs.start : rs.cellMarks[static_cast<size_t>(k.column) - 1] + 1;
        std::u16string txt = d.text(s, cs, rs.cellMarks[static_cast<size_t>(k.column)], false);
        key.alpha = alphaKey(txt, caseSensitive);
        key.hasNumber = sortNumber(txt, key.number);
      }
      rowKeys[static_cast<size_t>(r)].push_back(std::move(key));
    }
  }
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    for (size_t k = 0; k < keys.size(); ++k) {
      const RowKey& x = rowKeys[static_cast<size_t>(a)][k];
      const RowKey& y = rowKeys[static_cast<size_t>(b)][k];
      int c = 0;
      if (keys[k].type == 1 || keys[k].type == 2) {
        // Numeric: rows without a number come first in ascending order.
        if (x.hasNumber != y.hasNumber)
          c = x.hasNumber ? 1 : -1;
        else if (x.hasNumber && x.number != y.number)
          c = x.number < y.number ? -1 : 1;
      } else if (x.alpha != y.alpha) {
        c = x.alpha < y.alpha ? -1 : 1;
      }
      if (keys[k].order == 1) c = -c;
      if (c != 0) return c < 0;
    }
    return false;
  });

  // The rows' units, bookmarks and properties in the new order. The stretch keeps its length,
  // so the units are written in place and nothing outside it moves.
  Story& st = d.story(s);
  std::vector<Unit> units;
  units.reserve(static_cast<size_t>(to - from));
  std::vector<Row> rows;
  std::vector<Pos> newStart(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    int r = order[static_cast<size_t>(i)];
    const auto& rs = span.rows[static_cast<size_t>(firstRow + r)];
    newStart[static_cast<size_t>(r)] = from + static_cast<Pos>(units.size());
    for (Pos p = rs.start; p <= rs.rowMark; ++p) units.push_back(st.at(p));
    rows.push_back(t.rows[static_cast<size_t>(firstRow + r)]);
  }
  auto rowOf = [&](Pos p) {
    for (int r = 0; r < n; ++r) {
      const auto& rs = span.rows[static_cast<size_t>(firstRow + r)];
      if (p >= rs.start && p <= rs.rowMark) return r;
    }
    return -1;
  };
  struct Moved {
    std::u16string name;
    Pos start, end;
  };
  std::vector<Moved> moved;
  for (const Bookmark* b : d.bookmarksByName()) {
    if (b->story != s || b->start < from || b->end > to) continue;
    int r = rowOf(b->start);
    int re = b->end > b->start ? rowOf(b->end - 1) : r;
    if (r < 0 || r != re) continue;  // a bookmark across rows stays where it is
    Pos shift =
        newStart[static_cast<size_t>(r)] - span.rows[static_cast<size_t>(firstRow + r)].start;
    moved.push_back({b->name, b->start + shift, b->end + shift});
  }
  for (Pos p = from; p < to; ++p) st.unitRef(p) = units[static_cast<size_t>(p - from)];
  for (int i = 0; i < n; ++i)
    t.rows[static_cast<size_t>(firstRow + i)] = std::move(rows[static_cast<size_t>(i)]);
  for (const auto& m : moved) d.addBookmark(m.name, s, m.start, m.end);
  d.tableGeometryChanged();
}

}  // namespace eword::model
