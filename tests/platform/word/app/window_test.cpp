#include <gtest/gtest.h>

#include "platform/word/app/word_fixture.h"
#include "platform/word/model/document.h"

using namespace ole;
using eword::testing::WordTest;

namespace {

class Windows : public WordTest {
 protected:
  Late app;
  void SetUp() override {
    WordTest::SetUp();
    app = startWord();
    app["Documents"].call("Add");
  }
  eword::WordInstance& word() { return *eword::WordInstance::running().front(); }
};

TEST_F(Windows, WindowSettingsBelongToTheDocumentsWindow) {
  Late w = app["ActiveWindow"];
  EXPECT_TRUE(w["DisplayVerticalScrollBar"].toBool());
  w.put("DisplayVerticalScrollBar", Variant::boolean(false));
  w.put("DisplayScreenTips", Variant::boolean(false));
  w.put("StyleAreaWidth", Variant(0));
  EXPECT_FALSE(app["ActiveDocument"]["ActiveWindow"]["DisplayVerticalScrollBar"].toBool());
  EXPECT_FALSE(app["ActiveWindow"]["DisplayScreenTips"].toBool());
  EXPECT_EQ(w["StyleAreaWidth"].toSingle(), 0.0f);
  EXPECT_EQ(errorOf([&] { w.put("StyleAreaWidth", Variant(-5)); }), 5843);
  w.put("WindowState", Variant(1));
  EXPECT_EQ(app["WindowState"].toLong(), 1);

  // Another document has its own window.
  app["Documents"].call("Add");
  EXPECT_TRUE(app["ActiveWindow"]["DisplayVerticalScrollBar"].toBool());
  EXPECT_EQ(app["Windows"]["Count"].toLong(), 2);
  EXPECT_EQ(app["Windows"].call("Item", {2})["Caption"].toString(), u"Document1");
}

TEST_F(Windows, ViewTypeAndFlags) {
  Late view = app["ActiveWindow"]["View"];
  EXPECT_EQ(view["Type"].toLong(), 3);
  view.put("Type", Variant(1));
  EXPECT_EQ(app["ActiveWindow"]["ActivePane"]["View"]["Type"].toLong(), 1);
  EXPECT_EQ(errorOf([&] { view.put("Type", Variant(8)); }), 5843);
  EXPECT_FALSE(word().showFieldCodes());
  view.put("ShowFieldCodes", Variant::boolean(true));
  EXPECT_TRUE(word().showFieldCodes());
  view.put("ShowAll", Variant::boolean(true));
  EXPECT_TRUE(app["ActiveWindow"]["View"]["ShowAll"].toBool());
}

TEST_F(Windows, SeekViewOpensTheHeaderOfTheCurrentSectionAndComesBack) {
  auto doc = word().activeDocument();
  doc->model().insertText(0, 0, u"Premier paragraphe\rDeuxième");
  word().select(doc, 0, 22, 24);
  Late view = app["ActiveDocument"]["ActiveWindow"]["ActivePane"]["View"];
  view.put("SeekView", Variant(9));
  EXPECT_EQ(view["SeekView"].toLong(), 9);
  int header = doc->model().sections()[0].headers[0];
  EXPECT_EQ(word().selection().story, header);
  EXPECT_NE(header, 0);
  EXPECT_EQ(app["Selection"]["StoryType"].toLong(), 7);  // wdPrimaryHeaderStory
  EXPECT_EQ(app["Selection"]["HeaderFooter"]["Shapes"]["Count"].toLong(), 0);

  app["ActiveWindow"]["ActivePane"]["View"].put("SeekView", Variant(0));
  EXPECT_EQ(word().selection().story, 0);
  EXPECT_EQ(word().selection().start, 22);
  EXPECT_EQ(app["Selection"]["StoryType"].toLong(), 1);
  EXPECT_EQ(errorOf([&] { app["Selection"]["HeaderFooter"]; }), 4605);

  // Line start: the start of the paragraph here.
  EXPECT_EQ(app["Selection"].call("HomeKey", {5}).toLong(), 3);
  EXPECT_EQ(app["Selection"]["Start"].toLong(), 19);
  EXPECT_EQ(app["Selection"]["End"].toLong(), 19);
  app["Selection"].call("HomeKey", {6, 1});
  EXPECT_EQ(app["Selection"]["Start"].toLong(), 0);
  EXPECT_EQ(errorOf([&] { app["Selection"].call("HomeKey", {1}); }), 4120);

  // In normal view there is no header to open.
  view.put("Type", Variant(1));
  EXPECT_EQ(errorOf([&] { view.put("SeekView", Variant(9)); }), 4605);
}

TEST_F(Windows, SelectionAndDocumentContentReachTheContentObjects) {
  Late doc = app["ActiveDocument"];
  Late sel = app["Selection"];
  sel.put("Text", Variant(u"Salto Angel"));
  EXPECT_EQ(sel["Text"].toString(), u"Salto Angel");
  EXPECT_EQ(sel["Range"]["End"].toLong(), 11);
  EXPECT_EQ(doc["Content"]["Text"].toString(), u"Salto Angel\r");
  EXPECT_EQ(doc["Paragraphs"]["Count"].toLong(), 1);
  EXPECT_EQ(doc.call("Range", {0, 5})["Text"].toString(), u"Salto");
  EXPECT_EQ(doc["Tables"]["Count"].toLong(), 0);
  EXPECT_EQ(doc["Shapes"]["Count"].toLong(), 0);
  EXPECT_EQ(doc["InlineShapes"]["Count"].toLong(), 0);
  EXPECT_FALSE(doc["Bookmarks"].call("Exists", {u"x"}).toBool());
  EXPECT_FALSE(doc["Saved"].toBool());

  // As question 423 does: the body of section 1 selected, the header of the current page opened,
  // its shapes counted, back to the body, the insertion point to the start of the line.
  doc["Sections"].call("Item", {1})["Range"].call("Select");
  doc["ActiveWindow"]["ActivePane"]["View"].put("SeekView", Variant(9));
  EXPECT_EQ(app["Selection"]["HeaderFooter"]["Shapes"]["Count"].toLong(), 0);
  app["ActiveWindow"]["ActivePane"]["View"].put("SeekView", Variant(0));
  app["Selection"].call("HomeKey", {5});
  EXPECT_EQ(app["Selection"]["Start"].toLong(), 0);
  EXPECT_EQ(app["Selection"]["StoryType"].toLong(), 1);
}

}  // namespace
