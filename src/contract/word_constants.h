#pragma once
#include <cstdint>

// The values of Word's and Office's enumerations that the component passes to Word and compares
// with what Word returns, one declaration each, by enumeration.
namespace k72058 {

// WdInformation
inline constexpr int32_t wdMaximumNumberOfRows = 15;
inline constexpr int32_t wdMaximumNumberOfColumns = 18;

// WdBorderType
inline constexpr int32_t wdBorderTop = -1;
inline constexpr int32_t wdBorderBottom = -3;

// WdLineStyle
inline constexpr int32_t wdLineStyleNone = 0;
inline constexpr int32_t wdLineStyleSingle = 1;

// WdLineWidth
inline constexpr int32_t wdLineWidth050pt = 4;
inline constexpr int32_t wdLineWidth300pt = 24;

// WdColor
inline constexpr int32_t wdColorAutomatic = -16777216;
inline constexpr int32_t wdColorRed = 255;
inline constexpr int32_t wdColorBlue = 16711680;

// WdMeasurementUnits
inline constexpr int32_t wdCentimeters = 1;

// WdCellVerticalAlignment
inline constexpr int32_t wdCellAlignVerticalTop = 0;
inline constexpr int32_t wdCellAlignVerticalCenter = 1;

// WdParagraphAlignment
inline constexpr int32_t wdAlignParagraphLeft = 0;
inline constexpr int32_t wdAlignParagraphCenter = 1;

// WdRowAlignment
inline constexpr int32_t wdAlignRowCenter = 1;

// WdViewType
inline constexpr int32_t wdPrintView = 3;

// MsoShapeType
inline constexpr int32_t msoAutoShape = 1;
inline constexpr int32_t msoTextBox = 17;
inline constexpr int32_t msoPicture = 13;
inline constexpr int32_t msoTextEffect = 15;

// WdRelativeHorizontalPosition
inline constexpr int32_t wdRelativeHorizontalPositionPage = 1;

// WdRelativeVerticalPosition
inline constexpr int32_t wdRelativeVerticalPositionPage = 1;

// MsoAutoShapeType
inline constexpr int32_t msoShapeRectangle = 1;
inline constexpr int32_t msoShapeCloudCallout = 108;

// MsoTriState
inline constexpr int32_t msoFalse = 0;
inline constexpr int32_t msoTrue = -1;

// WdInlineShapeType
inline constexpr int32_t wdInlineShapePicture = 3;
inline constexpr int32_t wdInlineShapeLinkedPicture = 4;

// WdWrapType
inline constexpr int32_t wdWrapSquare = 0;
inline constexpr int32_t wdWrapInline = 7;

// WdSeekView
inline constexpr int32_t wdSeekMainDocument = 0;
inline constexpr int32_t wdSeekCurrentPageHeader = 9;

// WdUnits
inline constexpr int32_t wdLine = 5;

// WdDefaultFilePath
inline constexpr int32_t wdUserTemplatesPath = 2;
inline constexpr int32_t wdDocumentsPath = 0;
inline constexpr int32_t wdCurrentFolderPath = 14;

// WdWindowState
inline constexpr int32_t wdWindowStateMaximize = 1;

// WdSaveOptions
inline constexpr int32_t wdDoNotSaveChanges = 0;
inline constexpr int32_t wdSaveChanges = -1;

// MsoBarPosition
inline constexpr int32_t msoBarTop = 1;
inline constexpr int32_t msoBarRight = 2;
inline constexpr int32_t msoBarBottom = 3;

// WdMailMergeMainDocType
inline constexpr int32_t wdFormLetters = 0;
inline constexpr int32_t wdNotAMergeDocument = -1;

}  // namespace k72058
