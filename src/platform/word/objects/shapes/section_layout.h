#pragma once
#include <memory>

#include "platform/word/model/positions.h"
#include "platform/word/open_document.h"

namespace eword::shapes {

// Where the sections of a document lie in its main text: section i (from 0) runs from just
// after the section break that ends section i - 1 to just after its own break; the last one to
// the end of the text.
struct SectionSpan {
  model::Pos start = 0;
  model::Pos end = 0;
};
int32_t sectionCount(const OpenDocument& doc);
SectionSpan sectionSpan(const OpenDocument& doc, int32_t index);  // 5941 when out of range

// The story of a header (isHeader) or footer of a section, index 1 primary, 2 first page,
// 3 even pages; made, empty, the first time it is asked for.
model::StoryId headerFooterStory(OpenDocument& doc, int32_t section, bool isHeader, int32_t index);

}  // namespace eword::shapes
