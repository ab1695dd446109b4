#pragma once
#include <memory>

#include "platform/word/model/table_styles.h"
#include "platform/word/objects/content_object.h"

namespace eword::content {

// The tables of a story (Document.Tables) or of a range (Range.Tables), in story order.
class Tables : public ContentObject<Tables> {
 public:
  Tables(std::shared_ptr<OpenDocument> doc, model::StoryId story,
         std::shared_ptr<model::TrackedRange> within)
      : ContentObject(std::move(doc)), story_(story), within_(std::move(within)) {}
  static const ole::MemberTable<Tables>& members();
  std::u16string className() const override { return u"Tables"; }
  std::vector<model::TableId> list() const;

 private:
  model::StoryId story_;
  std::shared_ptr<model::TrackedRange> within_;  // null: the whole story
};

// One table, by its identity: a deleted table answers 5825.
class Table : public ContentObject<Table> {
 public:
  Table(std::shared_ptr<OpenDocument> doc, model::TableId id)
      : ContentObject(std::move(doc)), id_(id) {}
  static ole::Variant make(const std::shared_ptr<OpenDocument>& doc, model::TableId id);
  static const ole::MemberTable<Table>& members();
  std::u16string className() const override { return u"Table"; }
  model::TableId id() const { return id_; }
  const model::Table& get() const { return model().table(id_); }

 private:
  model::TableId id_;
};

// Table.Sort and Selection.Sort: sorts rows firstRow..lastRow (from 0) by the keys the arguments
// give (ExcludeHeader at 0, FieldNumber/SortFieldType/SortOrder at 1..9, CaseSensitive at
// `caseSensitiveAt`).
void sortTable(model::Document& d, model::TableId id, int firstRow, int lastRow, const ole::Args& a,
               size_t caseSensitiveAt);

// Table.Style: Word's Style object, whose default member is its local name.
class TableStyle : public ContentObject<TableStyle> {
 public:
  TableStyle(std::shared_ptr<OpenDocument> doc, std::u16string name)
      : ContentObject(std::move(doc)), name_(std::move(name)) {}
  static const ole::MemberTable<TableStyle>& members();
  std::u16string className() const override { return u"Style"; }
  const std::u16string& name() const { return name_; }

 private:
  std::u16string name_;
};

// Document.Styles: the built-in styles of this Word (model/table_styles.h), by local name or
// number.
class Styles : public ContentObject<Styles> {
 public:
  explicit Styles(std::shared_ptr<OpenDocument> doc) : ContentObject(std::move(doc)) {}
  static const ole::MemberTable<Styles>& members();
  std::u16string className() const override { return u"Styles"; }
};

// The style a Style property is given: a local name or a Style object; the catalogue's entry
// (5834 for a name it does not hold).
const model::TableStyleInfo& styleArgument(const ole::Variant& v);

}  // namespace eword::content
