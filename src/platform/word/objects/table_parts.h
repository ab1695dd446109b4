#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/word/objects/content_object.h"

namespace eword::content {

// A window of `count` consecutive rows or grid columns of a table from `first` (from 0; count -1:
// all of them), as Table.Rows, Range.Rows and Selection.Columns hand them out.
class TableWindow {
 public:
  TableWindow(model::TableId id, int first, int count) : id_(id), first_(first), count_(count) {}
  model::TableId id() const { return id_; }
  int first() const { return first_; }
  // The last index of the window when the table has `available` rows or columns.
  int lastOf(int available) const {
    return count_ < 0 ? available - 1 : std::min(first_ + count_ - 1, available - 1);
  }
  int sizeOf(int available) const { return std::max(0, lastOf(available) - first_ + 1); }

 private:
  model::TableId id_;
  int first_;
  int count_;
};

// Table.Rows, or the rows of a range or of the selection (a window of `count` rows from `first`;
// count -1: every row of the table).
class Rows : public ContentObject<Rows>, public TableWindow {
 public:
  Rows(std::shared_ptr<OpenDocument> doc, model::TableId id, int first = 0, int count = -1)
      : ContentObject(std::move(doc)), TableWindow(id, first, count) {}
  static const ole::MemberTable<Rows>& members();
  std::u16string className() const override { return u"Rows"; }
  // The rows of the window as they stand: [first, last] from 0.
  int last() const;
  int size() const;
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
class Columns : public ContentObject<Columns>, public TableWindow {
 public:
  Columns(std::shared_ptr<OpenDocument> doc, model::TableId id, int first = 0, int count = -1)
      : ContentObject(std::move(doc)), TableWindow(id, first, count) {}
  static const ole::MemberTable<Columns>& members();
  std::u16string className() const override { return u"Columns"; }
  int last() const;
  int size() const;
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

// Selects columns first .. first + count - 1 of a table as Word does: from the top cell of the
// first to the bottom cell of the last, as a block.
void selectColumns(WordInstance& word, const std::shared_ptr<OpenDocument>& doc, model::TableId id,
                   int first, int count);

}  // namespace eword::content
