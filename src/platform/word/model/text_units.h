#pragma once
#include <cstdint>
#include <optional>

#include "platform/word/model/positions.h"

namespace eword::model {

class Document;

// A stretch [start, end) of a story.
struct TextSpan {
  Pos start = 0;
  Pos end = 0;
};

// The unit of text holding position p: a word with the blanks after it, a sentence, a
// paragraph (a line is a paragraph: there is no page layout), the cell, row or table, the story.
// None when p is in no such unit (a cell outside a table); raises 4120 for a unit Word does not
// take here.
std::optional<TextSpan> unitAt(const Document& d, StoryId s, Pos p, int32_t unit);

// Moves p by `count` units (backward when negative), within [0, limit]: to the start of the
// next unit, or back to the start of this one or the one before. wdStory goes to an end.
// Returns how many units p moved.
int32_t moveByUnits(const Document& d, StoryId s, Pos& p, int32_t unit, int32_t count, Pos limit);

}  // namespace eword::model
