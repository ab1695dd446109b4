#include "platform/word/objects/shapes/range_argument.h"

#include <algorithm>

#include "platform/automation/late.h"
#include "platform/word/model/document.h"
#include "platform/word/word_access.h"
#include "platform/word/word_object.h"

namespace eword::shapes {

RangeArgument readRange(const ole::Variant& range, const OpenDocument& doc, model::StoryId story) {
  if (!range.isObject() || range.isNothing()) raiseWordError(ole::vb::TypeMismatch);
  ole::Late r(range.deref());
  RangeArgument out{r["Start"].toLong(), r["End"].toLong()};
  model::Pos size = doc.model().story(story).size();
  out.start = std::clamp(out.start, 0, std::max(0, size - 1));
  out.end = std::clamp(out.end, out.start, std::max(0, size - 1));
  return out;
}

RangeArgument defaultRange(const std::shared_ptr<OpenDocument>& doc, model::StoryId story) {
  if (auto word = doc->word()) {
    const auto& sel = selectionOf(*word);
    if (sel.document.lock() == doc && sel.story == story) {
      model::Pos size = doc->model().story(story).size();
      model::Pos at = std::clamp(sel.start, 0, std::max(0, size - 1));
      return {at, at};
    }
  }
  return {0, 0};
}

}  // namespace eword::shapes
