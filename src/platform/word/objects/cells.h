#pragma once
#include <memory>

#include "platform/word/objects/content_object.h"

namespace eword::content {

// A collection of cells: of a row, a column, a range or a table.
class Cells : public ContentObject<Cells> {
 public:
  Cells(std::shared_ptr<OpenDocument> doc, CellSet set)
      : ContentObject(std::move(doc)), set_(std::move(set)) {}
  static ole::Variant make(const std::shared_ptr<OpenDocument>& doc, CellSet set);
  static const ole::MemberTable<Cells>& members();
  std::u16string className() const override { return u"Cells"; }
  std::vector<model::CellRef> list() const { return set_.resolve(model()); }
  const CellSet& set() const { return set_; }

 private:
  CellSet set_;
};

// One cell: its table, row index and index in the row.
class Cell : public ContentObject<Cell> {
 public:
  Cell(std::shared_ptr<OpenDocument> doc, model::CellRef ref)
      : ContentObject(std::move(doc)), ref_(ref) {}
  static ole::Variant make(const std::shared_ptr<OpenDocument>& doc, model::CellRef ref);
  static const ole::MemberTable<Cell>& members();
  std::u16string className() const override { return u"Cell"; }
  // The cell, checked to exist still.
  const model::CellRef& where() const;
  model::Cell& get() const;

 private:
  model::CellRef ref_;
};

// Borders of a set of cells.
class Borders : public ContentObject<Borders> {
 public:
  Borders(std::shared_ptr<OpenDocument> doc, CellSet set)
      : ContentObject(std::move(doc)), set_(std::move(set)) {}
  static const ole::MemberTable<Borders>& members();
  std::u16string className() const override { return u"Borders"; }
  const CellSet& set() const { return set_; }

 private:
  CellSet set_;
};

// One border of a set of cells, a WdBorderType: an outer side (wdBorderTop -1 to wdBorderRight
// -4: that side of the cells on the set's edge), the borders inside it (wdBorderHorizontal -5,
// wdBorderVertical -6: between two cells of the set) or the cells' diagonals (-7, -8).
class Border : public ContentObject<Border> {
 public:
  Border(std::shared_ptr<OpenDocument> doc, CellSet set, int32_t type)
      : ContentObject(std::move(doc)), set_(std::move(set)), type_(type) {}
  static const ole::MemberTable<Border>& members();
  std::u16string className() const override { return u"Border"; }
  // One side of one cell the border stands for; an inside border also names the side of the
  // neighbouring cell it is shared with.
  struct Edge {
    model::CellRef cell;
    model::Side side;
    std::optional<model::CellRef> other;
    model::Side otherSide;
  };
  std::vector<Edge> edges() const;
  std::vector<model::Border> borders() const;  // the border shown on each edge
  template <class F>
  void change(F&& f) const;

 private:
  CellSet set_;
  int32_t type_;
};

// Shading of a set of cells.
class Shading : public ContentObject<Shading> {
 public:
  Shading(std::shared_ptr<OpenDocument> doc, CellSet set)
      : ContentObject(std::move(doc)), set_(std::move(set)) {}
  static const ole::MemberTable<Shading>& members();
  std::u16string className() const override { return u"Shading"; }
  const CellSet& set() const { return set_; }

 private:
  CellSet set_;
};

}  // namespace eword::content
