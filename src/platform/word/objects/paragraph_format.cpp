#include "platform/word/objects/paragraph_format.h"

#include <algorithm>

#include "platform/word/constants/word_constants.h"

namespace eword::content {

using namespace eword::model;
using ole::Args;
using ole::MemberKind;
using ole::Variant;

namespace {
// The marks of the paragraphs a range touches; end-of-row marks count only when nothing else
// does (their formatting is not what the learner sees).
std::vector<Pos> paragraphMarks(const Document& doc, const TrackedRange& r) {
  const Story& st = doc.story(r.story);
  Pos s = std::clamp(r.start, 0, st.size() - 1);
  Pos e = std::clamp(r.end, s, st.size());
  size_t first = st.paragraphAt(s), last = st.paragraphAt(e > s ? e - 1 : s);
  std::vector<Pos> marks, rows;
  for (size_t i = first; i <= last; ++i) {
    Pos m = st.layout().marks[i];
    (st.at(m).ch == kRowMark ? rows : marks).push_back(m);
  }
  return marks.empty() ? rows : marks;
}

template <class T, class F>
std::optional<T> paraValue(const Document& doc, const TrackedRange& r, F&& get) {
  const Story& st = doc.story(r.story);
  std::optional<T> v;
  for (Pos m : paragraphMarks(doc, r)) {
    T x = get(doc.paraFormat(st.at(m).para));
    if (v && !(*v == x)) return std::nullopt;
    v = x;
  }
  return v;
}
}  // namespace

Variant readAlignment(const Document& doc, const TrackedRange& r) {
  auto v = paraValue<int32_t>(doc, r, [](const ParaFormat& f) { return f.alignment; });
  return Variant(v ? *v : wd::wdUndefined);
}

void writeAlignment(Document& doc, const TrackedRange& r, int32_t v) {
  if (v < 0 || v > 9 || v == 6) raiseWordError(WordError::OutOfRange);
  doc.changeParagraphs(r.story, r.start, r.end, [&](ParaFormat& f) { f.alignment = v; });
}

Variant readHyphenation(const Document& doc, const TrackedRange& r) {
  auto v = paraValue<bool>(doc, r, [](const ParaFormat& f) { return f.hyphenation; });
  if (!v) return Variant(wd::wdUndefined);
  return Variant(*v ? int32_t{-1} : int32_t{0});
}

void writeHyphenation(Document& doc, const TrackedRange& r, const Variant& v) {
  bool current = readHyphenation(doc, r).toLong() == -1;
  bool b = wordBool(v, current);
  doc.changeParagraphs(r.story, r.start, r.end, [&](ParaFormat& f) { f.hyphenation = b; });
}

std::optional<std::u16string> readParagraphStyle(const Document& doc, const TrackedRange& r) {
  return paraValue<std::u16string>(doc, r, [](const ParaFormat& f) { return f.style; });
}

void writeParagraphStyle(Document& doc, const TrackedRange& r, const std::u16string& localName) {
  doc.changeParagraphs(r.story, r.start, r.end, [&](ParaFormat& f) { f.style = localName; });
}

const ole::MemberTable<ParagraphFormat>& ParagraphFormat::members() {
  static const ole::MemberTable<ParagraphFormat> t{
      {"Alignment", 1, MemberKind::Get,
       [](ParagraphFormat& p, Args&) { return readAlignment(p.model(), *p.r_); }},
      {"Alignment", 1, MemberKind::Put,
       [](ParagraphFormat& p, Args& a) {
         writeAlignment(p.model(), *p.r_, a.value().toLong());
         p.changed();
         return Variant();
       }},
      {"Hyphenation", 2, MemberKind::Get,
       [](ParagraphFormat& p, Args&) { return readHyphenation(p.model(), *p.r_); }},
      {"Hyphenation", 2, MemberKind::Put,
       [](ParagraphFormat& p, Args& a) {
         writeHyphenation(p.model(), *p.r_, a.value());
         p.changed();
         return Variant();
       }},
  };
  return t;
}

}  // namespace eword::content
