#pragma once
#include <memory>

#include "platform/word/objects/content_object.h"

namespace eword::content {

// Table.Rows.
class Rows : public ContentObject<Rows> {
 public:
  Rows(std::shared_ptr<OpenDocument> doc, model::TableId id)
      : ContentObject(std::move(doc)), id_(id) {}
  static const ole::MemberTable<Rows>& members();
  std::u16string className() const override { return u"Rows"; }
  model::TableId id() const { return id_; }

 private:
  model::TableId id_;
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

// Table.Columns.
class Columns : public ContentObject<Columns> {
 public:
  Columns(std::shared_ptr<OpenDocument> doc, model::TableId id)
      : ContentObject(std::move(doc)), id_(id) {}
  static const ole::MemberTable<Columns>& members();
  std::u16string className() const override { return u"Columns"; }
  model::TableId id() const { return id_; }

 private:
  model::TableId id_;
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
