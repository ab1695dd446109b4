#pragma once
#include <memory>
#include <vector>

#include "platform/word/model/shapes/floating_shape.h"
#include "platform/word/open_document.h"
#include "platform/word/word_object.h"

namespace eword::shapes {

// ShapeRange: a set of floating shapes (Selection.ShapeRange: the selected shape). Each member
// acts on every shape of the range (puts and methods) or reads the first one; an empty range
// answers 4605 except for Count.
class ShapeRange : public WordObject<ShapeRange> {
 public:
  ShapeRange(std::shared_ptr<WordInstance> word, std::shared_ptr<OpenDocument> doc,
             std::vector<model::ShapeId> ids)
      : WordObject(std::move(word)), doc_(std::move(doc)), ids_(std::move(ids)) {}
  std::u16string className() const override { return u"ShapeRange"; }
  static const ole::MemberTable<ShapeRange>& members();
  static ole::Variant make(std::shared_ptr<WordInstance> word, std::shared_ptr<OpenDocument> doc,
                           std::vector<model::ShapeId> ids);

  // The shapes as automation objects (5825 for one deleted since).
  std::vector<ole::Variant> shapes() const;

 private:
  std::shared_ptr<OpenDocument> doc_;
  std::vector<model::ShapeId> ids_;
};

}  // namespace eword::shapes
