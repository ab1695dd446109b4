#include "platform/word/objects/shapes/inline_shape.h"

#include "platform/word/model/document.h"
#include "platform/word/model/shapes/shape_editing.h"
#include "platform/word/objects/document_content.h"
#include "platform/word/objects/shapes/fill_format.h"
#include "platform/word/objects/shapes/line_format.h"
#include "platform/word/objects/shapes/picture_format.h"
#include "platform/word/objects/shapes/shape.h"
#include "platform/word/objects/shapes/text_effect_format.h"

namespace eword::shapes {
namespace {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

template <float model::InlineObject::*Field>
Variant getF(InlineShape& self, Args&) {
  return single(self.target().object().*Field);
}
template <float model::InlineObject::*Field>
Variant putF(InlineShape& self, Args& a) {
  float f = readPoints(a.value());
  self.target().object().*Field = f;
  self.target().changed();
  return Variant();
}

}  // namespace

const ole::MemberTable<InlineShape>& InlineShape::members() {
  static const ole::MemberTable<InlineShape> table{
      {"Type", 1, MemberKind::Get,
       [](InlineShape& self, Args&) { return Variant(self.target().object().type); }},
      {"Range", 2, MemberKind::Get,
       [](InlineShape& self, Args&) {
         (void)self.target().object();
         auto& doc = self.target().document();
         model::StoryId story = model::shapes::storyOfObject(doc, self.target().id);
         if (story < 0) raiseWordError(WordError::ObjectDeleted);
         model::Pos at = model::shapes::drawingOf(doc).positionOf(doc, story, self.target().id);
         return content::storyRange(self.target().doc, story, at, at + 1);
       }},
      {"TextEffect", 3, MemberKind::Get,
       [](InlineShape& self, Args&) {
         if (!self.target().textEffect()) raiseNotAvailable(u"the object is not WordArt");
         return TextEffectFormat::make(self.target());
       }},
      {"PictureFormat", 4, MemberKind::Get,
       [](InlineShape& self, Args&) {
         if (!self.target().picture()) raiseNotAvailable(u"the object is not a picture");
         return PictureFormat::make(self.target());
       }},
      {"Width", 5, MemberKind::Get, &getF<&model::InlineObject::width>},
      {"Width", 5, MemberKind::Put, &putF<&model::InlineObject::width>},
      {"Height", 6, MemberKind::Get, &getF<&model::InlineObject::height>},
      {"Height", 6, MemberKind::Put, &putF<&model::InlineObject::height>},
      {"Delete", 7, MemberKind::Method,
       [](InlineShape& self, Args&) {
         (void)self.target().object();
         auto& doc = self.target().document();
         model::StoryId story = model::shapes::storyOfObject(doc, self.target().id);
         if (story < 0) raiseWordError(WordError::ObjectDeleted);
         model::shapes::deleteInline(doc, story, self.target().id);
         self.target().changed();
         return Variant();
       }},
      {"Fill", 9, MemberKind::Get,
       [](InlineShape& self, Args&) {
         (void)self.target().object();
         return FillFormat::make(self.target());
       }},
      {"Line", 10, MemberKind::Get,
       [](InlineShape& self, Args&) {
         (void)self.target().object();
         return LineFormat::make(self.target());
       }},
      {"LockAspectRatio", 11, MemberKind::Get,
       [](InlineShape& self, Args&) {
         return triState(self.target().object().lockAspectRatio.value_or(true));
       }},
      {"LockAspectRatio", 11, MemberKind::Put,
       [](InlineShape& self, Args& a) {
         bool b = readTriState(a.value());
         self.target().object().lockAspectRatio = b;
         self.target().changed();
         return Variant();
       }},
      {"ConvertToShape", 8, MemberKind::Method,
       [](InlineShape& self, Args&) {
         (void)self.target().object();
         model::ShapeId id =
             model::shapes::convertToFloating(self.target().document(), self.target().id);
         self.target().changed();
         return Shape::make(ShapeRef{self.target().doc, false, id});
       }},
  };
  return table;
}

}  // namespace eword::shapes
