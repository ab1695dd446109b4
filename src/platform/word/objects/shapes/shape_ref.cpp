#include "platform/word/objects/shapes/shape_ref.h"

#include <cmath>

#include "platform/word/model/document.h"
#include "platform/word/model/shapes/shape_editing.h"
#include "platform/word/word_object.h"

namespace eword::shapes {

model::Document& ShapeRef::document() const {
  doc->requireOpen();
  return doc->model();
}

model::Drawing& ShapeRef::drawing() const {
  return model::shapes::drawingOf(document());
}

bool ShapeRef::exists() const {
  if (!doc->isOpen()) return false;
  const model::Drawing* d = model::shapes::findDrawing(doc->model());
  if (!d) return false;
  return isInline ? d->object(id) != nullptr : d->find(id) != nullptr;
}

model::FloatingShape& ShapeRef::shape() const {
  if (isInline) raiseNotAvailable(u"the object is an inline shape");
  model::FloatingShape* s = drawing().find(id);
  if (!s) raiseWordError(WordError::ObjectDeleted);
  return *s;
}

model::InlineObject& ShapeRef::object() const {
  model::InlineObject* o = drawing().object(id);
  if (!o) raiseWordError(WordError::ObjectDeleted);
  return *o;
}

model::Picture* ShapeRef::picture() const {
  auto& p = isInline ? object().picture : shape().picture;
  return p ? &*p : nullptr;
}

model::ShapeFill& ShapeRef::fill() const {
  return isInline ? object().fill : shape().fill;
}

model::ShapeLine& ShapeRef::line() const {
  return isInline ? object().line : shape().line;
}

model::TextEffect* ShapeRef::textEffect() const {
  auto& e = isInline ? object().textEffect : shape().textEffect;
  return e ? &*e : nullptr;
}

bool readTriState(const ole::Variant& v) {
  int32_t n = v.toLong();
  if (n == -1 || n == 1) return true;
  if (n == 0) return false;
  raiseWordError(WordError::OutOfRange);
}

float readPoints(const ole::Variant& v) {
  float f = v.toSingle();
  if (!(f >= 0) || std::isinf(f)) raiseWordError(WordError::OutOfRange);
  return f;
}

float readFraction(const ole::Variant& v) {
  float f = v.toSingle();
  if (!(f >= 0 && f <= 1)) raiseWordError(WordError::OutOfRange);
  return f;
}

}  // namespace eword::shapes
