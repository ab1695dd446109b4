#pragma once
// What the learner does with shapes, pictures and headers in questions 414 to 423, through
// automation from the Application the host was handed, as Word's own actions amount to.
#include <filesystem>
#include <string>

#include "exercise/unite_mesure.h"
#include "exercises/exercise_fixture.h"

namespace exercises_test::shapes {

// Word's constants the learner's actions use.
constexpr int32_t wdNormalView = 1;
constexpr int32_t wdPrintView = 3;
constexpr int32_t wdInches = 0;
constexpr int32_t wdCentimeters = 1;
constexpr int32_t wdSeekMainDocument = 0;
constexpr int32_t wdSeekCurrentPageHeader = 9;
constexpr int32_t msoShapeRectangle = 1;
constexpr int32_t msoShapeRoundedRectangle = 5;
constexpr int32_t msoShapeOval = 9;
constexpr int32_t msoShapeCloudCallout = 108;
constexpr int32_t msoTextOrientationHorizontal = 1;
constexpr int32_t wdAlignParagraphLeft = 0;
constexpr int32_t wdAlignParagraphCenter = 1;
constexpr int32_t wdWrapSquare = 0;
constexpr int32_t wdWrapTight = 1;
constexpr int32_t wdWrapInline = 7;
constexpr int32_t wdRelativeHorizontalPositionPage = 1;
constexpr int32_t wdRelativeHorizontalPositionColumn = 2;
constexpr int32_t wdRelativeHorizontalPositionMargin = 0;
constexpr int32_t wdRelativeVerticalPositionPage = 1;
constexpr int32_t wdRelativeVerticalPositionParagraph = 2;

// A case of a test of what a question leaves behind in Word (its view, the selection), whatever
// the verdict: what the learner does and the code the host then reads.
struct ViewCase {
  const char* name;
  Action act;
  std::u16string cause;
};

inline Late docShapes(const Learner& l) {
  return l.doc()["Shapes"];
}
inline Late shape(const Learner& l, int32_t i) {
  return docShapes(l).call("Item", {i});
}
inline int32_t shapeCount(const Learner& l) {
  return docShapes(l)["Count"].toLong();
}
// The text range of shape i's text frame.
inline Late shapeText(const Learner& l, int32_t i) {
  return shape(l, i)["TextFrame"]["TextRange"];
}

// Sizes and positions go to Word as double-precision numbers, as a dialog box hands them on;
// Word keeps them in single precision.
inline Late drawShape(const Learner& l, int32_t form, double left, double top, double width,
                      double height) {
  return docShapes(l).call("AddShape", {form, left, top, width, height});
}
inline Late drawTextBox(const Learner& l, double left, double top, double width, double height) {
  return docShapes(l).call("AddTextbox", {msoTextOrientationHorizontal, left, top, width, height});
}
inline Late drawWordArt(const Learner& l, const Late& collection, const std::u16string& text) {
  return collection.call("AddTextEffect", {0, text, u"Arial Black", 24, Variant::boolean(false),
                                           Variant::boolean(false), 140, 0});
}
inline void setSize(const Learner& l, int32_t i, double height, double width) {
  shape(l, i).put("Height", height);
  shape(l, i).put("Width", width);
}

inline Late view(const Learner& l) {
  return l.word["ActiveWindow"]["View"];
}
inline int32_t viewType(const Learner& l) {
  return view(l)["Type"].toLong();
}
inline void setViewType(const Learner& l, int32_t type) {
  view(l).put("Type", type);
}
inline int32_t seekView(const Learner& l) {
  return l.word["ActiveWindow"]["ActivePane"]["View"]["SeekView"].toLong();
}
inline void seek(const Learner& l, int32_t where) {
  l.word["ActiveWindow"]["ActivePane"]["View"].put("SeekView", where);
}
inline void setMeasurementUnit(const Learner& l, int32_t unit) {
  l.word["Options"].put("MeasurementUnit", unit);
}

// "Salto Angel.jpg" in Word's current folder, where the component has set it: the work folder.
inline std::u16string saltoAngel(const Learner& l) {
  return l.word["Options"].call("DefaultFilePath", {14}).toString() + u"\\Salto Angel.jpg";
}
inline Late bookmarkStart(const Learner& l, const char16_t* name) {
  const int32_t at = l.doc()["Bookmarks"].call("Item", {name})["Start"].toLong();
  return l.range(at, at);
}
// Insert, Picture, From File at `where` (an insertion point or a range it replaces).
inline Late insertPicture(const Learner& l, const Late& where, bool link = false) {
  return l.doc()["InlineShapes"].call("AddPicture", {saltoAngel(l), Variant::boolean(link),
                                                     Variant::boolean(!link), where.variant()});
}
// The exercise picture as shipped.
inline std::filesystem::path shippedPicture() {
  return std::filesystem::path(K72058_SOURCE_DIR) / "data/exercises/07205820.jpg";
}
// A floating picture of the falls, kept in the document.
inline Late floatingPicture(const Learner& l) {
  return docShapes(l).call("AddPicture", {text::utf16(shippedPicture().string()),
                                          Variant::boolean(false), Variant::boolean(true), 20, 20});
}

// The exercise picture in the work folder under its delivered name, for question 420.
inline void deliverPicture(const std::filesystem::path& dir) {
  std::filesystem::copy_file(shippedPicture(), dir / "07205820.jpg",
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace exercises_test::shapes
