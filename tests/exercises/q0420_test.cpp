// Question 420 end to end: exactly one inline shape, an embedded picture without a text effect,
// and the bookmark "s01" then spanning two characters. The delivered document holds the bookmark
// on the mark of an empty paragraph, one floating shape and no inline shape; "Salto Angel.jpg"
// is placed beside it.
#include "exercises/shapes_learner.h"

namespace exercises_test {
namespace {

using namespace shapes;

// Edit, Go To, Bookmark s01; the left arrow; Insert, Picture, From File.
void model(const Learner& l) {
  l.doc()["Bookmarks"].call("Item", {u"s01"}).call("Select");
  Late selection = l.word["Selection"];
  selection.put("End", selection["Start"].toLong());
  insertPicture(l, selection["Range"]);
}
Late bookmarkEnd(const Learner& l) {
  const int32_t at = l.doc()["Bookmarks"].call("Item", {u"s01"})["End"].toLong();
  return l.range(at, at);
}

class Q0420 : public ExerciseCases<420> {
 protected:
  void SetUp() override {
    ExerciseCases<420>::SetUp();
    deliverPicture(dir);
  }
};
TEST_P(Q0420, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0420,
    ::testing::ValuesIn(std::vector<Case>{
        {"Untouched", [](const Learner&) {}, u"A"},
        {"PictureAtTheBookmark", model, u""},
        {"PictureAtTheStartOfTheBookmark",
         [](const Learner& l) { insertPicture(l, bookmarkStart(l, u"s01")); }, u""},
        {"TwoPictures",
         [](const Learner& l) {
           model(l);
           model(l);
         },
         u"B"},
        {"LinkedPicture",
         [](const Learner& l) { insertPicture(l, bookmarkStart(l, u"s01"), true); }, u"C"},
        {"LinkedAndSavedWithTheDocument",
         [](const Learner& l) {
           l.doc()["InlineShapes"].call(
               "AddPicture", {saltoAngel(l), Variant::boolean(true), Variant::boolean(true),
                              bookmarkStart(l, u"s01").variant()});
         },
         u"C"},
        {"AHorizontalLine",
         [](const Learner& l) {
           l.doc()["InlineShapes"].call("AddHorizontalLineStandard",
                                        {bookmarkStart(l, u"s01").variant()});
         },
         u"D"},
        // A WordArt laid in line with the text is an inline picture with a text effect.
        {"AWordArtInLine",
         [](const Learner& l) {
           drawWordArt(l, docShapes(l), u"Salto Angel").call("ConvertToInlineShape");
         },
         u"E"},
        {"PictureAfterTheBookmark", [](const Learner& l) { insertPicture(l, bookmarkEnd(l)); },
         u"F"},
        {"PictureInAnotherParagraph",
         [](const Learner& l) {
           const int32_t at = l.paragraph(3)["Start"].toLong();
           insertPicture(l, l.range(at, at));
         },
         u"F"},
        {"BookmarkStretchedOverThree",
         [](const Learner& l) {
           model(l);
           const int32_t start = l.doc()["Bookmarks"].call("Item", {u"s01"})["Start"].toLong();
           l.doc()["Bookmarks"].call("Add", {Variant(u"s01"), l.range(start, start + 3).variant()});
         },
         u"F"},
        // The picture inserted over the bookmarked paragraph mark replaces it: one paragraph
        // less (and the bookmark gone).
        {"PictureOverTheBookmark",
         [](const Learner& l) {
           insertPicture(l, l.doc()["Bookmarks"].call("Item", {u"s01"})["Range"]);
         },
         u"B",
         {},
         true},
        {"BookmarkDeleted",
         [](const Learner& l) {
           model(l);
           l.deleteBookmark(u"s01");
         },
         u"D",
         {},
         true},
        {"FloatingPictureInstead", [](const Learner& l) { floatingPicture(l); }, u"A"},
        {"CalloutDeleted",
         [](const Learner& l) {
           model(l);
           shape(l, 1).call("Delete");
         },
         u"D",
         {},
         true},
        {"PictureAndAParagraph",
         [](const Learner& l) {
           model(l);
           l.paragraph(2).call("InsertParagraphAfter");
         },
         u"B",
         {},
         true},
    }),
    caseName<Case>);

// Steps 1 to 3 run under the reporting trap; step 3's own error is the expected way on to step
// 4, which has no trap: its error reaches the host as Word raised it.
class Q0420Errors : public ExerciseTest {
 protected:
  void SetUp() override {
    ExerciseTest::SetUp();
    deliverPicture(dir);
    init(420);
  }
};

TEST_F(Q0420Errors, BeforeTheTextEffectAreReportedWithTheClassAndTestePoint) {
  const Learner l = learner();
  model(l);
  l.fail("InlineShapes", 5941);
  ASSERT_TRUE(ole::failed(host.testePoint()));
  EXPECT_EQ(host.number(), 5941);
  EXPECT_EQ(text::utf8(host.source()),
            text::utf8(k7test::located(u"Question0420", u"TestePoint", u"Microsoft Word")));
  EXPECT_FALSE(host.erreurGenerale());
}

TEST_F(Q0420Errors, InTheBookmarkStepReachTheHostWithoutTheReporter) {
  const Learner l = learner();
  ASSERT_EQ(host.testePoint(), ole::S_OK);
  ASSERT_EQ(text::utf8(host.cause()), "A");
  model(l);
  l.fail("End", 5941);
  ASSERT_TRUE(ole::failed(host.testePoint()));
  EXPECT_EQ(host.number(), 5941);
  EXPECT_EQ(text::utf8(host.source()), "Microsoft Word");
  EXPECT_FALSE(host.erreurGenerale());
  EXPECT_EQ(text::utf8(host.cause()), "A");  // the earlier code stays
}

// The picture is placed anew by each InitQuestion: it is delivered before each.
TEST_F(ExerciseTest, Q0420SecondEvaluationKeepsTheEarlierCode) {
  deliverPicture(dir);
  init(420);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(host.testePoint(), ole::S_OK);
  EXPECT_EQ(text::utf8(host.cause()), "A");
  model(learner());
  ASSERT_EQ(host.testePoint(), ole::S_OK);
  EXPECT_EQ(text::utf8(host.cause()), "A");

  deliverPicture(dir);
  init(420);
  ASSERT_FALSE(HasFatalFailure());
  model(learner());
  expectJudged({"fresh", model, u""});
}

}  // namespace
}  // namespace exercises_test
