#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/word/model/document_part.h"
#include "platform/word/model/shapes/floating_shape.h"

namespace eword::model {

// The drawing layer of a document and its inline objects: the floating shapes in z-order
// (the order Shapes(i) counts them), the inline shapes by identity, and the counter Word
// numbers new shapes with ("Rectangle 2", "Text Box 3", ...). The counter is one for the whole
// document (body and headers alike), starts at 2 and never goes back: a deleted shape's number
// is not given again.
class Drawing : public DocumentPart {
 public:
  static constexpr const char* kPartName = "drawing";

  // ---- floating shapes
  const std::vector<FloatingShape>& shapes() const { return shapes_; }
  FloatingShape* find(ShapeId id);
  const FloatingShape* find(ShapeId id) const;
  // Adds a shape on top of the others: gives it its identity and, when it has none, Word's
  // name for its kind. Returns its identity.
  ShapeId add(FloatingShape shape);
  // Takes a shape out of the drawing (its text story is the caller's to remove).
  void remove(ShapeId id);
  // Shape.ZOrder's moves in the z-order: to the front or the back, one step forward or back.
  enum class ZMove { ToFront, ToBack, Forward, Backward };
  void moveInZOrder(ShapeId id, ZMove move);
  // Word's name for a new shape of that kind: "Rectangle", "Oval", "AutoShape", "Text Box",
  // "Picture" or "WordArt" and the next number.
  static std::u16string baseName(const FloatingShape& shape);
  int32_t nextNumber() const { return nextNumber_; }
  // The shapes anchored in the main text, or in the headers and footers, in z-order: what
  // Document.Shapes and HeaderFooter.Shapes count. Kept until the shapes change, so that
  // Item(i) in a loop does not walk every shape each time.
  const std::vector<ShapeId>& shapesIn(const Document& doc, bool headersAndFooters) const;

  // ---- inline objects
  const InlineObject* object(ObjectId id) const;
  InlineObject* object(ObjectId id);
  // Keeps an inline object and gives it its identity; the caller puts its position in a story.
  ObjectId addObject(InlineObject o);
  void removeObject(ObjectId id);
  const std::unordered_map<ObjectId, InlineObject>& objects() const { return objects_; }

  // The inline objects of a story in story order, with their positions (cached per version of
  // the story, so that Item(i) in a loop does not walk the story each time).
  const std::vector<std::pair<Pos, ObjectId>>& objectsIn(const Document& doc, StoryId story) const;
  // Position of an inline object in a story, -1 when it is in none.
  Pos positionOf(const Document& doc, StoryId story, ObjectId id) const;

  // ---- for the file format
  struct Raw {
    std::vector<FloatingShape>* shapes;
    std::unordered_map<ObjectId, InlineObject>* objects;
    int32_t* nextNumber;
    ShapeId* nextShape;
    ObjectId* nextObject;
  };
  Raw raw() {
    shapesChanged();  // the loader fills them through these
    return {&shapes_, &objects_, &nextNumber_, &nextShape_, &nextObject_};
  }

  // ---- DocumentPart
  void onEdit(Document& doc, const Edit& edit, const std::vector<ObjectId>& removed) override;
  void onStoryRemoved(Document& doc, StoryId story) override;

 private:
  struct StoryObjects {
    uint64_t version = 0;
    std::vector<std::pair<Pos, ObjectId>> list;
    std::unordered_map<ObjectId, Pos> where;
  };
  const StoryObjects& scan(const Document& doc, StoryId story) const;
  // After any change to the list of shapes (added, removed, reordered, filled by the loader).
  void shapesChanged() { ++shapesRevision_; }

  std::vector<FloatingShape> shapes_;
  uint64_t shapesRevision_ = 1;
  // Where each shape is in shapes_ (checked on use, rebuilt when it has gone stale).
  mutable std::unordered_map<ShapeId, size_t> shapeIndex_;
  struct ScopeList {
    uint64_t revision = 0;
    std::vector<ShapeId> ids;
  };
  mutable ScopeList body_, headers_;
  std::unordered_map<ObjectId, InlineObject> objects_;
  int32_t nextNumber_ = 2;  // the first shape of a document is number 2
  ShapeId nextShape_ = 1;
  ObjectId nextObject_ = 1;
  mutable std::unordered_map<StoryId, StoryObjects> cache_;
};

}  // namespace eword::model
