#pragma once
#include <cstdint>
#include <memory>

#include "platform/word/model/positions.h"

// What the objects of a document (objects/) may ask of the Word they belong to: its selection and
// the view of its active window. They hold their Word as an incomplete WordInstance; the Word
// itself (app/) answers these.
namespace eword {

class OpenDocument;
class WordInstance;

// The selection: a story of a document and positions in it.
struct TextSelection {
  std::weak_ptr<OpenDocument> document;
  int story = 0;  // 0: the main text
  int32_t start = 0;
  int32_t end = 0;
};

const TextSelection& selectionOf(const WordInstance& word);
// View of the active window: what Range.Text shows for fields.
bool showsFieldCodes(const WordInstance& word);

// Options.DefaultBorderLineStyle, ...LineWidth, ...Color: the line a border takes where there was
// none (a single 1/2 pt automatic line, as Word starts).
struct BorderDefaults {
  int32_t lineStyle = 1;      // wdLineStyleSingle
  int32_t lineWidth = 4;      // wdLineWidth050pt
  int32_t color = -16777216;  // wdColorAutomatic
};
BorderDefaults& defaultBorderOf(WordInstance& word);

// What Word's selection is beyond a stretch of text: a selected floating shape, a column of a
// table selected as a block, which end of the selection moves when it is extended. Each holds
// while the selection stays the stretch it was recorded with; anything that selects another
// stretch leaves it behind.
struct SelectionExtras {
  int32_t shape = 0;              // the selected floating shape (model::ShapeId), 0: none
  model::TableId blockTable = 0;  // a table column selected as a block (0: none)
  int blockColumn = 0;            // its cell index, from 0
  int blockColumns = 1;           // how many columns from it the block takes
  bool startActive = false;       // extending moves the start, not the end
};

// The extras of the selection as it stands now (all empty when none hold).
SelectionExtras selectionExtras(WordInstance& word);
// Selects the stretch and records the extras with it.
void selectWithExtras(WordInstance& word, const std::shared_ptr<OpenDocument>& doc, int story,
                      int32_t start, int32_t end, const SelectionExtras& extras);

// Selects a stretch of text and nothing more (what Range.Select and the like do).
inline void selectText(WordInstance& word, const std::shared_ptr<OpenDocument>& doc, int story,
                       int32_t start, int32_t end) {
  selectWithExtras(word, doc, story, start, end, {});
}

}  // namespace eword
