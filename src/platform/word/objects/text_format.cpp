#include "platform/word/objects/text_format.h"

#include <algorithm>
#include <cmath>

#include "platform/word/constants/word_constants.h"

namespace eword::content {

using namespace eword::model;
using ole::Args;
using ole::MemberKind;
using ole::Variant;

std::vector<Pos> formattedPositions(const Document& doc, const TrackedRange& r) {
  const Story& st = doc.story(r.story);
  Pos s = std::clamp(r.start, 0, st.size() - 1);
  Pos e = std::clamp(r.end, s, st.size());
  std::vector<Pos> out;
  int fieldDepth = 0;
  for (Pos p = s; p < e; ++p) {
    char16_t c = st.at(p).ch;
    if (c == kFieldBegin) ++fieldDepth;
    if (c == kFieldEnd) --fieldDepth;
    if (endsParagraph(c) || c == kFieldBegin || c == kFieldSeparator || c == kFieldEnd) continue;
    out.push_back(p);
  }
  if (out.empty()) out.push_back(s);
  return out;
}

namespace {
template <class T, class F>
std::optional<T> fontValue(const Document& doc, const TrackedRange& r, F&& get) {
  const Story& st = doc.story(r.story);
  std::optional<T> v;
  for (Pos p : formattedPositions(doc, r)) {
    T x = get(doc.charFormat(st.at(p).font));
    if (v && !(*v == x)) return std::nullopt;
    v = x;
  }
  return v;
}

Pos endOf(const Document& doc, const TrackedRange& r) {
  return std::clamp(r.end, 0, doc.story(r.story).size());
}
}  // namespace

Variant readBold(const Document& doc, const TrackedRange& r) {
  auto v = fontValue<bool>(doc, r, [](const CharFormat& f) { return f.bold; });
  if (!v) return Variant(wd::wdUndefined);
  return Variant(*v ? int32_t{-1} : int32_t{0});
}

void writeBold(Document& doc, const TrackedRange& r, const Variant& v) {
  bool current = readBold(doc, r).toLong() == -1;
  bool b = wordBool(v, current);
  doc.changeFont(r.story, r.start, endOf(doc, r), [&](CharFormat& f) { f.bold = b; });
}

Variant readItalic(const Document& doc, const TrackedRange& r) {
  auto v = fontValue<bool>(doc, r, [](const CharFormat& f) { return f.italic; });
  if (!v) return Variant(wd::wdUndefined);
  return Variant(*v ? int32_t{-1} : int32_t{0});
}

void writeItalic(Document& doc, const TrackedRange& r, const Variant& v) {
  bool current = readItalic(doc, r).toLong() == -1;
  bool b = wordBool(v, current);
  doc.changeFont(r.story, r.start, endOf(doc, r), [&](CharFormat& f) { f.italic = b; });
}

const ole::MemberTable<Font>& Font::members() {
  static const ole::MemberTable<Font> t{
      {"Size", 1, MemberKind::Get,
       [](Font& f, Args&) {
         auto v = fontValue<float>(f.model(), *f.r_, [](const CharFormat& c) { return c.size; });
         return Variant(v ? *v : static_cast<float>(wd::wdUndefined));
       }},
      {"Size", 1, MemberKind::Put,
       [](Font& f, Args& a) {
         float s = a.value().toSingle();
         if (s < model::kMinFontSize || s > model::kMaxFontSize)
           raiseWordError(WordError::OutOfRange);
         // Word keeps sizes in half points.
         s = static_cast<float>(std::round(s * 2) / 2);
         f.model().changeFont(f.r_->story, f.r_->start, endOf(f.model(), *f.r_),
                              [&](CharFormat& c) { c.size = s; });
         f.changed();
         return Variant();
       }},
      {"Color", 2, MemberKind::Get,
       [](Font& f, Args&) {
         auto v = fontValue<int32_t>(f.model(), *f.r_, [](const CharFormat& c) { return c.color; });
         return Variant(v ? *v : wd::wdUndefined);
       }},
      {"Color", 2, MemberKind::Put,
       [](Font& f, Args& a) {
         int32_t c = a.value().toLong();
         f.model().changeFont(f.r_->story, f.r_->start, endOf(f.model(), *f.r_),
                              [&](CharFormat& x) { x.color = c; });
         f.changed();
         return Variant();
       }},
      {"Bold", 3, MemberKind::Get, [](Font& f, Args&) { return readBold(f.model(), *f.r_); }},
      {"Bold", 3, MemberKind::Put,
       [](Font& f, Args& a) {
         writeBold(f.model(), *f.r_, a.value());
         f.changed();
         return Variant();
       }},
      {"Italic", 4, MemberKind::Get, [](Font& f, Args&) { return readItalic(f.model(), *f.r_); }},
      {"Italic", 4, MemberKind::Put,
       [](Font& f, Args& a) {
         writeItalic(f.model(), *f.r_, a.value());
         f.changed();
         return Variant();
       }},
      {"Name", 0, MemberKind::Get,
       [](Font& f, Args&) {
         auto v = fontValue<std::u16string>(f.model(), *f.r_,
                                            [](const CharFormat& c) { return c.name; });
         return Variant(v.value_or(u""));
       }},
      {"Name", 0, MemberKind::Put,
       [](Font& f, Args& a) {
         std::u16string n = a.value().toString();
         f.model().changeFont(f.r_->story, f.r_->start, endOf(f.model(), *f.r_),
                              [&](CharFormat& x) { x.name = n; });
         f.changed();
         return Variant();
       }},
      // The colour as an index of Word's palette (WdColorIndex).
      {"ColorIndex", 5, MemberKind::Get,
       [](Font& f, Args&) {
         auto v = fontValue<int32_t>(f.model(), *f.r_, [](const CharFormat& c) { return c.color; });
         return Variant(v ? indexOfColor(*v) : wd::wdUndefined);
       }},
      {"ColorIndex", 5, MemberKind::Put,
       [](Font& f, Args& a) {
         int32_t c = colorOfIndex(a.value().toLong());
         f.model().changeFont(f.r_->story, f.r_->start, endOf(f.model(), *f.r_),
                              [&](CharFormat& x) { x.color = c; });
         f.changed();
         return Variant();
       }},
  };
  return t;
}

}  // namespace eword::content
