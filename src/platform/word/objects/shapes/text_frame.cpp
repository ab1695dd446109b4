#include "platform/word/objects/shapes/text_frame.h"

#include "platform/word/model/document.h"
#include "platform/word/objects/document_content.h"

namespace eword::shapes {
namespace {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

// The story of the frame's text. An AutoShape gets one the first time its text is asked for,
// as Word adds a text frame when text is typed into a drawing.
model::StoryId textStory(const ShapeRef& ref) {
  auto& s = ref.shape();
  if (s.textStory >= 0 && ref.document().hasStory(s.textStory)) return s.textStory;
  s.textStory = ref.document().addStory(model::StoryKind::TextFrame);
  return s.textStory;
}

bool hasText(const ShapeRef& ref) {
  auto& s = ref.shape();
  if (s.textStory < 0 || !ref.document().hasStory(s.textStory)) return false;
  // The final paragraph mark alone is no text.
  return ref.document().story(s.textStory).size() > 1;
}

// The inner margins: points as given, not negative.
template <float model::FloatingShape::*Field>
Variant getMargin(TextFrame& self, Args&) {
  return single(self.target().shape().*Field);
}
template <float model::FloatingShape::*Field>
Variant putMargin(TextFrame& self, Args& a) {
  float f = readPoints(a.value());
  self.target().shape().*Field = f;
  self.target().changed();
  return Variant();
}

}  // namespace

const ole::MemberTable<TextFrame>& TextFrame::members() {
  static const ole::MemberTable<TextFrame> table{
      {"HasText", 1, MemberKind::Get,
       [](TextFrame& self, Args&) { return triState(hasText(self.target())); }},
      {"TextRange", 2, MemberKind::Get,
       [](TextFrame& self, Args&) {
         model::StoryId story = textStory(self.target());
         return content::storyRange(self.target().doc, story, 0,
                                    self.target().document().story(story).size());
       }},
      {"Orientation", 3, MemberKind::Get,
       [](TextFrame& self, Args&) { return Variant(self.target().shape().textOrientation); }},
      {"Orientation", 3, MemberKind::Put,
       [](TextFrame& self, Args& a) {
         int32_t o = a.value().toLong();
         if (o < 1 || o > 6) raiseWordError(WordError::OutOfRange);
         self.target().shape().textOrientation = o;
         self.target().changed();
         return Variant();
       }},
      {"MarginLeft", 4, MemberKind::Get, &getMargin<&model::FloatingShape::textMarginLeft>},
      {"MarginLeft", 4, MemberKind::Put, &putMargin<&model::FloatingShape::textMarginLeft>},
      {"MarginRight", 5, MemberKind::Get, &getMargin<&model::FloatingShape::textMarginRight>},
      {"MarginRight", 5, MemberKind::Put, &putMargin<&model::FloatingShape::textMarginRight>},
      {"MarginTop", 6, MemberKind::Get, &getMargin<&model::FloatingShape::textMarginTop>},
      {"MarginTop", 6, MemberKind::Put, &putMargin<&model::FloatingShape::textMarginTop>},
      {"MarginBottom", 7, MemberKind::Get, &getMargin<&model::FloatingShape::textMarginBottom>},
      {"MarginBottom", 7, MemberKind::Put, &putMargin<&model::FloatingShape::textMarginBottom>},
  };
  return table;
}

}  // namespace eword::shapes
