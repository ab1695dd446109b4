#pragma once
#include <memory>

#include "platform/word/objects/content_object.h"

namespace eword::content {

// The fields of a range (of the main text for Document.Fields), by order of their beginning.
class Fields : public ContentObject<Fields> {
 public:
  Fields(std::shared_ptr<OpenDocument> doc, std::shared_ptr<model::TrackedRange> r)
      : ContentObject(std::move(doc)), r_(std::move(r)) {}
  static const ole::MemberTable<Fields>& members();
  std::u16string className() const override { return u"Fields"; }
  std::vector<model::StoryLayout::FieldSpan> list() const;
  const std::shared_ptr<model::TrackedRange>& range() const { return r_; }

 private:
  std::shared_ptr<model::TrackedRange> r_;
};

// One field, held by the stretch from its begin to its end character.
class Field : public ContentObject<Field> {
 public:
  Field(std::shared_ptr<OpenDocument> doc, std::shared_ptr<model::TrackedRange> r)
      : ContentObject(std::move(doc)), r_(std::move(r)) {}
  static const ole::MemberTable<Field>& members();
  std::u16string className() const override { return u"Field"; }
  model::StoryLayout::FieldSpan get() const;
  model::StoryId story() const { return r_->story; }

 private:
  std::shared_ptr<model::TrackedRange> r_;
};

// Word's field type for a code (wdFieldExpression 34 for "=", ...; wdFieldEmpty -1 unknown).
int32_t fieldTypeOf(std::u16string_view code);
// The keyword Fields.Add puts before the text for a field type ("" for wdFieldEmpty).
std::u16string fieldKeyword(int32_t type);

}  // namespace eword::content
