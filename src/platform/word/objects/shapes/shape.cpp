#include "platform/word/objects/shapes/shape.h"

#include <algorithm>
#include <cmath>

#include "platform/word/constants/word_constants.h"
#include "platform/word/model/document.h"
#include "platform/word/model/shapes/shape_editing.h"
#include "platform/word/objects/document_content.h"
#include "platform/word/objects/shapes/fill_format.h"
#include "platform/word/objects/shapes/inline_shape.h"
#include "platform/word/objects/shapes/line_format.h"
#include "platform/word/objects/shapes/picture_format.h"
#include "platform/word/objects/shapes/text_effect_format.h"
#include "platform/word/objects/shapes/text_frame.h"
#include "platform/word/objects/shapes/wrap_format.h"
#include "platform/word/word_access.h"

namespace eword::shapes {
namespace {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

// The position and size are stored in whole twips.
void store(model::Twips& field, float v) {
  field = model::Twips::fromPoints(v);
}

// A member of the shape, read and written as a Single.
template <auto Field>
Variant getF(Shape& self, Args&) {
  return single(self.target().shape().*Field);
}
template <auto Field>
Variant putF(Shape& self, Args& a) {
  float f = a.value().toSingle();
  if (!std::isfinite(f)) raiseWordError(WordError::OutOfRange);
  store(self.target().shape().*Field, f);
  self.target().changed();
  return Variant();
}
template <auto Field>
Variant putSize(Shape& self, Args& a) {
  float f = readPoints(a.value());
  store(self.target().shape().*Field, f);
  self.target().changed();
  return Variant();
}

// IncrementLeft, IncrementTop: the shape moved by that many points.
template <auto Field>
Variant increment(Shape& self, Args& a) {
  float f = a[0].toSingle();
  if (!std::isfinite(f)) raiseWordError(WordError::OutOfRange);
  auto& field = self.target().shape().*Field;
  store(field, field + f);
  self.target().changed();
  return Variant();
}

// ScaleHeight, ScaleWidth: the size times the factor, from the current size. The original size
// of a picture is not kept, so RelativeToOriginalSize True is refused (4605), as Word refuses it
// for shapes other than pictures.
template <auto Field>
Variant scale(Shape& self, Args& a) {
  float f = a[0].toSingle();
  if (!std::isfinite(f) || f < 0) raiseWordError(WordError::OutOfRange);
  if (a.has(1) && readTriState(a[1]))
    raiseNotAvailable(u"the original size of the drawing object is not known");
  auto& field = self.target().shape().*Field;
  store(field, field * f);
  self.target().changed();
  return Variant();
}

bool isAutoShapeForm(int32_t t) {
  return t >= wd::msoShapeRectangle && t < wd::msoShapeNotPrimitive;
}

}  // namespace

void selectShape(const ShapeRef& ref) {
  auto& s = ref.shape();
  const auto& story = ref.document().story(s.anchorStory);
  model::Pos at = std::clamp<model::Pos>(s.anchor, 0, story.size() - 1);
  SelectionExtras x;
  x.shape = ref.id;
  auto word = ref.doc->word();
  if (!word) raiseWordError(WordError::ObjectDeleted);
  selectWithExtras(*word, ref.doc, s.anchorStory, at, at, x);
}

const ole::MemberTable<Shape>& Shape::members() {
  static const ole::MemberTable<Shape> table{
      {"Name", 1, MemberKind::Get,
       [](Shape& self, Args&) { return Variant(self.target().shape().name); }},
      {"Name", 1, MemberKind::Put,
       [](Shape& self, Args& a) {
         std::u16string name = a.value().toString();
         if (name.empty()) raiseWordError(WordError::OutOfRange);
         self.target().shape().name = name;
         self.target().changed();
         return Variant();
       }},
      {"Type", 2, MemberKind::Get,
       [](Shape& self, Args&) { return Variant(self.target().shape().type); }},
      {"AutoShapeType", 3, MemberKind::Get,
       [](Shape& self, Args&) { return Variant(self.target().shape().autoShapeType); }},
      {"AutoShapeType", 3, MemberKind::Put,
       [](Shape& self, Args& a) {
         auto& s = self.target().shape();
         int32_t t = a.value().toLong();
         if (s.type != wd::msoAutoShape && s.type != wd::msoTextBox)
           raiseNotAvailable(u"the drawing object is not an AutoShape");
         if (!isAutoShapeForm(t)) raiseWordError(WordError::OutOfRange);
         s.autoShapeType = t;
         self.target().changed();
         return Variant();
       }},
      {"Height", 4, MemberKind::Get, &getF<&model::FloatingShape::height>},
      {"Height", 4, MemberKind::Put, &putSize<&model::FloatingShape::height>},
      {"Width", 5, MemberKind::Get, &getF<&model::FloatingShape::width>},
      {"Width", 5, MemberKind::Put, &putSize<&model::FloatingShape::width>},
      {"Left", 6, MemberKind::Get, &getF<&model::FloatingShape::left>},
      {"Left", 6, MemberKind::Put, &putF<&model::FloatingShape::left>},
      {"Top", 7, MemberKind::Get, &getF<&model::FloatingShape::top>},
      {"Top", 7, MemberKind::Put, &putF<&model::FloatingShape::top>},
      {"RelativeHorizontalPosition", 8, MemberKind::Get,
       [](Shape& self, Args&) { return Variant(self.target().shape().relativeHorizontal); }},
      {"RelativeHorizontalPosition", 8, MemberKind::Put,
       [](Shape& self, Args& a) {
         int32_t r = a.value().toLong();
         auto& s = self.target().shape();
         if (r < wd::wdRelativeHorizontalPositionMargin ||
             r > wd::wdRelativeHorizontalPositionCharacter)
           raiseWordError(WordError::OutOfRange);
         s.relativeHorizontal = r;
         self.target().changed();
         return Variant();
       }},
      {"RelativeVerticalPosition", 9, MemberKind::Get,
       [](Shape& self, Args&) { return Variant(self.target().shape().relativeVertical); }},
      {"RelativeVerticalPosition", 9, MemberKind::Put,
       [](Shape& self, Args& a) {
         int32_t r = a.value().toLong();
         auto& s = self.target().shape();
         if (r < wd::wdRelativeVerticalPositionMargin || r > wd::wdRelativeVerticalPositionLine)
           raiseWordError(WordError::OutOfRange);
         s.relativeVertical = r;
         self.target().changed();
         return Variant();
       }},
      {"Rotation", 10, MemberKind::Get, &getF<&model::FloatingShape::rotation>},
      {"Rotation", 10, MemberKind::Put,
       [](Shape& self, Args& a) {
         float f = a.value().toSingle();
         if (!std::isfinite(f)) raiseWordError(WordError::OutOfRange);
         // Word keeps the angle between 0 and 360: -90 reads back as 270.
         float r = std::fmod(f, 360.0f);
         if (r < 0) r += 360.0f;
         if (r == 360.0f) r = 0;
         self.target().shape().rotation = r;
         self.target().changed();
         return Variant();
       }},
      {"TextFrame", 11, MemberKind::Get,
       [](Shape& self, Args&) {
         auto& s = self.target().shape();
         if (s.type != wd::msoAutoShape && s.type != wd::msoTextBox)
           raiseNotAvailable(u"the drawing object does not support attached text");
         return TextFrame::make(self.target());
       }},
      {"WrapFormat", 12, MemberKind::Get,
       [](Shape& self, Args&) {
         (void)self.target().shape();
         return WrapFormat::make(self.target());
       }},
      {"Fill", 13, MemberKind::Get,
       [](Shape& self, Args&) {
         (void)self.target().shape();
         return FillFormat::make(self.target());
       }},
      {"Line", 14, MemberKind::Get,
       [](Shape& self, Args&) {
         (void)self.target().shape();
         return LineFormat::make(self.target());
       }},
      {"PictureFormat", 15, MemberKind::Get,
       [](Shape& self, Args&) {
         if (!self.target().picture()) raiseNotAvailable(u"the drawing object is not a picture");
         return PictureFormat::make(self.target());
       }},
      {"TextEffect", 16, MemberKind::Get,
       [](Shape& self, Args&) {
         if (!self.target().textEffect()) raiseNotAvailable(u"the drawing object is not WordArt");
         return TextEffectFormat::make(self.target());
       }},
      {"Anchor", 17, MemberKind::Get,
       [](Shape& self, Args&) {
         auto& s = self.target().shape();
         const auto& story = self.target().document().story(s.anchorStory);
         size_t para = story.paragraphAt(std::min(s.anchor, story.size() - 1));
         return content::storyRange(self.target().doc, s.anchorStory, story.paragraphStart(para),
                                    story.paragraphEnd(para));
       }},
      {"Delete", 18, MemberKind::Method,
       [](Shape& self, Args&) {
         (void)self.target().shape();
         model::shapes::deleteShape(self.target().document(), self.target().id);
         self.target().changed();
         return Variant();
       }},
      {"ConvertToInlineShape", 19, MemberKind::Method,
       [](Shape& self, Args&) {
         (void)self.target().shape();
         model::ObjectId obj =
             model::shapes::convertToInline(self.target().document(), self.target().id);
         self.target().changed();
         return InlineShape::make(ShapeRef{self.target().doc, true, obj});
       }},
      {"Select",
       20,
       MemberKind::Method,
       [](Shape& self, Args&) {
         selectShape(self.target());
         return Variant();
       },
       {"Replace"}},
      {"IncrementRotation",
       21,
       MemberKind::Method,
       [](Shape& self, Args& a) {
         float f = a[0].toSingle();
         if (!std::isfinite(f)) raiseWordError(WordError::OutOfRange);
         auto& s = self.target().shape();
         float r = std::fmod(s.rotation + f, 360.0f);
         if (r < 0) r += 360.0f;
         if (r == 360.0f) r = 0;
         s.rotation = r;
         self.target().changed();
         return Variant();
       },
       {"Increment"},
       1},
      {"IncrementLeft",
       22,
       MemberKind::Method,
       &increment<&model::FloatingShape::left>,
       {"Increment"},
       1},
      {"IncrementTop",
       23,
       MemberKind::Method,
       &increment<&model::FloatingShape::top>,
       {"Increment"},
       1},
      {"ScaleHeight",
       24,
       MemberKind::Method,
       &scale<&model::FloatingShape::height>,
       {"Factor", "RelativeToOriginalSize", "Scale"},
       1},
      {"ScaleWidth",
       25,
       MemberKind::Method,
       &scale<&model::FloatingShape::width>,
       {"Factor", "RelativeToOriginalSize", "Scale"},
       1},
      {"ZOrder",
       26,
       MemberKind::Method,
       [](Shape& self, Args& a) {
         auto& s = self.target().shape();
         using Z = model::Drawing::ZMove;
         switch (a[0].toLong()) {
           case wd::msoBringToFront:
             self.target().drawing().moveInZOrder(self.target().id, Z::ToFront);
             break;
           case wd::msoSendToBack:
             self.target().drawing().moveInZOrder(self.target().id, Z::ToBack);
             break;
           case wd::msoBringForward:
             self.target().drawing().moveInZOrder(self.target().id, Z::Forward);
             break;
           case wd::msoSendBackward:
             self.target().drawing().moveInZOrder(self.target().id, Z::Backward);
             break;
           case wd::msoBringInFrontOfText:
             s.behindText = false;
             break;
           case wd::msoSendBehindText:
             s.behindText = true;
             break;
           default:
             raiseWordError(WordError::OutOfRange);
         }
         self.target().changed();
         return Variant();
       },
       {"ZOrderCmd"},
       1},
      {"ZOrderPosition", 27, MemberKind::Get,
       [](Shape& self, Args&) {
         (void)self.target().shape();
         const auto& all = self.target().drawing().shapes();
         int32_t i = 1;
         for (const auto& s : all) {
           if (s.id == self.target().id) break;
           ++i;
         }
         return Variant(i);
       }},
      {"LockAspectRatio", 28, MemberKind::Get,
       [](Shape& self, Args&) { return triState(self.target().shape().locksAspectRatio()); }},
      {"LockAspectRatio", 28, MemberKind::Put,
       [](Shape& self, Args& a) {
         bool b = readTriState(a.value());
         self.target().shape().lockAspectRatio = b;
         self.target().changed();
         return Variant();
       }},
      {"Flip",
       29,
       MemberKind::Method,
       [](Shape& self, Args& a) {
         auto& s = self.target().shape();
         int32_t cmd = a[0].toLong();
         if (cmd == wd::msoFlipHorizontal)
           s.flippedHorizontally = !s.flippedHorizontally;
         else if (cmd == wd::msoFlipVertical)
           s.flippedVertically = !s.flippedVertically;
         else
           raiseWordError(WordError::OutOfRange);
         self.target().changed();
         return Variant();
       },
       {"FlipCmd"},
       1},
      {"HorizontalFlip", 30, MemberKind::Get,
       [](Shape& self, Args&) { return triState(self.target().shape().flippedHorizontally); }},
      {"VerticalFlip", 31, MemberKind::Get,
       [](Shape& self, Args&) { return triState(self.target().shape().flippedVertically); }},
      {"LockAnchor", 32, MemberKind::Get,
       [](Shape& self, Args&) { return triState(self.target().shape().lockAnchor); }},
      {"LockAnchor", 32, MemberKind::Put,
       [](Shape& self, Args& a) {
         bool b = readTriState(a.value());
         self.target().shape().lockAnchor = b;
         self.target().changed();
         return Variant();
       }},
      {"LayoutInCell", 33, MemberKind::Get,
       [](Shape& self, Args&) { return triState(self.target().shape().layoutInCell); }},
      {"LayoutInCell", 33, MemberKind::Put,
       [](Shape& self, Args& a) {
         bool b = readTriState(a.value());
         self.target().shape().layoutInCell = b;
         self.target().changed();
         return Variant();
       }},
  };
  return table;
}

}  // namespace eword::shapes
