#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/word/model/positions.h"

namespace eword::model {

enum class StoryKind : uint8_t {
  Main = 0,
  PrimaryHeader,
  FirstPageHeader,
  EvenPagesHeader,
  PrimaryFooter,
  FirstPageFooter,
  EvenPagesFooter,
  TextFrame,
};

// One position of a story.
struct Unit {
  char16_t ch = kParagraphMark;
  uint32_t font = 0;    // index into the document's character formats
  uint32_t para = 0;    // index into the document's paragraph formats (read on marks)
  TableId table = 0;    // the table whose cell or row holds this position, 0 outside tables
  ObjectId object = 0;  // the inline object a kInlineObject position stands for
};

// Where the paragraphs, tables and fields of a story lie, computed from its units when first
// asked after a change, so that reads cost a look-up and not a walk of the story.
struct StoryLayout {
  struct RowSpan {
    Pos start = 0;
    Pos rowMark = 0;
    std::vector<Pos> cellMarks;  // one per model cell, merged continuations included
  };
  struct TableSpan {
    TableId id = 0;
    Pos start = 0;
    Pos end = 0;  // just after the last end-of-row mark
    std::vector<RowSpan> rows;
  };
  struct FieldSpan {
    Pos begin = 0;       // the field-begin character
    Pos separator = -1;  // the separator, -1 when the field has no result
    Pos end = 0;         // the field-end character
  };
  std::vector<Pos> marks;  // every position that ends a paragraph, in order
  std::vector<TableSpan> tables;
  std::unordered_map<TableId, size_t> tableIndex;  // id -> index in `tables`
  std::vector<FieldSpan> fields;                   // in order of their begin character
};

// A story: the characters of the main text, of a header or footer, or of a text frame. A story
// always ends with a paragraph mark.
class Story {
 public:
  Story(StoryId id, StoryKind kind);

  StoryId id() const { return id_; }
  StoryKind kind() const { return kind_; }
  Pos size() const { return static_cast<Pos>(units_.size()); }
  const Unit& at(Pos p) const { return units_[static_cast<size_t>(p)]; }
  const std::vector<Unit>& units() const { return units_; }

  // The layout for the current content (rebuilt once after each change).
  const StoryLayout& layout() const;

  // Index of the paragraph holding position p (the first mark at or after p).
  size_t paragraphAt(Pos p) const;
  Pos paragraphStart(size_t index) const;
  Pos paragraphEnd(size_t index) const;  // just after its mark
  // The table span holding position p, or nullptr.
  const StoryLayout::TableSpan* tableAt(Pos p) const;
  const StoryLayout::TableSpan* tableSpan(TableId id) const;

  // Low-level changes; Document's editing functions keep everything else in step.
  void replaceUnits(Pos at, Pos removed, const std::vector<Unit>& inserted);
  Unit& unitRef(Pos p) {
    ++version_;
    return units_[static_cast<size_t>(p)];
  }
  uint64_t version() const { return version_; }

 private:
  void rebuild() const;

  StoryId id_;
  StoryKind kind_;
  std::vector<Unit> units_;
  uint64_t version_ = 1;
  mutable uint64_t layoutVersion_ = 0;
  mutable StoryLayout layout_;
};

}  // namespace eword::model
