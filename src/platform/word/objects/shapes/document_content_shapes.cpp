// The drawing, section and header members of a Document and of the Selection.
#include "platform/word/model/document.h"
#include "platform/word/model/shapes/shape_editing.h"
#include "platform/word/objects/document_content.h"
#include "platform/word/objects/shapes/header_footer.h"
#include "platform/word/objects/shapes/inline_shapes.h"
#include "platform/word/objects/shapes/sections.h"
#include "platform/word/objects/shapes/shapes.h"
#include "platform/word/word_object.h"

namespace eword::content {

ole::Variant shapes(Doc doc) {
  doc->requireOpen();
  return shapes::Shapes::make(doc, shapes::Shapes::Scope::MainText, model::kMainStory);
}

ole::Variant inlineShapes(Doc doc) {
  doc->requireOpen();
  return shapes::InlineShapes::make(doc, model::kMainStory);
}

ole::Variant sections(Doc doc) {
  doc->requireOpen();
  return shapes::Sections::make(doc);
}

ole::Variant headerFooterOfStory(Doc doc, int storyId) {
  doc->requireOpen();
  const auto& m = doc->model();
  // The text of a shape in a header belongs to that header.
  if (m.hasStory(storyId) && m.story(storyId).kind() == model::StoryKind::TextFrame) {
    if (const auto* d = model::shapes::findDrawing(m)) {
      for (const auto& s : d->shapes()) {
        if (s.textStory == storyId) {
          storyId = s.anchorStory;
          break;
        }
      }
    }
  }
  const auto& sections = m.sections();
  for (size_t i = 0; i < sections.size(); ++i) {
    for (int k = 0; k < 3; ++k) {
      if (sections[i].headers[k] == storyId)
        return shapes::HeaderFooter::make(doc, static_cast<int32_t>(i), true, k + 1);
      if (sections[i].footers[k] == storyId)
        return shapes::HeaderFooter::make(doc, static_cast<int32_t>(i), false, k + 1);
    }
  }
  raiseNotAvailable(u"the current selection is not in a header or footer");
}

}  // namespace eword::content
