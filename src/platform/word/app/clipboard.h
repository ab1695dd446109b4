#pragma once
#include "platform/word/model/document.h"
#include "platform/word/model/fragment.h"

// The clipboard of the machine as Word uses it: one for every Word of the machine, so that what
// one instance copies another pastes. It keeps the formatted text Word put on it.
namespace eword::clipboard {

// Copies [start, end) of a story; an empty stretch raises 4605 (the object is empty), a part of
// a table 4605 too.
void copy(const model::Document& doc, model::StoryId s, model::Pos start, model::Pos end);
// Puts what the clipboard holds in place of [start, end); returns the end of what was put.
// An empty clipboard raises 4605.
model::Pos paste(model::Document& doc, model::StoryId s, model::Pos start, model::Pos end,
                 model::PasteFormatting how = model::PasteFormatting::Source);
// Empties it (what another program's copy does to Word's content).
void clear();

}  // namespace eword::clipboard
