#pragma once
#include <memory>

#include "platform/word/objects/content_object.h"

namespace eword::content {

// Table.Rows, or the rows of a range or of the selection (a window of `count` rows from `first`;
// count -1: every row of the table).
class Rows : public ContentObject<Rows> {
 public:
  Rows(std::shared_ptr<OpenDocument> doc, model::TableId id, int first = 0, int count = -1)
      : ContentObject(std::move(doc)), id_(id), first_(first), count_(count) {}
  static const ole::MemberTable<Rows>& members();
  std::u16string className() const override { return u"Rows"; }
  model::TableId id() const { return id_; }
  // The rows of the window as they stand: [first, last] from 0.
  int first() const { return first_; }
  int last() const;

 private:
  model::TableId id_;
  int first_;
  int count_;
};

// One row of a table, by index.
class Row : public ContentObject<Row> {
 public:
  Row(std::shared_ptr<OpenDocument> doc, model::TableId id, int row)
      : ContentObject(std::move(doc)), id_(id), row_(row) {}
  static const ole::MemberTable<Row>& members();
  std::u16string className() const override { return u"Row"; }
  model::Row& get() const;
  model::TableId id() const { return id_; }
  int index() const { return row_; }

 private:
  model::TableId id_;
  int row_;
};

// Table.Columns, or the columns of a range or of the selection (a window as for Rows).
class Columns : public ContentObject<Columns> {
 public:
  Columns(std::shared_ptr<OpenDocument> doc, model::TableId id, int first = 0, int count = -1)
      : ContentObject(std::move(doc)), id_(id), first_(first), count_(count) {}
  static const ole::MemberTable<Columns>& members();
  std::u16string className() const override { return u"Columns"; }
  model::TableId id() const { return id_; }
  int first() const { return first_; }
  int last() const;

 private:
  model::TableId id_;
  int first_;
  int count_;
};

// One column of a table, by index.
class Column : public ContentObject<Column> {
 public:
  Column(std::shared_ptr<OpenDocument> doc, model::TableId id, int column)
      : ContentObject(std::move(doc)), id_(id), column_(column) {}
  static const ole::MemberTable<Column>& members();
  std::u16string className() const override { return u"Column"; }
  model::TableId id() const { return id_; }
  int index() const { return column_; }

 private:
  model::TableId id_;
  int column_;
};

}  // namespace eword::content
