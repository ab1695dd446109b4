#include "platform/word/objects/shapes/section_layout.h"

#include <vector>

#include "platform/word/model/document.h"
#include "platform/word/word_object.h"

namespace eword::shapes {
namespace {

std::vector<model::Pos> breaks(const OpenDocument& doc) {
  std::vector<model::Pos> out;
  const auto& units = doc.model().mainStory().units();
  for (size_t i = 0; i < units.size(); ++i) {
    if (units[i].ch == model::kSectionBreak) out.push_back(static_cast<model::Pos>(i));
  }
  return out;
}

model::StoryKind kindOf(bool isHeader, int32_t index) {
  using K = model::StoryKind;
  static constexpr K headers[] = {K::PrimaryHeader, K::FirstPageHeader, K::EvenPagesHeader};
  static constexpr K footers[] = {K::PrimaryFooter, K::FirstPageFooter, K::EvenPagesFooter};
  return isHeader ? headers[index - 1] : footers[index - 1];
}

}  // namespace

int32_t sectionCount(const OpenDocument& doc) {
  return static_cast<int32_t>(doc.model().sections().size());
}

SectionSpan sectionSpan(const OpenDocument& doc, int32_t index) {
  int32_t count = sectionCount(doc);
  if (index < 0 || index >= count) raiseWordError(WordError::MemberNotFound);
  auto b = breaks(doc);
  model::Pos size = doc.model().mainStory().size();
  SectionSpan s;
  s.start = index == 0 ? 0 : (static_cast<size_t>(index - 1) < b.size() ? b[index - 1] + 1 : size);
  bool last = index == count - 1 || static_cast<size_t>(index) >= b.size();
  s.end = last ? size : b[static_cast<size_t>(index)] + 1;
  if (s.start > s.end) s.start = s.end;
  return s;
}

model::StoryId headerFooterStory(OpenDocument& doc, int32_t section, bool isHeader, int32_t index) {
  auto& sections = doc.model().sections();
  if (section < 0 || section >= static_cast<int32_t>(sections.size()))
    raiseWordError(WordError::MemberNotFound);
  if (index < 1 || index > 3) raiseWordError(WordError::MemberNotFound);
  auto& slot =
      isHeader ? sections[section].headers[index - 1] : sections[section].footers[index - 1];
  if (slot < 0 || !doc.model().hasStory(slot)) slot = doc.model().addStory(kindOf(isHeader, index));
  return slot;
}

}  // namespace eword::shapes
