#pragma once
#include <optional>
#include <vector>

#include "platform/word/model/document.h"
#include "platform/word/model/formats.h"
#include "platform/word/model/shapes/floating_shape.h"

namespace eword::model {

// A stretch of a story taken out of its document, as the clipboard keeps it: each position
// with its character format, the format of the paragraph it ends (on marks) and the inline
// object it stands for, by value, so that it can go into any document.
struct Fragment {
  struct Item {
    char16_t ch = kParagraphMark;
    CharFormat font;
    ParaFormat para;
    std::optional<InlineObject> object;
  };
  std::vector<Item> items;
  bool empty() const { return items.empty(); }
};

// The stretch [start, end) as a fragment. A selected cell's own end-of-cell mark at the end of
// the stretch is left out (its text is taken); any other mark of a table inside it raises 4605
// (tables are not carried). Field marks whose field is not wholly inside are left out.
Fragment copyFragment(const Document& doc, StoryId s, Pos start, Pos end);
// How a pasted fragment is formatted: as it was copied; with the formatting of the text where
// it goes, its bold, italic and underline kept (the emphasis); or as plain text (the characters
// shown, with the formatting where it goes: no inline shapes, a field's result without its code
// and marks).
enum class PasteFormatting { Source, Surrounding, PlainText };
// Puts the fragment in place of [start, end); returns the end of what was put.
Pos pasteFragment(Document& doc, StoryId s, Pos start, Pos end, const Fragment& f,
                  PasteFormatting how = PasteFormatting::Source);

}  // namespace eword::model
