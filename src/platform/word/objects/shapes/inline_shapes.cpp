#include "platform/word/objects/shapes/inline_shapes.h"

#include "platform/word/model/document.h"
#include "platform/word/model/shapes/shape_editing.h"
#include "platform/word/objects/shapes/inline_shape.h"
#include "platform/word/objects/shapes/range_argument.h"

namespace eword::shapes {
namespace {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

const std::vector<std::pair<model::Pos, model::ObjectId>>& list(InlineShapes& self) {
  self.doc()->requireOpen();
  auto& doc = self.doc()->model();
  return model::shapes::drawingOf(doc).objectsIn(doc, self.story());
}

RangeArgument target(InlineShapes& self, const Args& a, size_t at) {
  return a.has(at) ? readRange(a[at], *self.doc(), self.story())
                   : defaultRange(self.doc(), self.story());
}

}  // namespace

const ole::MemberTable<InlineShapes>& InlineShapes::members() {
  static const ole::MemberTable<InlineShapes> table{
      {"Item",
       0,
       MemberKind::Method,
       [](InlineShapes& self, Args& a) {
         const auto& items = list(self);
         int32_t i = a[0].toLong();
         if (i < 1 || i > static_cast<int32_t>(items.size()))
           raiseWordError(WordError::MemberNotFound);
         return InlineShape::make(
             ShapeRef{self.doc(), true, items[static_cast<size_t>(i - 1)].second});
       },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](InlineShapes& self, Args&) { return Variant(static_cast<int32_t>(list(self).size())); }},
      {"AddPicture",
       2,
       MemberKind::Method,
       [](InlineShapes& self, Args& a) {
         self.doc()->requireOpen();
         std::u16string file = a[0].toString();
         bool link = a.has(1) && a[1].toBool();
         bool save = a.has(2) && a[2].toBool();
         model::Picture picture = model::shapes::loadPicture(file, link, save);
         RangeArgument r = target(self, a, 3);
         model::ObjectId id = model::shapes::addInlinePicture(self.doc()->model(), self.story(),
                                                              r.start, r.end, std::move(picture));
         self.doc()->touch();
         return InlineShape::make(ShapeRef{self.doc(), true, id});
       },
       {"FileName", "LinkToFile", "SaveWithDocument", "Range"},
       1},
      {"AddHorizontalLineStandard",
       3,
       MemberKind::Method,
       [](InlineShapes& self, Args& a) {
         self.doc()->requireOpen();
         RangeArgument r = target(self, a, 0);
         model::ObjectId id =
             model::shapes::addHorizontalLine(self.doc()->model(), self.story(), r.start, r.end);
         self.doc()->touch();
         return InlineShape::make(ShapeRef{self.doc(), true, id});
       },
       {"Range"},
       0},
  };
  return table;
}

}  // namespace eword::shapes
