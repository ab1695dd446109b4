#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/word/model/document.h"
#include "platform/word/open_document.h"
#include "platform/word/word_access.h"
#include "platform/word/word_object.h"

namespace eword::content {

// The Word instance a document lives in; 462 once it has gone.
std::shared_ptr<WordInstance> wordOf(const std::shared_ptr<OpenDocument>& doc);

// Base of the text-and-tables objects: a view over one open document. Every call reaches the
// model again through model(), which raises 5825 once the document has been closed.
template <class Self>
class ContentObject : public WordObject<Self> {
 public:
  explicit ContentObject(std::shared_ptr<OpenDocument> doc)
      : WordObject<Self>(wordOf(doc)), doc_(std::move(doc)) {}
  const std::shared_ptr<OpenDocument>& doc() const { return doc_; }
  model::Document& model() const {
    doc_->requireOpen();
    return doc_->model();
  }
  // A change made through this object: the document is no longer saved.
  void changed() const { doc_->touch(); }

 private:
  std::shared_ptr<OpenDocument> doc_;
};

// A set of cells named the way Word's collections name them, resolved again at each call.
struct CellSet {
  enum class Kind { Cell, Row, Column, Range, Table };
  Kind kind = Kind::Table;
  model::TableId table = 0;
  int index = 0;    // row or column index (from 0); for Kind::Cell the row
  int cell = 0;     // for Kind::Cell
  int columns = 1;  // for Kind::Column: the columns index .. index + columns - 1
  std::shared_ptr<model::TrackedRange> range;  // for Kind::Range

  // The cells of the object model (merged continuations left out), in story order.
  std::vector<model::CellRef> resolve(const model::Document& doc) const;
  // How many there are, and the one at an index from 0: a look-up for a column or a row.
  int32_t count(const model::Document& doc) const;
  model::CellRef item(const model::Document& doc, int32_t i) const;
};

// Word's tests on a table before one of its rows or columns is reached alone.
void requireIndividualRows(const model::Document& doc, model::TableId table);     // 5991
void requireIndividualColumns(const model::Document& doc, model::TableId table);  // 5992

// A uniform value or wdUndefined.
template <class T, class F>
std::optional<T> uniform(const std::vector<model::CellRef>& cells, F&& get) {
  std::optional<T> v;
  for (const auto& c : cells) {
    T x = get(c);
    if (v && !(*v == x)) return std::nullopt;
    v = x;
  }
  return v;
}

// A Word boolean argument: True (-1 or any non-zero), False (0), wdToggle (9999998) flips.
bool wordBool(const ole::Variant& v, bool current);

// What a table's widths take: a width from 1.5 to 1584 points (5843 otherwise); a
// WdPreferredWidthType 1 to 3 (5843); the RulerStyle argument of SetWidth and SetLeftIndent at
// `at`, when given: wdAdjustNone 0 moves nothing else, the other three (which would resize the
// neighbouring cells) are refused with 4198, anything else 5843.
void checkCellWidth(float points);
void checkPreferredWidthType(int32_t type);
void checkRulerStyle(const ole::Args& a, size_t at);

// WdColorIndex, the sixteen colours of Word's palette (and wdAuto 0), as the colours Word keeps:
// the colour of an index (5843 for one outside 0 to 16), and the index of a colour (wdUndefined
// for a colour outside the palette).
int32_t colorOfIndex(int32_t index);
int32_t indexOfColor(int32_t color);

}  // namespace eword::content
