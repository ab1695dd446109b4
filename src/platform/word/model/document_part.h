#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/word/model/positions.h"

namespace eword::model {

class Document;

// Data another part of the embedded Word keeps in a document (floating shapes, inline shapes,
// pictures, ...). The document owns its parts, tells them of every edit so that what they
// anchor at positions moves with the text, and the file format saves them through the codec
// their owner registers (format/part_codec.h).
class DocumentPart {
 public:
  virtual ~DocumentPart() = default;
  // An edit of a story; `removedObjects` are the inline objects whose positions were removed.
  virtual void onEdit(Document& doc, const Edit& edit,
                      const std::vector<ObjectId>& removedObjects) {}
  // A story was removed from the document.
  virtual void onStoryRemoved(Document& doc, StoryId story) {}
};

}  // namespace eword::model
