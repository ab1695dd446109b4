#include "platform/word/model/shapes/shape_editing.h"

#include <algorithm>
#include <iterator>

#include "platform/automation/error.h"
#include "platform/windows/files.h"
#include "platform/word/constants/word_constants.h"
#include "platform/word/files/native_files.h"
#include "platform/word/model/document.h"
#include "platform/word/model/shapes/image_size.h"
#include "platform/word/word_object.h"

namespace eword::model::shapes {
namespace {

Pos paragraphStartOf(const Document& doc, StoryId story, Pos at) {
  const Story& st = doc.story(story);
  if (st.size() == 0) return 0;
  if (at >= st.size()) at = st.size() - 1;
  if (at < 0) at = 0;
  return st.paragraphStart(st.paragraphAt(at));
}

FloatingShape placed(const Document& doc, const Placement& where) {
  FloatingShape s;
  s.anchorStory = where.story;
  s.anchor = paragraphStartOf(doc, where.story, where.at);
  if (where.anchored) {
    s.relativeHorizontal = wd::wdRelativeHorizontalPositionColumn;
    s.relativeVertical = wd::wdRelativeVerticalPositionParagraph;
  } else {
    s.relativeHorizontal = wd::wdRelativeHorizontalPositionPage;
    s.relativeVertical = wd::wdRelativeVerticalPositionPage;
  }
  return s;
}

FloatingShape& shapeOrDeleted(Drawing& d, ShapeId id) {
  FloatingShape* s = d.find(id);
  if (!s) raiseWordError(WordError::ObjectDeleted);
  return *s;
}

}  // namespace

Drawing& drawingOf(Document& doc) {
  return doc.part<Drawing>();
}

const Drawing* findDrawing(const Document& doc) {
  return static_cast<const Drawing*>(doc.findPart(Drawing::kPartName));
}

ShapeId addAutoShape(Document& doc, const Placement& where, int32_t autoShapeType, float left,
                     float top, float width, float height) {
  FloatingShape s = placed(doc, where);
  s.type = wd::msoAutoShape;
  s.autoShapeType = autoShapeType;
  s.left = Twips::fromPoints(left);
  s.top = Twips::fromPoints(top);
  s.width = Twips::fromPoints(width);
  s.height = Twips::fromPoints(height);
  return drawingOf(doc).add(std::move(s));
}

ShapeId addTextBox(Document& doc, const Placement& where, int32_t orientation, float left,
                   float top, float width, float height) {
  FloatingShape s = placed(doc, where);
  s.type = wd::msoTextBox;
  s.autoShapeType = wd::msoShapeRectangle;
  s.textOrientation = orientation;
  s.left = Twips::fromPoints(left);
  s.top = Twips::fromPoints(top);
  s.width = Twips::fromPoints(width);
  s.height = Twips::fromPoints(height);
  s.textStory = doc.addStory(StoryKind::TextFrame);
  return drawingOf(doc).add(std::move(s));
}

ShapeId addPicture(Document& doc, const Placement& where, Picture picture, float left, float top,
                   std::optional<float> width, std::optional<float> height) {
  FloatingShape s = placed(doc, where);
  s.type = picture.linked ? wd::msoLinkedPicture : wd::msoPicture;
  s.autoShapeType = wd::msoShapeRectangle;
  auto [w, h] = naturalSize(picture);
  s.left = Twips::fromPoints(left);
  s.top = Twips::fromPoints(top);
  s.width = Twips::fromPoints(width.value_or(w));
  s.height = Twips::fromPoints(height.value_or(h));
  s.fill.visible = false;
  s.line.visible = false;
  s.picture = std::move(picture);
  return drawingOf(doc).add(std::move(s));
}

ShapeId addTextEffect(Document& doc, const Placement& where, TextEffect effect, float left,
                      float top) {
  FloatingShape s = placed(doc, where);
  s.type = wd::msoTextEffect;
  s.autoShapeType = wd::msoShapeNotPrimitive;
  s.left = Twips::fromPoints(left);
  s.top = Twips::fromPoints(top);
  // Drawn on one line at the font size: about six tenths of the size per character.
  size_t chars = std::max<size_t>(effect.text.size(), 1);
  s.width = Twips::fromPoints(effect.fontSize * 0.6 * static_cast<double>(chars));
  s.height = Twips::fromPoints(effect.fontSize);
  s.fill.foreColor.rgb = 0x000000;
  s.line.visible = true;
  s.textEffect = std::move(effect);
  return drawingOf(doc).add(std::move(s));
}

void deleteShape(Document& doc, ShapeId id) {
  Drawing& d = drawingOf(doc);
  StoryId text = shapeOrDeleted(d, id).textStory;
  d.remove(id);
  if (text >= 0 && doc.hasStory(text)) doc.removeStory(text);
}

ObjectId convertToInline(Document& doc, ShapeId id) {
  Drawing& d = drawingOf(doc);
  FloatingShape& s = shapeOrDeleted(d, id);
  if (!s.picture && !s.textEffect) {
    raiseNotAvailable(u"the drawing object cannot be placed in line with text");
  }
  InlineObject o;
  o.type =
      s.picture && s.picture->linked ? wd::wdInlineShapeLinkedPicture : wd::wdInlineShapePicture;
  o.width = s.width;
  o.height = s.height;
  o.picture = s.picture;
  o.textEffect = s.textEffect;
  if (s.picture) {
    o.fill = s.fill;
    o.line = s.line;
  }
  o.lockAspectRatio = s.lockAspectRatio;
  StoryId story = s.anchorStory;
  Pos at = s.anchor;
  d.remove(id);
  ObjectId obj = d.addObject(std::move(o));
  doc.insertObject(story, at, obj);
  return obj;
}

ShapeId convertToFloating(Document& doc, ObjectId id) {
  Drawing& d = drawingOf(doc);
  const InlineObject* o = d.object(id);
  if (!o) raiseWordError(WordError::ObjectDeleted);
  if (!o->picture && !o->textEffect)
    raiseNotAvailable(u"the object cannot be made a floating shape");
  StoryId story = storyOfObject(doc, id);
  if (story < 0) raiseWordError(WordError::ObjectDeleted);
  Pos at = d.positionOf(doc, story, id);
  FloatingShape s = placed(doc, Placement{story, at, true});
  if (o->picture) {
    s.type = o->picture->linked ? wd::msoLinkedPicture : wd::msoPicture;
    s.autoShapeType = wd::msoShapeRectangle;
    s.fill = o->fill;
    s.line = o->line;
  } else {
    s.type = wd::msoTextEffect;
    s.autoShapeType = wd::msoShapeNotPrimitive;
    s.fill.foreColor.rgb = 0x000000;
  }
  s.width = Twips::fromPoints(o->width);
  s.height = Twips::fromPoints(o->height);
  s.picture = o->picture;
  s.textEffect = o->textEffect;
  s.lockAspectRatio = o->lockAspectRatio;
  s.wrapType = wd::wdWrapNone;
  deleteInline(doc, story, id);
  // The paragraph it was in may have moved its start back: bind to the paragraph now there.
  s.anchor = paragraphStartOf(doc, story, std::min(at, doc.story(story).size() - 1));
  return drawingOf(doc).add(std::move(s));
}

ObjectId addInlinePicture(Document& doc, StoryId story, Pos start, Pos end, Picture picture) {
  InlineObject o;
  o.type = picture.linked ? wd::wdInlineShapeLinkedPicture : wd::wdInlineShapePicture;
  auto [w, h] = naturalSize(picture);
  o.width = w;
  o.height = h;
  o.picture = std::move(picture);
  if (end > start) doc.erase(story, start, end);
  ObjectId obj = drawingOf(doc).addObject(std::move(o));
  doc.insertObject(story, start, obj);
  return obj;
}

ObjectId addHorizontalLine(Document& doc, StoryId story, Pos start, Pos end) {
  InlineObject o;
  o.type = wd::wdInlineShapeHorizontalLine;
  o.width = kHorizontalLineWidth;
  o.height = kHorizontalLineHeight;
  if (end > start) doc.erase(story, start, end);
  ObjectId obj = drawingOf(doc).addObject(std::move(o));
  doc.insertObject(story, start, obj);
  return obj;
}

StoryId storyOfObject(const Document& doc, ObjectId id) {
  const Drawing* d = findDrawing(doc);
  if (!d || !d->object(id)) return -1;
  for (StoryId s : doc.storyIds()) {
    if (d->positionOf(doc, s, id) >= 0) return s;
  }
  return -1;
}

void deleteInline(Document& doc, StoryId story, ObjectId id) {
  Drawing& d = drawingOf(doc);
  Pos at = d.positionOf(doc, story, id);
  if (at < 0) raiseWordError(WordError::ObjectDeleted);
  doc.erase(story, at, at + 1);
  d.removeObject(id);
}

Picture loadPicture(std::u16string_view path, bool linkToFile, bool saveWithDocument) {
  if (path.empty() || !win::fileExists(path)) raiseWordError(WordError::FileNotFound);
  const std::optional<std::string> read = files::readFile(win::nativePath(path));
  if (!read) raiseWordError(WordError::FileNotFound);
  const std::string& bytes = *read;
  auto size = readImageSize(bytes);
  if (!size) {
    raiseWordError(WordError::CommandFailed);
  }
  Picture p;
  p.pixelWidth = size->pixelWidth;
  p.pixelHeight = size->pixelHeight;
  p.dpiX = size->dpiX;
  p.dpiY = size->dpiY;
  p.linked = linkToFile;
  if (linkToFile) p.linkPath = std::u16string(path);
  if (!linkToFile || saveWithDocument) p.bytes = std::move(bytes);
  return p;
}

std::pair<float, float> naturalSize(const Picture& picture) {
  ImageSize size{picture.pixelWidth, picture.pixelHeight, picture.dpiX, picture.dpiY};
  return {size.widthPoints(), size.heightPoints()};
}

}  // namespace eword::model::shapes
