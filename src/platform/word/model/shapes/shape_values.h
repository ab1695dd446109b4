#pragma once
#include <cstdint>

// Word's and Office's values for drawings, as the automation members give them.
namespace eword::model::shapes {

// MsoShapeType
inline constexpr int32_t msoAutoShape = 1;
inline constexpr int32_t msoLinkedPicture = 11;
inline constexpr int32_t msoPicture = 13;
inline constexpr int32_t msoTextEffect = 15;
inline constexpr int32_t msoTextBox = 17;

// MsoAutoShapeType (the forms the names depend on; any other value is kept as given)
inline constexpr int32_t msoShapeMixed = -2;
inline constexpr int32_t msoShapeRectangle = 1;
inline constexpr int32_t msoShapeOval = 9;
inline constexpr int32_t msoShapeCloudCallout = 108;
inline constexpr int32_t msoShapeNotPrimitive = 138;

// MsoTriState
inline constexpr int32_t msoTrue = -1;
inline constexpr int32_t msoFalse = 0;

// WdWrapType
inline constexpr int32_t wdWrapSquare = 0;
inline constexpr int32_t wdWrapTight = 1;
inline constexpr int32_t wdWrapThrough = 2;
inline constexpr int32_t wdWrapNone = 3;
inline constexpr int32_t wdWrapTopBottom = 4;
inline constexpr int32_t wdWrapBehind = 5;
inline constexpr int32_t wdWrapInline = 7;

// WdRelativeHorizontalPosition / WdRelativeVerticalPosition
inline constexpr int32_t wdRelativeHorizontalPositionMargin = 0;
inline constexpr int32_t wdRelativeHorizontalPositionPage = 1;
inline constexpr int32_t wdRelativeHorizontalPositionColumn = 2;
inline constexpr int32_t wdRelativeHorizontalPositionCharacter = 3;
inline constexpr int32_t wdRelativeVerticalPositionMargin = 0;
inline constexpr int32_t wdRelativeVerticalPositionPage = 1;
inline constexpr int32_t wdRelativeVerticalPositionParagraph = 2;
inline constexpr int32_t wdRelativeVerticalPositionLine = 3;

// WdInlineShapeType
inline constexpr int32_t wdInlineShapeEmbeddedOLEObject = 1;
inline constexpr int32_t wdInlineShapeLinkedOLEObject = 2;
inline constexpr int32_t wdInlineShapePicture = 3;
inline constexpr int32_t wdInlineShapeLinkedPicture = 4;
inline constexpr int32_t wdInlineShapeHorizontalLine = 6;
inline constexpr int32_t wdInlineShapePictureHorizontalLine = 7;

// MsoTextOrientation
inline constexpr int32_t msoTextOrientationHorizontal = 1;
inline constexpr int32_t msoTextOrientationVerticalFarEast = 4;
inline constexpr int32_t msoTextOrientationHorizontalRotatedFarEast = 6;

// MsoPresetTextEffect: msoTextEffect1 = 0 ... msoTextEffect30 = 29
inline constexpr int32_t msoTextEffectFirst = 0;
inline constexpr int32_t msoTextEffectLast = 29;

// WdHeaderFooterIndex
inline constexpr int32_t wdHeaderFooterPrimary = 1;
inline constexpr int32_t wdHeaderFooterFirstPage = 2;
inline constexpr int32_t wdHeaderFooterEvenPages = 3;

}  // namespace eword::model::shapes
