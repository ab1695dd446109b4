// The text-and-tables members of a Document, served by the content objects.
#include "platform/word/objects/document_content.h"

#include "platform/word/objects/bookmarks.h"
#include "platform/word/objects/fields.h"
#include "platform/word/objects/paragraphs.h"
#include "platform/word/objects/range.h"
#include "platform/word/objects/tables.h"

namespace eword::content {

using namespace eword::model;
using ole::Variant;

namespace {
std::shared_ptr<TrackedRange> wholeStory(Doc doc, StoryId s) {
  doc->requireOpen();
  return doc->model().track(s, 0, doc->model().story(s).size());
}
}  // namespace

Variant bookmarks(Doc doc) {
  doc->requireOpen();
  return Variant(ole::make<Bookmarks>(doc)->ref());
}

Variant tables(Doc doc) {
  doc->requireOpen();
  return Variant(ole::make<Tables>(doc, kMainStory, nullptr)->ref());
}

Variant styles(Doc doc) {
  doc->requireOpen();
  return Variant(ole::make<Styles>(doc)->ref());
}

Variant paragraphs(Doc doc) {
  auto r = wholeStory(doc, kMainStory);
  return Variant(ole::make<Paragraphs>(doc, std::move(r))->ref());
}

Variant contentRange(Doc doc) {
  doc->requireOpen();
  return Range::make(doc, kMainStory, 0, doc->model().mainStory().size());
}

Variant range(Doc doc, const Variant& start, const Variant& end) {
  doc->requireOpen();
  Pos size = doc->model().mainStory().size();
  Pos s = start.isMissing() ? 0 : start.toLong();
  Pos e = end.isMissing() ? size : end.toLong();
  if (s < 0 || e < 0 || s > size || e > size) raiseWordError(WordError::ValueOutOfRange);
  if (s > e) std::swap(s, e);
  return Range::make(doc, kMainStory, s, e);
}

Variant fields(Doc doc) {
  auto r = wholeStory(doc, kMainStory);
  return Variant(ole::make<Fields>(doc, std::move(r))->ref());
}

Variant storyRange(Doc doc, int storyId, int32_t start, int32_t end) {
  doc->requireOpen();
  Pos size = doc->model().story(storyId).size();
  if (start < 0 || end < start || end > size) raiseWordError(WordError::ValueOutOfRange);
  return Range::make(doc, storyId, start, end);
}

}  // namespace eword::content
