#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/word/constants/word_constants.h"
#include "platform/word/model/positions.h"
#include "platform/word/model/shapes/picture.h"
#include "platform/word/model/twips.h"

namespace eword::model {

using ShapeId = int32_t;  // stable identity of a floating shape in its document (from 1)

struct ShapeColor {
  int32_t rgb = 0;  // red + 256 * green + 65536 * blue
  friend bool operator==(const ShapeColor&, const ShapeColor&) = default;
};

struct ShapeFill {
  bool visible = true;
  ShapeColor foreColor{0xFFFFFF};  // white
  friend bool operator==(const ShapeFill&, const ShapeFill&) = default;
};

struct ShapeLine {
  bool visible = true;
  float weight = 0.75f;     // points
  ShapeColor foreColor{0};  // black
  friend bool operator==(const ShapeLine&, const ShapeLine&) = default;
};

// A shape of the drawing layer, anchored at a paragraph of a story (the main text, or a header
// or footer). Position and size are kept in whole twips, as Word keeps them; the rotation and the
// outline's weight in single-precision points and degrees, as given.
struct FloatingShape {
  ShapeId id = 0;
  std::u16string name;
  int32_t type = wd::msoAutoShape;                // MsoShapeType
  int32_t autoShapeType = wd::msoShapeRectangle;  // MsoAutoShapeType
  Twips left;
  Twips top;
  Twips width;
  Twips height;
  int32_t relativeHorizontal = wd::wdRelativeHorizontalPositionColumn;
  int32_t relativeVertical = wd::wdRelativeVerticalPositionParagraph;
  float rotation = 0;  // degrees, 0 to 360
  ShapeFill fill;
  ShapeLine line;
  int32_t wrapType = wd::wdWrapNone;  // WdWrapType
  StoryId anchorStory = kMainStory;
  Pos anchor = 0;          // the start of the anchoring paragraph
  StoryId textStory = -1;  // the story of a text box's text frame; -1 when the shape has none
  int32_t textOrientation = wd::msoTextOrientationHorizontal;
  std::optional<Picture> picture;
  std::optional<TextEffect> textEffect;
  friend bool operator==(const FloatingShape&, const FloatingShape&) = default;
};

// A shape in the text layer: it takes one character position of its story.
struct InlineObject {
  ObjectId id = 0;
  int32_t type = wd::wdInlineShapePicture;  // WdInlineShapeType
  float width = 0;
  float height = 0;
  std::optional<Picture> picture;
  std::optional<TextEffect> textEffect;  // a text effect converted to an inline shape
  friend bool operator==(const InlineObject&, const InlineObject&) = default;
};

}  // namespace eword::model
