#pragma once
#include <memory>

#include "platform/automation/variant.h"
#include "platform/word/model/positions.h"
#include "platform/word/open_document.h"

namespace eword::shapes {

// A Range argument (Anchor, Range) read through its members: its start and end in the story the
// collection works on. Raises 13 for a value that is no Range.
struct RangeArgument {
  model::Pos start = 0;
  model::Pos end = 0;
};
RangeArgument readRange(const ole::Variant& range, const OpenDocument& doc, model::StoryId story);

// Where text goes when no Range is given: the selection when it is in that story of the
// document, else the start of the story.
RangeArgument defaultRange(const std::shared_ptr<OpenDocument>& doc, model::StoryId story);

}  // namespace eword::shapes
