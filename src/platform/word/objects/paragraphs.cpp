#include "platform/word/objects/paragraphs.h"

#include <algorithm>

#include "platform/word/objects/paragraph_format.h"
#include "platform/word/objects/range.h"

namespace eword::content {

using namespace eword::model;
using ole::Args;
using ole::MemberKind;
using ole::Variant;

std::pair<size_t, size_t> Paragraphs::span() const {
  const Story& st = model().story(r_->story);
  Pos s = std::clamp(r_->start, 0, st.size() - 1);
  Pos e = std::clamp(r_->end, s, st.size());
  return {st.paragraphAt(s), st.paragraphAt(e > s ? e - 1 : s)};
}

namespace {
Variant paragraphObject(const std::shared_ptr<OpenDocument>& doc, StoryId story, size_t index) {
  const Story& st = doc->model().story(story);
  auto r = doc->model().track(story, st.paragraphStart(index), st.paragraphEnd(index));
  return Variant(ole::make<Paragraph>(doc, std::move(r))->ref());
}
}  // namespace

const ole::MemberTable<Paragraphs>& Paragraphs::members() {
  static const ole::MemberTable<Paragraphs> t{
      {"Item",
       0,
       MemberKind::Method,
       [](Paragraphs& p, Args& a) {
         auto [first, last] = p.span();
         int32_t i = a[0].toLong();
         if (i < 1 || static_cast<size_t>(i) > last - first + 1)
           raiseWordError(WordError::MemberNotFound);
         return paragraphObject(p.doc(), p.r_->story, first + static_cast<size_t>(i) - 1);
       },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](Paragraphs& p, Args&) {
         auto [first, last] = p.span();
         return Variant(static_cast<int32_t>(last - first + 1));
       }},
      {"First", 2, MemberKind::Get,
       [](Paragraphs& p, Args&) { return paragraphObject(p.doc(), p.r_->story, p.span().first); }},
      {"Last", 3, MemberKind::Get,
       [](Paragraphs& p, Args&) { return paragraphObject(p.doc(), p.r_->story, p.span().second); }},
      {"Alignment", 4, MemberKind::Get,
       [](Paragraphs& p, Args&) { return readAlignment(p.model(), *p.r_); }},
      {"Alignment", 4, MemberKind::Put,
       [](Paragraphs& p, Args& a) {
         writeAlignment(p.model(), *p.r_, a.value().toLong());
         p.changed();
         return Variant();
       }},
      {"Format", 5, MemberKind::Get,
       [](Paragraphs& p, Args&) {
         p.model();
         return Variant(ole::make<ParagraphFormat>(p.doc(), p.r_)->ref());
       }},
  };
  return t;
}

const ole::MemberTable<Paragraph>& Paragraph::members() {
  static const ole::MemberTable<Paragraph> t{
      {"Range", 0, MemberKind::Get,
       [](Paragraph& p, Args&) {
         p.model();
         return Range::make(p.doc(), p.r_->story, p.r_->start, p.r_->end);
       }},
      {"Alignment", 1, MemberKind::Get,
       [](Paragraph& p, Args&) { return readAlignment(p.model(), *p.r_); }},
      {"Alignment", 1, MemberKind::Put,
       [](Paragraph& p, Args& a) {
         writeAlignment(p.model(), *p.r_, a.value().toLong());
         p.changed();
         return Variant();
       }},
      {"Format", 2, MemberKind::Get,
       [](Paragraph& p, Args&) {
         p.model();
         return Variant(ole::make<ParagraphFormat>(p.doc(), p.r_)->ref());
       }},
      {"Hyphenation", 3, MemberKind::Get,
       [](Paragraph& p, Args&) { return readHyphenation(p.model(), *p.r_); }},
  };
  return t;
}

const ole::MemberTable<Characters>& Characters::members() {
  static const ole::MemberTable<Characters> t{
      {"Item",
       0,
       MemberKind::Method,
       [](Characters& c, Args& a) {
         const Story& st = c.model().story(c.r_->story);
         Pos s = std::clamp(c.r_->start, 0, st.size());
         Pos e = std::clamp(c.r_->end, s, st.size());
         int32_t i = a[0].toLong();
         if (i < 1 || i > e - s) raiseWordError(WordError::MemberNotFound);
         return Range::make(c.doc(), c.r_->story, s + i - 1, s + i);
       },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](Characters& c, Args&) {
         const Story& st = c.model().story(c.r_->story);
         Pos s = std::clamp(c.r_->start, 0, st.size());
         Pos e = std::clamp(c.r_->end, s, st.size());
         return Variant(std::max<int32_t>(e - s, 1));
       }},
  };
  return t;
}

}  // namespace eword::content
