// The delivered documents of questions 414 to 423, as InitQuestion has opened them: what each
// holds for its exercise, and that the general check of the document accepts it.
#include "exercises/shapes_learner.h"

namespace exercises_test {
namespace {

using namespace shapes;

struct Delivered {
  int32_t question;
  std::function<void(const Learner&)> expect;
};
void PrintTo(const Delivered& d, std::ostream* os) {
  *os << d.question;
}

class ShapesDocuments : public ExerciseTest, public ::testing::WithParamInterface<Delivered> {};

TEST_P(ShapesDocuments, HoldWhatTheirExerciseNeeds) {
  const Delivered& d = GetParam();
  if (d.question == 420) deliverPicture(dir);
  init(d.question);
  ASSERT_FALSE(HasFatalFailure());
  const Learner l = learner();
  EXPECT_TRUE(l.doc()["Bookmarks"].call("Exists", {u"e01"}).toBool());
  d.expect(l);
  // Judged by the question itself: no general error.
  ASSERT_EQ(host.testePoint(), ole::S_OK) << text::utf8(host.source());
  EXPECT_FALSE(host.erreurGenerale());
}

float single(const Late& x) {
  return x.toSingle();
}

INSTANTIATE_TEST_SUITE_P(
    Questions, ShapesDocuments,
    ::testing::Values(
        Delivered{414, [](const Learner& l) { EXPECT_EQ(shapeCount(l), 0); }},
        Delivered{415,
                  [](const Learner& l) {
                    ASSERT_EQ(shapeCount(l), 1);
                    EXPECT_EQ(shape(l, 1)["Type"].toLong(), 1);
                    EXPECT_EQ(single(shape(l, 1)["Height"]), 56.7f);
                    EXPECT_EQ(single(shape(l, 1)["Width"]), 283.45f);
                  }},
        Delivered{416,
                  [](const Learner& l) {
                    ASSERT_EQ(shapeCount(l), 1);
                    EXPECT_EQ(single(shape(l, 1)["Left"]), 53.8f);
                    EXPECT_EQ(single(shape(l, 1)["Top"]), 14.75f);
                    // Drawn beside the text: measured from the column and the paragraph.
                    EXPECT_EQ(shape(l, 1)["RelativeHorizontalPosition"].toLong(),
                              wdRelativeHorizontalPositionColumn);
                    EXPECT_EQ(shape(l, 1)["RelativeVerticalPosition"].toLong(),
                              wdRelativeVerticalPositionParagraph);
                  }},
        Delivered{417,
                  [](const Learner& l) {
                    ASSERT_EQ(shapeCount(l), 1);
                    EXPECT_EQ(shape(l, 1)["AutoShapeType"].toLong(), msoShapeRectangle);
                    EXPECT_EQ(shape(l, 1)["Fill"]["Visible"].toLong(), -1);
                    EXPECT_EQ(shape(l, 1)["Line"]["Visible"].toLong(), -1);
                    EXPECT_EQ(shape(l, 1)["Line"]["ForeColor"]["RGB"].toLong(), 0);
                    EXPECT_EQ(shape(l, 1)["Line"]["Weight"].toDouble(), 0.75);
                  }},
        Delivered{418,
                  [](const Learner& l) {
                    ASSERT_EQ(shapeCount(l), 1);
                    EXPECT_EQ(single(shape(l, 1)["Height"]), 28.35f);
                    EXPECT_EQ(single(shape(l, 1)["Width"]), 141.75f);
                    EXPECT_EQ(shape(l, 1)["TextFrame"]["HasText"].toLong(), 0);
                  }},
        Delivered{419,
                  [](const Learner& l) {
                    ASSERT_EQ(shapeCount(l), 1);
                    EXPECT_EQ(text::utf8(shape(l, 1)["Name"].toString()), "AutoShape 4");
                    EXPECT_EQ(shape(l, 1)["Type"].toLong(), 1);
                  }},
        Delivered{420,
                  [](const Learner& l) {
                    EXPECT_EQ(shapeCount(l), 1);
                    EXPECT_EQ(l.doc()["InlineShapes"]["Count"].toLong(), 0);
                    Late s01 = l.doc()["Bookmarks"].call("Item", {u"s01"});
                    EXPECT_EQ(s01["End"].toLong() - s01["Start"].toLong(), 1);
                    // The mark of an empty paragraph.
                    EXPECT_EQ(text::utf8(s01["Range"]["Text"].toString()), "\r");
                    EXPECT_EQ(l.doc()["Paragraphs"]["Count"].toLong(), 6);
                  }},
        Delivered{421,
                  [](const Learner& l) {
                    ASSERT_EQ(shapeCount(l), 1);
                    EXPECT_EQ(shape(l, 1)["Type"].toLong(), 13);  // msoPicture, embedded
                    EXPECT_EQ(shape(l, 1)["Rotation"].toDouble(), 0);
                    Late format = shape(l, 1)["PictureFormat"];
                    EXPECT_EQ(format["Contrast"].toDouble(), 0.5);
                    EXPECT_EQ(format["Brightness"].toDouble(), 0.5);
                    for (const char* side : {"CropLeft", "CropRight", "CropTop", "CropBottom"})
                      EXPECT_EQ(format[side].toDouble(), 0) << side;
                  }},
        Delivered{422,
                  [](const Learner& l) {
                    ASSERT_EQ(shapeCount(l), 2);
                    EXPECT_EQ(shape(l, 1)["Type"].toLong(), 1);
                    EXPECT_EQ(shape(l, 2)["Type"].toLong(), 13);
                    EXPECT_EQ(shape(l, 2)["WrapFormat"]["Type"].toLong(), wdWrapInline);
                    EXPECT_TRUE(l.doc()["Bookmarks"].call("Exists", {u"s01"}).toBool());
                  }},
        Delivered{423,
                  [](const Learner& l) {
                    EXPECT_EQ(shapeCount(l), 1);
                    Late header =
                        l.doc()["Sections"].call("Item", {1})["Headers"].call("Item", {1});
                    EXPECT_TRUE(header["Exists"].toBool());
                    EXPECT_EQ(text::utf8(header["Range"]["Text"].toString()), "\r");
                    EXPECT_EQ(header["Shapes"]["Count"].toLong(), 0);
                  }}),
    [](const ::testing::TestParamInfo<Delivered>& info) {
      return "Q0" + std::to_string(info.param.question);
    });

}  // namespace
}  // namespace exercises_test
