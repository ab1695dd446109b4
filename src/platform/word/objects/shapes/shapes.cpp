#include "platform/word/objects/shapes/shapes.h"

#include <cmath>

#include "platform/unicode/unicode.h"
#include "platform/word/constants/word_constants.h"
#include "platform/word/model/document.h"
#include "platform/word/model/shapes/shape_editing.h"
#include "platform/word/objects/shapes/range_argument.h"
#include "platform/word/objects/shapes/shape.h"

namespace eword::shapes {
namespace {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

float number(const Variant& x) {
  float f = x.toSingle();
  if (!std::isfinite(f)) raiseWordError(WordError::OutOfRange);
  return f;
}

// Where a shape added to this collection goes: at the Anchor when one is given, else where Word
// puts it itself (the paragraph of the selection in the main text, the start of a header).
model::shapes::Placement placement(Shapes& self, const Args& a, size_t anchorAt) {
  model::shapes::Placement p;
  p.story = self.addTo();
  if (a.has(anchorAt)) {
    p.at = readRange(a[anchorAt], *self.doc(), p.story).start;
    p.anchored = true;
  } else {
    p.at = defaultRange(self.doc(), p.story).start;
  }
  return p;
}

Variant added(Shapes& self, model::ShapeId id) {
  self.doc()->touch();
  return Shape::make(ShapeRef{self.doc(), false, id});
}

}  // namespace

const std::vector<model::ShapeId>& Shapes::items() const {
  static const std::vector<model::ShapeId> none;
  doc_->requireOpen();
  const auto& doc = doc_->model();
  const model::Drawing* d = model::shapes::findDrawing(doc);
  if (!d) return none;
  return d->shapesIn(doc, scope_ == Scope::HeadersFooters);
}

const ole::MemberTable<Shapes>& Shapes::members() {
  static const ole::MemberTable<Shapes> table{
      {"Item",
       0,
       MemberKind::Method,
       [](Shapes& self, Args& a) {
         const auto& ids = self.items();
         const Variant& index = a[0];
         if (index.isString()) {
           // A shape's name, compared without regard to case.
           std::u16string wanted = text::lcase(index.rawString());
           const auto& d = model::shapes::drawingOf(self.doc()->model());
           for (model::ShapeId id : ids) {
             if (text::lcase(d.find(id)->name) == wanted)
               return Shape::make(ShapeRef{self.doc(), false, id});
           }
           raiseWordError(WordError::MemberNotFound);
         }
         int32_t i = index.toLong();
         if (i < 1 || i > static_cast<int32_t>(ids.size()))
           raiseWordError(WordError::MemberNotFound);
         return Shape::make(ShapeRef{self.doc(), false, ids[static_cast<size_t>(i - 1)]});
       },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](Shapes& self, Args&) { return Variant(static_cast<int32_t>(self.items().size())); }},
      {"AddShape",
       2,
       MemberKind::Method,
       [](Shapes& self, Args& a) {
         self.doc()->requireOpen();
         int32_t type = a[0].toLong();
         if (type < wd::msoShapeRectangle || type >= wd::msoShapeNotPrimitive)
           raiseWordError(WordError::OutOfRange);
         float left = number(a[1]), top = number(a[2]);
         float width = readPoints(a[3]), height = readPoints(a[4]);
         auto where = placement(self, a, 5);
         return added(self, model::shapes::addAutoShape(self.doc()->model(), where, type, left, top,
                                                        width, height));
       },
       {"Type", "Left", "Top", "Width", "Height", "Anchor"},
       5},
      {"AddTextbox",
       3,
       MemberKind::Method,
       [](Shapes& self, Args& a) {
         self.doc()->requireOpen();
         int32_t orientation = a[0].toLong();
         if (orientation < wd::msoTextOrientationHorizontal ||
             orientation > wd::msoTextOrientationHorizontalRotatedFarEast)
           raiseWordError(WordError::OutOfRange);
         float left = number(a[1]), top = number(a[2]);
         float width = readPoints(a[3]), height = readPoints(a[4]);
         auto where = placement(self, a, 5);
         return added(self, model::shapes::addTextBox(self.doc()->model(), where, orientation, left,
                                                      top, width, height));
       },
       {"Orientation", "Left", "Top", "Width", "Height", "Anchor"},
       5},
      {"AddPicture",
       4,
       MemberKind::Method,
       [](Shapes& self, Args& a) {
         self.doc()->requireOpen();
         std::u16string file = a[0].toString();
         bool link = a.has(1) && a[1].toBool();
         bool save = a.has(2) && a[2].toBool();
         float left = a.has(3) ? number(a[3]) : 0.0f;
         float top = a.has(4) ? number(a[4]) : 0.0f;
         std::optional<float> width, height;
         if (a.has(5)) width = readPoints(a[5]);
         if (a.has(6)) height = readPoints(a[6]);
         auto where = placement(self, a, 7);
         model::Picture picture = model::shapes::loadPicture(file, link, save);
         return added(
             self, model::shapes::addPicture(self.doc()->model(), where, std::move(picture), left,
                                             top, width, height));
       },
       {"FileName", "LinkToFile", "SaveWithDocument", "Left", "Top", "Width", "Height", "Anchor"},
       1},
      {"AddTextEffect",
       5,
       MemberKind::Method,
       [](Shapes& self, Args& a) {
         self.doc()->requireOpen();
         model::TextEffect e;
         e.preset = a[0].toLong();
         if (e.preset < wd::msoTextEffect1 || e.preset > wd::msoTextEffect30)
           raiseWordError(WordError::OutOfRange);
         e.text = a[1].toString();
         e.fontName = a[2].toString();
         e.fontSize = a[3].toSingle();
         if (!(e.fontSize >= 1.0f && e.fontSize <= 1638.0f)) raiseWordError(WordError::OutOfRange);
         e.bold = readTriState(a[4]);
         e.italic = readTriState(a[5]);
         float left = number(a[6]), top = number(a[7]);
         auto where = placement(self, a, 8);
         return added(self, model::shapes::addTextEffect(self.doc()->model(), where, std::move(e),
                                                         left, top));
       },
       {"PresetTextEffect", "Text", "FontName", "FontSize", "FontBold", "FontItalic", "Left", "Top",
        "Anchor"},
       8},
  };
  return table;
}

}  // namespace eword::shapes
