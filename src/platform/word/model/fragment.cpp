#include "platform/word/model/fragment.h"

#include <algorithm>

#include "platform/word/model/shapes/drawing.h"
#include "platform/word/word_errors.h"

namespace eword::model {

Fragment copyFragment(const Document& doc, StoryId s, Pos start, Pos end) {
  const Story& st = doc.story(s);
  start = std::clamp<Pos>(start, 0, st.size());
  end = std::clamp<Pos>(end, start, st.size());
  if (end > start && st.at(end - 1).ch == kCellMark) --end;  // a selected cell: its text
  // Fields wholly inside keep their marks.
  std::vector<char> keep(static_cast<size_t>(end - start), 1);
  for (const auto& f : st.layout().fields) {
    bool inside = f.begin >= start && f.end < end;
    if (inside) continue;
    for (Pos p : {f.begin, f.separator, f.end})
      if (p >= start && p < end) keep[static_cast<size_t>(p - start)] = 0;
  }
  const auto* drawing = dynamic_cast<const Drawing*>(doc.findPart(Drawing::kPartName));
  Fragment out;
  out.items.reserve(keep.size());
  for (Pos p = start; p < end; ++p) {
    const Unit& u = st.at(p);
    if (u.ch == kCellMark || u.ch == kRowMark)
      raiseNotAvailable(u"the selection holds part of a table, which is not copied");
    if (u.ch == kKeptContent) raiseNotAvailable(kKeptContentReason);
    if (!keep[static_cast<size_t>(p - start)]) continue;
    Fragment::Item it;
    it.ch = u.ch;
    it.font = doc.charFormat(u.font);
    it.para = doc.paraFormat(u.para);
    if (u.ch == kInlineObject) {
      const InlineObject* o = drawing ? drawing->object(u.object) : nullptr;
      if (!o) continue;
      it.object = *o;
    }
    out.items.push_back(std::move(it));
  }
  return out;
}

Pos pasteFragment(Document& doc, StoryId s, Pos start, Pos end, const Fragment& f,
                  PasteFormatting how) {
  if (end > start) doc.erase(s, start, end);
  Unit model = doc.unitForInsertion(s, start, u'x');
  const CharFormat there = doc.charFormat(model.font);
  std::vector<Unit> units;
  units.reserve(f.items.size());
  // For plain text, the fields open at each point (they nest) and whether each is still in
  // its code, which is left out.
  std::vector<bool> fields;
  auto inCode = [&] { return std::find(fields.begin(), fields.end(), true) != fields.end(); };
  for (const auto& it : f.items) {
    if (how == PasteFormatting::PlainText) {
      if (it.ch == kFieldBegin) {
        fields.push_back(true);
        continue;
      }
      if (it.ch == kFieldSeparator) {
        if (!fields.empty()) fields.back() = false;
        continue;
      }
      if (it.ch == kFieldEnd) {
        if (!fields.empty()) fields.pop_back();
        continue;
      }
      if (inCode() || it.object) continue;
    }
    Unit u = model;
    u.ch = it.ch;
    CharFormat font = it.font;
    if (how == PasteFormatting::Surrounding) {
      font = there;
      font.bold = it.font.bold;
      font.italic = it.font.italic;
      font.underline = it.font.underline;
    } else if (how == PasteFormatting::PlainText) {
      font = there;
    }
    u.font = doc.internCharFormat(font);
    if (endsParagraph(it.ch) && how == PasteFormatting::Source)
      u.para = doc.internParaFormat(it.para);
    if (it.object) {
      InlineObject o = *it.object;
      o.id = 0;
      u.object = doc.part<Drawing>().addObject(std::move(o));
    }
    units.push_back(u);
  }
  if (!units.empty()) doc.replaceUnits(s, start, 0, units);
  return start + static_cast<Pos>(units.size());
}

}  // namespace eword::model
