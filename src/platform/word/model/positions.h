#pragma once
#include <cstdint>

// Positions in a story, and how an edit moves them.
namespace eword::model {

using Pos = int32_t;       // a character position in a story, from 0
using StoryId = int32_t;   // 0 is the main text; headers, footers, text frames get their own ids
using TableId = int32_t;   // stable identity of a table (0: no table)
using ObjectId = int32_t;  // identity of an inline object held by a document part (0: none)

inline constexpr StoryId kMainStory = 0;

// The characters of a story that are not plain text.
inline constexpr char16_t kParagraphMark = 13;
inline constexpr char16_t kCellMark = 7;      // end of a cell: reads as 13, 7
inline constexpr char16_t kRowMark = 0xE007;  // end of a row: reads as 13, 7
inline constexpr char16_t kFieldBegin = 19;
inline constexpr char16_t kFieldSeparator = 20;
inline constexpr char16_t kFieldEnd = 21;
inline constexpr char16_t kInlineObject = 1;    // one position taken by an inline shape/picture
inline constexpr char16_t kSectionBreak = 12;   // of the main text: ends a section
inline constexpr char16_t kPageBreak = 0xE00C;  // a manual page break: reads as 12
// Content of the file this Word keeps without representing it (model/kept_content.h); reads as
// what Word would show of it.
inline constexpr char16_t kKeptContent = 0xE001;

// The model's own marks in the private use area: never text of a file, never typed.
inline bool isPrivateMark(char16_t c) {
  return c == kRowMark || c == kPageBreak || c == kKeptContent;
}

// A mark that ends a paragraph: paragraph mark, end of cell, end of row.
inline bool endsParagraph(char16_t c) {
  return c == kParagraphMark || c == kCellMark || c == kRowMark;
}

// One change of a story: the positions [at, at + removed) were replaced by `inserted` new ones.
// A pure insertion has removed == 0, a pure deletion inserted == 0.
struct Edit {
  StoryId story = kMainStory;
  Pos at = 0;
  Pos removed = 0;
  Pos inserted = 0;
};

// Where a point moves through an edit. A point at the insertion place stays before the new text;
// a point after the replaced stretch moves with the text that follows; a point inside it goes to
// `inside` (the start or the end of the new text, as the owner of the point decides).
enum class Inside { ToStart, ToEnd };
inline Pos mapPoint(Pos x, const Edit& e, Inside inside = Inside::ToStart) {
  if (x <= e.at) return x;
  if (x >= e.at + e.removed) return x - e.removed + e.inserted;
  return inside == Inside::ToStart ? e.at : e.at + e.inserted;
}

}  // namespace eword::model
