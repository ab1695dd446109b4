#pragma once
#include <optional>
#include <string>

#include "platform/word/model/shapes/drawing.h"

namespace eword::model {
class Document;
}

// The changes a learner makes to the drawing layer and to the inline shapes of a document, as
// Word makes them. Functions raise Word's errors (ole::Error) where Word refuses.
namespace eword::model::shapes {

Drawing& drawingOf(Document& doc);
const Drawing* findDrawing(const Document& doc);

// Where a new floating shape goes and what its position is measured from. With an anchor the
// shape is bound to the first paragraph of the anchoring range and measured from the column and
// the paragraph; without one Word picks the paragraph itself and measures from the page.
struct Placement {
  StoryId story = kMainStory;
  Pos at = 0;             // a position in the paragraph the shape is bound to
  bool anchored = false;  // an Anchor argument was given
};

// Shapes.AddShape: an AutoShape of the given form (MsoAutoShapeType).
ShapeId addAutoShape(Document& doc, const Placement& where, int32_t autoShapeType, float left,
                     float top, float width, float height);
// Shapes.AddTextbox: a text box with an empty text frame (a story of its own).
ShapeId addTextBox(Document& doc, const Placement& where, int32_t orientation, float left,
                   float top, float width, float height);
// Shapes.AddPicture: a floating picture (linked when the picture is). Sizes left out come from
// the image.
ShapeId addPicture(Document& doc, const Placement& where, Picture picture, float left, float top,
                   std::optional<float> width, std::optional<float> height);
// Shapes.AddTextEffect: a WordArt sized after its text.
ShapeId addTextEffect(Document& doc, const Placement& where, TextEffect effect, float left,
                      float top);
// Shape.Delete: the shape and its text story go.
void deleteShape(Document& doc, ShapeId id);
// Shape.ConvertToInlineShape: pictures and text effects become an inline shape at the start of
// the anchoring paragraph; shapes with a text frame cannot (4605). Returns the inline object.
ObjectId convertToInline(Document& doc, ShapeId id);

// InlineShape.ConvertToShape: a picture or a text effect leaves the text for the drawing layer,
// bound to its paragraph, at the top left of it, in front of the text (wdWrapNone); other inline
// shapes cannot (4605). Returns the floating shape.
ShapeId convertToFloating(Document& doc, ObjectId id);

// InlineShapes.AddPicture: replaces [start, end) by the picture; returns the inline object.
ObjectId addInlinePicture(Document& doc, StoryId story, Pos start, Pos end, Picture picture);
// InlineShapes.AddHorizontalLineStandard.
ObjectId addHorizontalLine(Document& doc, StoryId story, Pos start, Pos end);
// InlineShape.Delete: its character goes.
void deleteInline(Document& doc, StoryId story, ObjectId id);
// The story holding an inline object (-1 when none does).
StoryId storyOfObject(const Document& doc, ObjectId id);

// Reads a picture file for AddPicture: raises 5174 when the file is not there, 4198 when it is
// not a picture this Word reads. A linked picture keeps its path, and its bytes only when it is
// saved with the document.
Picture loadPicture(std::u16string_view path, bool linkToFile, bool saveWithDocument);
// The picture's size in points as Word inserts it (pixels × 72 / dots per inch).
std::pair<float, float> naturalSize(const Picture& picture);

// The width a horizontal line takes: the text width of an A4 page with 2.5 cm margins.
inline constexpr float kHorizontalLineWidth = 453.6f;
inline constexpr float kHorizontalLineHeight = 1.5f;

}  // namespace eword::model::shapes
