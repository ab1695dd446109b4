#pragma once
#include <memory>

#include "platform/word/objects/content_object.h"

namespace eword::content {

// Word's Range: a stretch of one story of a document, following the edits as Word's do.
class Range : public ContentObject<Range> {
 public:
  Range(std::shared_ptr<OpenDocument> doc, std::shared_ptr<model::TrackedRange> r)
      : ContentObject(std::move(doc)), r_(std::move(r)) {}
  static ole::Variant make(const std::shared_ptr<OpenDocument>& doc, model::StoryId story,
                           model::Pos start, model::Pos end);
  // The Range behind an argument, or nullptr when it is no Range of this Word.
  static Range* from(const ole::Variant& v);
  static const ole::MemberTable<Range>& members();
  std::u16string className() const override { return u"Range"; }

  const std::shared_ptr<model::TrackedRange>& tracked() const { return r_; }
  model::StoryId story() const { return r_->story; }
  model::Pos start() const;
  model::Pos end() const;

  std::u16string text() const;
  void setText(const std::u16string& t);
  void insertAfter(const std::u16string& t);
  void insertBefore(const std::u16string& t);
  int32_t remove();
  ole::Variant information(int32_t type) const;
  // The table the range starts in and the rows and cell indexes of the cells it touches
  // (Range.Rows, Range.Columns); 4605 outside a table.
  struct TableWindow {
    model::TableId table = 0;
    int firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
  };
  TableWindow tableWindow() const;

 private:
  std::shared_ptr<model::TrackedRange> r_;
};

}  // namespace eword::content
