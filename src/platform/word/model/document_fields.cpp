// Fields of a document: insertion, their code and result, and the computing of results.
#include <algorithm>

#include "platform/unicode/unicode.h"
#include "platform/word/model/document.h"
#include "platform/word/model/formula.h"
#include "platform/word/word_object.h"

namespace eword::model {

namespace {

std::u16string plainText(const Story& st, Pos a, Pos b) {
  std::u16string out;
  for (Pos p = a; p < b; ++p) out += st.at(p).ch;
  return out;
}

std::u16string keywordOf(std::u16string_view code) {
  size_t i = 0;
  while (i < code.size() && code[i] == u' ') ++i;
  if (i < code.size() && code[i] == u'=') return u"=";
  size_t e = i;
  while (e < code.size() && code[e] != u' ' && code[e] != u'\\') ++e;
  return text::ucase(code.substr(i, e - i));
}

const StoryLayout::FieldSpan* fieldAt(const Story& st, Pos begin) {
  for (const auto& f : st.layout().fields)
    if (f.begin == begin) return &f;
  return nullptr;
}

}  // namespace

std::u16string Document::fieldCode(StoryId s, const StoryLayout::FieldSpan& f) const {
  const Story& st = story(s);
  return plainText(st, f.begin + 1, f.separator >= 0 ? f.separator : f.end);
}

std::u16string Document::fieldResult(StoryId s, const StoryLayout::FieldSpan& f) const {
  if (f.separator < 0) return {};
  return text(s, f.separator + 1, f.end, false);
}

Pos Document::insertField(StoryId s, Pos start, Pos end, std::u16string_view code) {
  if (start < end) erase(s, start, end);
  Unit model = unitForInsertion(s, start, kFieldBegin);
  std::vector<Unit> units;
  auto add = [&](char16_t c) {
    Unit u = model;
    u.ch = c;
    units.push_back(u);
  };
  add(kFieldBegin);
  for (char16_t c : code) {
    if (c == u'\r' || c == u'\n' || c == kCellMark || c == kFieldBegin || c == kFieldEnd ||
        c == kFieldSeparator || c == kRowMark)
      continue;
    add(c);
  }
  add(kFieldSeparator);
  add(kFieldEnd);
  replaceUnits(s, start, 0, units);
  updateField(s, start);
  const auto* f = fieldAt(story(s), start);
  return f ? f->end + 1 : start + static_cast<Pos>(units.size());
}

void Document::updateField(StoryId s, Pos begin) {
  const Story& st = story(s);
  const auto* found = fieldAt(st, begin);
  if (!found) return;
  const StoryLayout::FieldSpan f = *found;
  std::u16string code = fieldCode(s, f);
  std::u16string kw = keywordOf(code);
  std::u16string result;
  if (kw == u"=") {
    FormulaContext ctx;
    if (auto cell = cellAt(s, begin)) {
      const Table& t = table(cell->table);
      ctx.row = cell->row;
      ctx.cell = cell->cell;
      ctx.rowCount = static_cast<int>(t.rows.size());
      TableId id = cell->table;
      ctx.cellCount = [this, id](int r) {
        return static_cast<int>(table(id).rows[static_cast<size_t>(r)].cells.size());
      };
      ctx.cellText = [this, id, s](int r, int c) {
        CellSpan cs = cellSpan({id, r, c});
        return text(s, cs.start, cs.mark, false);
      };
    }
    ctx.bookmarkText = [this](std::u16string_view name) -> std::optional<std::u16string> {
      const Bookmark* b = bookmark(name);
      if (!b) return std::nullopt;
      return text(b->story, b->start, b->end, false);
    };
    result = formulaResult(code, ctx);
  } else if (kw == u"PAGE" || kw == u"NUMPAGES" || kw == u"SECTION" || kw == u"SECTIONPAGES") {
    result = u"1";
  } else if (kw == u"REF" || (!kw.empty() && bookmark(kw))) {
    size_t i = code.find_first_not_of(u' ');
    if (kw == u"REF") {
      i = code.find_first_not_of(u' ', i + 3);
    }
    size_t e = code.find(u' ', i);
    std::u16string name =
        i == std::u16string::npos
            ? std::u16string()
            : code.substr(i, e == std::u16string::npos ? std::u16string::npos : e - i);
    const Bookmark* b = bookmark(name);
    result = b ? text(b->story, b->start, b->end, false) : u"Error! Reference source not found.";
  } else {
    // Fields whose result this Word does not compute keep the result they have.
    return;
  }
  Unit model = st.at(f.begin);
  std::vector<Unit> units;
  for (char16_t c : result) {
    Unit u = model;
    u.ch = c == u'\r' ? u' ' : c;
    if (u.ch == kCellMark) continue;
    units.push_back(u);
  }
  Pos from = f.separator + 1;
  replaceUnits(s, from, f.end - from, units);
}

}  // namespace eword::model
