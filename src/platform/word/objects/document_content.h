#pragma once
#include <memory>

#include "platform/automation/variant.h"

namespace eword {
class OpenDocument;
class WordInstance;
}  // namespace eword

// The content members of a Document (and of the Selection), served by the content objects over
// the document model. The application's Document object forwards its rows here.
namespace eword::content {

using Doc = const std::shared_ptr<OpenDocument>&;

// Text and tables (text-and-tables room).
ole::Variant bookmarks(Doc doc);
ole::Variant tables(Doc doc);
ole::Variant styles(Doc doc);  // Document.Styles
ole::Variant paragraphs(Doc doc);
ole::Variant contentRange(Doc doc);  // Document.Content
ole::Variant range(Doc doc, const ole::Variant& start, const ole::Variant& end);  // Document.Range
ole::Variant fields(Doc doc);
// A Range over [start, end) of a story of the document (story 0 = main text; others are the
// header/footer and text-frame stories the model numbers).
ole::Variant storyRange(Doc doc, int storyId, int32_t start, int32_t end);

// Drawing, sections and headers (shapes room).
ole::Variant shapes(Doc doc);
ole::Variant inlineShapes(Doc doc);
ole::Variant sections(Doc doc);
// The HeaderFooter object of the header story the selection is in (Selection.HeaderFooter).
ole::Variant headerFooterOfStory(Doc doc, int storyId);

}  // namespace eword::content
