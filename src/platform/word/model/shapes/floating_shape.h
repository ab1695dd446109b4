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
  float transparency = 0;          // 0 (opaque) to 1
  friend bool operator==(const ShapeFill&, const ShapeFill&) = default;
};

struct ShapeLine {
  bool visible = true;
  float weight = 0.75f;                  // points
  ShapeColor foreColor{0};               // black
  ShapeColor backColor{0xFFFFFF};        // the gaps of a patterned line: white
  int32_t dashStyle = wd::msoLineSolid;  // MsoLineDashStyle
  int32_t style = wd::msoLineSingle;     // MsoLineStyle
  float transparency = 0;                // 0 (opaque) to 1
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
  // Format AutoShape / Picture beyond the above. The lock of the aspect ratio is on for
  // pictures and off for the others until set.
  std::optional<bool> lockAspectRatio;
  bool flippedHorizontally = false;
  bool flippedVertically = false;
  bool behindText = false;            // "Behind text" (wdWrapNone and sent behind the text)
  int32_t wrapSide = wd::wdWrapBoth;  // WdWrapSideType
  // Distances between the shape and the text around it, in points (Word's: 0 above and
  // below, 0.13 inch on the sides).
  float wrapDistanceTop = 0;
  float wrapDistanceBottom = 0;
  float wrapDistanceLeft = 9;
  float wrapDistanceRight = 9;
  bool allowOverlap = true;
  bool lockAnchor = false;
  bool layoutInCell = true;
  // The inner margins of the text frame, in points (Word's: 0.1 inch on the sides, 0.05 inch
  // above and below).
  float textMarginLeft = 7.2f;
  float textMarginRight = 7.2f;
  float textMarginTop = 3.6f;
  float textMarginBottom = 3.6f;
  bool locksAspectRatio() const { return lockAspectRatio.value_or(picture.has_value()); }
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
  // Format Picture's fill and outline of an inline picture (none to start) and the lock of its
  // aspect ratio (on until set).
  ShapeFill fill{false};
  ShapeLine line{false};
  std::optional<bool> lockAspectRatio;
  friend bool operator==(const InlineObject&, const InlineObject&) = default;
};

}  // namespace eword::model
