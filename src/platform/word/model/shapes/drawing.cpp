#include "platform/word/model/shapes/drawing.h"

#include <algorithm>

#include "platform/word/constants/word_constants.h"
#include "platform/word/model/document.h"

namespace eword::model {

FloatingShape* Drawing::find(ShapeId id) {
  auto at = [&]() -> FloatingShape* {
    auto it = shapeIndex_.find(id);
    if (it == shapeIndex_.end() || it->second >= shapes_.size()) return nullptr;
    FloatingShape& s = shapes_[it->second];
    return s.id == id ? &s : nullptr;
  };
  if (FloatingShape* s = at()) return s;
  // Not where the index says: the index is stale (or the shape is gone); build it again.
  shapeIndex_.clear();
  for (size_t i = 0; i < shapes_.size(); ++i) shapeIndex_.emplace(shapes_[i].id, i);
  return at();
}

const std::vector<ShapeId>& Drawing::shapesIn(const Document& doc, bool headersAndFooters) const {
  ScopeList& list = headersAndFooters ? headers_ : body_;
  if (list.revision == shapesRevision_) return list.ids;
  list.ids.clear();
  for (const auto& s : shapes_) {
    if (!doc.hasStory(s.anchorStory)) continue;
    StoryKind k = doc.story(s.anchorStory).kind();
    bool header = k != StoryKind::Main && k != StoryKind::TextFrame;
    if (headersAndFooters ? header : k == StoryKind::Main) list.ids.push_back(s.id);
  }
  list.revision = shapesRevision_;
  return list.ids;
}

const FloatingShape* Drawing::find(ShapeId id) const {
  return const_cast<Drawing*>(this)->find(id);
}

std::u16string Drawing::baseName(const FloatingShape& s) {
  switch (s.type) {
    case wd::msoTextBox:
      return u"Text Box";
    case wd::msoPicture:
    case wd::msoLinkedPicture:
      return u"Picture";
    case wd::msoTextEffect:
      return u"WordArt";
    default:
      break;
  }
  if (s.autoShapeType == wd::msoShapeRectangle) return u"Rectangle";
  if (s.autoShapeType == wd::msoShapeOval) return u"Oval";
  return u"AutoShape";
}

ShapeId Drawing::add(FloatingShape shape) {
  shape.id = nextShape_++;
  int32_t number = nextNumber_++;
  if (shape.name.empty()) {
    std::string digits = std::to_string(number);
    shape.name = baseName(shape) + u" " + std::u16string(digits.begin(), digits.end());
  }
  shapes_.push_back(std::move(shape));
  shapeIndex_[shapes_.back().id] = shapes_.size() - 1;
  shapesChanged();
  return shapes_.back().id;
}

void Drawing::moveInZOrder(ShapeId id, ZMove move) {
  auto it = std::find_if(shapes_.begin(), shapes_.end(),
                         [&](const FloatingShape& s) { return s.id == id; });
  if (it == shapes_.end()) return;
  switch (move) {
    case ZMove::ToFront:
      std::rotate(it, it + 1, shapes_.end());
      break;
    case ZMove::ToBack:
      std::rotate(shapes_.begin(), it, it + 1);
      break;
    case ZMove::Forward:
      if (it + 1 != shapes_.end()) std::iter_swap(it, it + 1);
      break;
    case ZMove::Backward:
      if (it != shapes_.begin()) std::iter_swap(it, it - 1);
      break;
  }
  shapeIndex_.clear();
  shapesChanged();
}

void Drawing::remove(ShapeId id) {
  std::erase_if(shapes_, [&](const FloatingShape& s) { return s.id == id; });
  shapeIndex_.erase(id);  // those behind it moved: find() sees it and rebuilds
  shapesChanged();
}

const InlineObject* Drawing::object(ObjectId id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : &it->second;
}

InlineObject* Drawing::object(ObjectId id) {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : &it->second;
}

ObjectId Drawing::addObject(InlineObject o) {
  o.id = nextObject_++;
  ObjectId id = o.id;
  objects_.emplace(id, std::move(o));
  cache_.clear();
  return id;
}

void Drawing::removeObject(ObjectId id) {
  objects_.erase(id);
  cache_.clear();
}

const Drawing::StoryObjects& Drawing::scan(const Document& doc, StoryId story) const {
  StoryObjects& c = cache_[story];
  const Story& st = doc.story(story);
  if (c.version == st.version() && c.version != 0) return c;
  c.list.clear();
  c.where.clear();
  const auto& units = st.units();
  for (size_t i = 0; i < units.size(); ++i) {
    if (units[i].ch != kInlineObject || units[i].object == 0) continue;
    if (!objects_.count(units[i].object)) continue;
    c.list.emplace_back(static_cast<Pos>(i), units[i].object);
    c.where.emplace(units[i].object, static_cast<Pos>(i));
  }
  c.version = st.version();
  return c;
}

const std::vector<std::pair<Pos, ObjectId>>& Drawing::objectsIn(const Document& doc,
                                                                StoryId story) const {
  return scan(doc, story).list;
}

Pos Drawing::positionOf(const Document& doc, StoryId story, ObjectId id) const {
  const auto& w = scan(doc, story).where;
  auto it = w.find(id);
  return it == w.end() ? -1 : it->second;
}

void Drawing::onEdit(Document& doc, const Edit& edit, const std::vector<ObjectId>& removed) {
  for (ObjectId id : removed) objects_.erase(id);
  for (auto& s : shapes_) {
    if (s.anchorStory != edit.story) continue;
    // The anchor sits at the start of a paragraph: text typed there goes after it, and when its
    // paragraph is replaced the shape stays anchored where the new text begins.
    s.anchor = mapPoint(s.anchor, edit, Inside::ToStart);
  }
  cache_.erase(edit.story);
}

void Drawing::onStoryRemoved(Document& doc, StoryId story) {
  std::vector<StoryId> orphanTexts;
  for (const auto& s : shapes_) {
    if (s.anchorStory == story && s.textStory >= 0) orphanTexts.push_back(s.textStory);
  }
  std::erase_if(shapes_, [&](const FloatingShape& s) { return s.anchorStory == story; });
  shapesChanged();
  for (auto& s : shapes_) {
    if (s.textStory == story) s.textStory = -1;
  }
  cache_.erase(story);
  for (StoryId t : orphanTexts) {
    if (doc.hasStory(t)) doc.removeStory(t);
  }
}

}  // namespace eword::model
