#include "content_fixture.h"
#include "platform/word/constants/word_constants.h"

using ole::Late;
using ole::Variant;

TEST_F(ContentTest, RangeEditsMoveTheRangeAndTheBookmarksAsWordDoes) {
  content().put("Text", Variant(u"abcdefgh"));
  EXPECT_EQ(content()["Text"].toString(), u"abcdefgh\r");
  bookmarks().call("Add", {u"e01", range(2, 5).variant()});
  // InsertBefore on the bookmark's range grows the bookmark; InsertAfter does not.
  bookmarks().call("Item", {u"e01"})["Range"].call("InsertBefore", {u"XY"});
  EXPECT_EQ(bookmarks().call("Item", {u"e01"})["Range"]["Text"].toString(), u"XYcde");
  bookmarks().call("Item", {u"e01"})["Range"].call("InsertAfter", {u"Z"});
  EXPECT_EQ(bookmarks().call("Item", {u"e01"})["End"].toLong(), 7);
  EXPECT_EQ(content()["Text"].toString(), u"abXYcdeZfgh\r");
  // The range used for an insertion takes the new text in.
  Late r = range(0, 2);
  r.call("InsertAfter", {u"++"});
  EXPECT_EQ(r["Text"].toString(), u"ab++");
  // Text inserted at a bookmark's start goes into it (as typed after its opening bracket).
  EXPECT_EQ(bookmarks().call("Item", {u"e01"})["Start"].toLong(), 2);
  EXPECT_EQ(bookmarks().call("Item", {u"e01"})["End"].toLong(), 9);
  r.call("InsertParagraphAfter");
  EXPECT_EQ(paragraphs()["Count"].toLong(), 2);
  EXPECT_EQ(r["End"].toLong(), 5);
  // Delete collapses the range; a deleted bookmark text takes the bookmark with it.
  bookmarks().call("Item", {u"e01"})["Range"].call("Delete");
  EXPECT_FALSE(bookmarks().call("Exists", {u"e01"}).toBool());
  EXPECT_EQ(bookmarks()["Count"].toLong(), 0);
  EXPECT_EQ(errorOf([&] { bookmarks().call("Item", {u"e01"}); }), 5941);
  EXPECT_EQ(errorOf([&] { range(0, 1000); }), 4608);
}

TEST_F(ContentTest, BookmarkObjectsAndErrors) {
  content().put("Text", Variant(u"Inscriptions"));
  Late b = bookmarks().call("Add", {u"Zeta", range(0, 3).variant()});
  bookmarks().call("Add", {u"alpha", range(4, 4).variant()});
  EXPECT_EQ(bookmarks().call("Item", {1})["Name"].toString(), u"alpha");
  EXPECT_EQ(bookmarks().call("Item", {2})["Name"].toString(), u"Zeta");
  EXPECT_TRUE(bookmarks().call("Exists", {u"ZETA"}).toBool());
  EXPECT_EQ(b["Range"]["Text"].toString(), u"Ins");
  b.call("Delete");
  EXPECT_EQ(errorOf([&] { b["Start"]; }), 5825);
  EXPECT_EQ(errorOf([&] { bookmarks().call("Add", {u"2x", range(0, 0).variant()}); }), 5828);
}

TEST_F(ContentTest, ParagraphsFontAndCharacters) {
  content().put("Text", Variant(u"un\rdeux\rtrois"));
  EXPECT_EQ(paragraphs()["Count"].toLong(), 3);
  EXPECT_EQ(paragraphs().call("Item", {2})["Range"]["Text"].toString(), u"deux\r");
  EXPECT_EQ(errorOf([&] { paragraphs().call("Item", {4}); }), 5941);
  paragraphs().call("Item", {2}).put("Alignment", Variant(1));
  EXPECT_EQ(paragraphs()["Alignment"].toLong(), 9999999);
  EXPECT_EQ(paragraphs().call("Item", {2})["Range"]["ParagraphFormat"]["Alignment"].toLong(), 1);
  EXPECT_EQ(range(0, 2)["Font"]["Color"].toLong(), -16777216);
  EXPECT_EQ(range(0, 2)["Font"]["Size"].toSingle(), 12.0f);
  EXPECT_EQ(range(0, 2)["Bold"].toLong(), 0);
  range(0, 2)["Font"].put("Bold", Variant::boolean(true));
  EXPECT_EQ(range(0, 2)["Font"]["Bold"].toLong(), -1);
  EXPECT_EQ(range(0, 5)["Bold"].toLong(), 9999999);
  EXPECT_EQ(range(3, 7)["Characters"]["Count"].toLong(), 4);
  EXPECT_EQ(range(3, 7)["Characters"].call("Item", {2})["Text"].toString(), u"e");
  EXPECT_EQ(range(0, 3)["Paragraphs"]["Count"].toLong(), 1);
  EXPECT_EQ(range(0, 4)["Paragraphs"]["Count"].toLong(), 2);
  EXPECT_EQ(errorOf([&] { range(0, 1)["Cells"]; }), 4605);
}

TEST_F(ContentTest, ObjectsOfAClosedDocumentAnswerObjectDeleted) {
  Late r = content();
  doc->markClosed();
  EXPECT_EQ(errorOf([&] { r["Text"]; }), 5825);
}

TEST_F(ContentTest, SelectPutsTheSelectionOnTheRange) {
  content().put("Text", Variant(u"Inscriptions"));
  range(2, 6).call("Select");
  EXPECT_EQ(word->selection().start, 2);
  EXPECT_EQ(word->selection().end, 6);
  EXPECT_EQ(word->selection().document.lock(), doc);
}

// Word's Bold and Italic take wdToggle: all of the range formatted flips off, anything else on.
TEST_F(ContentTest, BoldAndItalicToggle) {
  content().put("Text", Variant(u"abcdef"));
  for (const char* member : {"Bold", "Italic"}) {
    for (bool viaFont : {false, true}) {
      auto target = [&](int a, int b) { return viaFont ? range(a, b)["Font"] : range(a, b); };
      target(0, 6).put(member, Variant(0));
      target(0, 2).put(member, Variant(eword::wd::wdToggle));
      EXPECT_EQ(range(0, 2)[member].toLong(), -1) << member << viaFont;
      EXPECT_EQ(range(2, 6)[member].toLong(), 0) << member << viaFont;
      // Partly formatted (wdUndefined) turns all on; all on turns off.
      target(0, 4).put(member, Variant(eword::wd::wdToggle));
      EXPECT_EQ(range(0, 4)[member].toLong(), -1) << member << viaFont;
      target(0, 4).put(member, Variant(eword::wd::wdToggle));
      EXPECT_EQ(range(0, 6)[member].toLong(), 0) << member << viaFont;
    }
  }
}
