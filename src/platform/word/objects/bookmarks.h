#pragma once
#include <memory>
#include <string>

#include "platform/word/objects/content_object.h"

namespace eword::content {

// Document.Bookmarks: by name without regard to case, or by index in the order of names.
class Bookmarks : public ContentObject<Bookmarks> {
 public:
  using ContentObject::ContentObject;
  static const ole::MemberTable<Bookmarks>& members();
  std::u16string className() const override { return u"Bookmarks"; }
};

// One bookmark, reached by its name: a deleted bookmark answers 5825.
class Bookmark : public ContentObject<Bookmark> {
 public:
  Bookmark(std::shared_ptr<OpenDocument> doc, std::u16string name)
      : ContentObject(std::move(doc)), name_(std::move(name)) {}
  static const ole::MemberTable<Bookmark>& members();
  std::u16string className() const override { return u"Bookmark"; }
  const model::Bookmark& get() const;

 private:
  std::u16string name_;
};

}  // namespace eword::content
