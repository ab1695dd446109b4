/*
 * Checks that documents survive a trip through .docx: a model is built in memory, written with
 * writeDocx, read back with readDocx, and the two models are flattened to JSON and compared. The
 * parameterized cases also write the reopened document again and require identical bytes, so the
 * writer has to be deterministic. Later tests go the other way and feed the reader hand-made
 * packages, to pin down the text and formats it resolves and the error it raises for input it
 * refuses. The last tests rebuild a written package with parts removed or replaced, which shows
 * what the standard markup carries without this Word's own parts. Each test makes its own
 * documents, so none depends on another having run.
 */
#include "platform/word/format/docx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/automation/error.h"
#include "platform/machine/machine.h"
#include "platform/unicode/unicode.h"
#include "platform/word/constants/word_constants.h"
#include "platform/word/format/document_file.h"
#include "platform/word/format/package.h"
#include "platform/word/format/part_codec.h"
#include "platform/word/format/shapes_format.h"
#include "platform/word/model/shapes/drawing.h"
#include "platform/word/model/shapes/image_size.h"
#include "support/error_of.h"
#include "support/files.h"

using namespace eword::model;
using eword::format::readDocx;
using eword::format::writeDocx;
using nlohmann::json;
namespace wd = eword::wd;
namespace fs = std::filesystem;

namespace {

std::string u8(const std::u16string& s) {
  // The JSON library holds its strings as UTF-8, while the model's text is UTF-16, so names and
  // text pass through here before they go into a json value or a failure message.
  return text::utf8(s);
}

// Six values in a fixed order, so two formats are equal exactly when their arrays are. A field of
// CharFormat that is not in this list goes unchecked by describe, so a new one has to be added
// here for the round trip to cover it.
json charJson(const CharFormat& f) {
  return {u8(f.name), f.size, f.color, f.bold, f.italic, f.underline};
}

// What the model holds, with formats by value (their indices are the model's own business) and
// the paragraph format read where the model reads it, on the marks.
json describe(const Document& d) {
  // Two documents count as equal when the dumps of this value are equal, so whatever is left out
  // here can be lost without the comparison showing it. Story ids are the keys under "stories" and
  // sections list theirs as well, so ids have to come back unchanged; table ids do not, because
  // tables are taken by their index in the story.
  json j;
  for (StoryId id : d.storyIds()) {
    const Story& st = d.story(id);
    json units = json::array();
    for (Pos p = 0; p < st.size(); ++p) {
      const Unit& u = st.at(p);
      // The table id is reduced to whether the unit is in a table at all, since a reopened
      // document may number its tables otherwise. The object id is compared as it stands, so a
      // reader that renumbers inline objects fails here.
      json e = {u.ch, charJson(d.charFormat(u.font)), u.table != 0, u.object};
      // Paragraph properties are added just for units that end a paragraph, so a mark's entry is
      // one element longer than a letter's. A paragraph format that differs on an ordinary
      // character is not a difference of the model.
      if (endsParagraph(u.ch))
        e.push_back({d.paraFormat(u.para).alignment, d.paraFormat(u.para).hyphenation,
                     text::utf8(d.paraFormat(u.para).style)});
      units.push_back(e);
    }
    json tables = json::array();
    for (size_t i = 0; i < d.tableCount(id); ++i) {
      const Table& t = d.table(d.tableAtIndex(id, i));
      json rows = json::array();
      for (const Row& r : t.rows) {
        json cells = json::array();
        for (const Cell& c : r.cells) {
          json borders = json::array();
          // An absent border becomes null while a present one becomes three numbers, so a cell
          // with no border set and a cell with a border of line style 0 stay distinct. The
          // position in the array tells which side it is.
          for (const auto& b : c.borders)
            borders.push_back(b ? json{b->lineStyle, b->lineWidth, b->color} : json());
          // Lengths are compared as twips, which are whole numbers, so a conversion that is off by
          // one twentieth of a point already shows.
          cells.push_back({c.width.twips(), c.verticalAlignment, c.shading.foreground,
                           c.shading.background, c.shading.texture, borders,
                           static_cast<int>(c.vmerge)});
        }
        rows.push_back({r.height.twips(), r.heightRule, r.alignment, r.leftIndent.twips(), cells});
      }
      const auto& look = t.styleParts;
      tables.push_back(
          {u8(t.style), {look.headingRows, look.lastRow, look.firstColumn, look.lastColumn}, rows});
    }
    j["stories"][std::to_string(id)] = {static_cast<int>(st.kind()), units, tables};
  }
  // With no bookmarks the key is never created, and as that holds for both documents the dumps
  // still agree. Start and end are positions in the bookmark's own story, so a bookmark shifted by
  // one unit is a failure.
  for (const Bookmark* b : d.bookmarksByName())
    j["bookmarks"].push_back({u8(b->name), b->story, b->start, b->end});
  for (const Section& s : d.sections()) j["sections"].push_back({s.headers, s.footers});
  const DocumentSettings& s = d.settings();
  j["settings"] = {s.mailMergeMainDocumentType, u8(s.attachedTemplate), s.showSpellingErrors,
                   s.showGrammaticalErrors};
  // Parts kept by a codec are compared through what the codec itself saves, under its name. A new
  // codec is thus covered without a change here, but a field its save leaves out is covered by
  // nothing.
  eword::format::forEachPartCodec(
      [&](const eword::format::PartCodec& c) { j["parts"][c.name] = c.save(d, nullptr); });
  return j;
}

std::unique_ptr<Document> roundTrip(const Document& d) {
  return readDocx(writeDocx(d));
}

using Build = std::function<void(Document&)>;
// The text serves twice: as the message of a failed comparison and, with its punctuation replaced,
// as the name of the test. It must therefore stay unique among the cases even after that
// replacement.
struct Case {
  const char* what;
  Build build;
};

// A document holding a table of 3 x 3 at the start of its second paragraph.
TableId tableDocument(Document& d) {
  // Story 0 is the main story. "Avant" and its mark take positions 0 to 5, so 6 is the start of
  // the paragraph after it, where the table goes.
  d.insertText(0, 0, u"Avant\r");
  return d.addTable(0, 6, 6, 3, 3);
}

class DocxRoundTrip : public testing::TestWithParam<Case> {};

// The two checks catch different losses. The JSON comparison finds what the reader or writer
// dropped from the model; the byte comparison finds what describe does not look at, and output
// that depends on how the document came to be, such as an order or a numbering that changes after
// reopening.
TEST_P(DocxRoundTrip, ReopensToTheSameModel) {
  Document d;
  GetParam().build(d);
  std::string bytes = writeDocx(d);
  auto back = readDocx(bytes);
  EXPECT_EQ(describe(*back).dump(), describe(d).dump()) << GetParam().what;
  EXPECT_TRUE(writeDocx(*back) == bytes) << "the package of the reopened document is the same";
}

INSTANTIATE_TEST_SUITE_P(
    Docx, DocxRoundTrip,
    testing::Values(
        Case{"blank", [](Document&) {}},
        Case{"characters of every kind",
             [](Document& d) {
               // Spaces at both ends and in pairs are lost unless the XML says to preserve them,
               // and the ampersand, the angle brackets and "]]>" need escaping. XML 1.0 has no way
               // to hold characters such as 0x02, 0x0B or 0x1F, not even as references, so they
               // have to travel in some other form. The emoji is two UTF-16 units and must not be
               // split.
               d.insertText(0, 0, u"  a\tb <&> \"]]>\" é 😀 x\x0B y\x0E z\x1E\x1F\x02 end  \rnext");
             }},
        Case{"character formats",
             [](Document& d) {
               d.insertText(0, 0, u"abcdefghijklmnopqrstuvwxyz\r");
               const int32_t underlines[] = {1,  2,  3,  4,  6,  7,  9,  10, 11,
                                             20, 23, 25, 26, 27, 39, 43, 55, 5};
               // The 18 values go on the first 18 letters, one each. The changes that follow lie
               // over the same letters but set other fields, so most of these letters carry an
               // underline together with a name, a size or a colour.
               for (int i = 0; i < 18; ++i)
                 d.changeFont(0, i, i + 1, [&](CharFormat& f) { f.underline = underlines[i]; });
               d.changeFont(0, 0, 3, [](CharFormat& f) { f.name = u"Comic Sans & Co é"; });
               d.changeFont(0, 3, 6, [](CharFormat& f) {
                 f.size = 10.5f;
                 f.bold = true;
               });
               d.changeFont(0, 6, 9, [](CharFormat& f) {
                 // The standard size element w:sz counts half points: 10.5 is 21 there, but 11.3
                 // would be 22.6, which it cannot hold. The exact comparison of sizes in describe
                 // means the value may not come back rounded.
                 f.size = 11.3f;
                 f.italic = true;
               });
               d.changeFont(0, 9, 12, [](CharFormat& f) { f.color = 0; });
               d.changeFont(0, 12, 15, [](CharFormat& f) { f.color = 0xFFFFFF; });
               // Colours in the model have red in the low byte, while the file writes red first:
               // 0x123456 becomes 563412. Black and white read the same in both orders, so a swap
               // of red and blue would pass with them and is caught here.
               d.changeFont(0, 15, 18, [](CharFormat& f) { f.color = 0x123456; });
               d.changeFont(0, 18, 21, [](CharFormat& f) { f.color = 9999999; });
               // The 26 letters take positions 0 to 25, so this range is the paragraph mark alone.
               // Its format belongs to no run of text and has to be written on its own.
               d.changeFont(0, 26, 27, [](CharFormat& f) { f.size = 20; });  // the mark
             }},
        Case{"paragraph formats",
             [](Document& d) {
               d.insertText(0, 0, u"0\r1\r2\r3\r4\r5\r7\r8\r9\r6\r");
               const int32_t aligns[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 6};
               // Each paragraph is one digit and its mark, so paragraph i starts at 2 * i, and the
               // digit is the alignment it gets. Hyphenation alternates; paragraphs 1 and 4 take
               // the first style and 7 the second, which mixes inherited and direct settings.
               for (int i = 0; i < 10; ++i)
                 d.changeParagraphs(0, 2 * i, 2 * i + 1, [&](ParaFormat& p) {
                   p.alignment = aligns[i];
                   p.hyphenation = i % 2 == 0;
                   if (i % 3 == 1) p.style = i < 5 ? u"Titre 1" : u"Titre 2";
                 });
             }},
        Case{"table cells",
             [](Document& d) {
               TableId t = tableDocument(d);
               Table& tb = d.table(t);
               tb.style = u"Tableau liste 2";
               // 28.35 points are 567 twips. The 281 twips of the next row are 14.05 points, a
               // length that rounding to whole or half points would change.
               tb.rows[0].height = Twips::fromPoints(28.35);
               tb.rows[0].heightRule = wd::wdRowHeightExactly;
               tb.rows[1].height = Twips::fromTwips(281);
               tb.rows[1].heightRule = wd::wdRowHeightAtLeast;
               tb.rows[1].alignment = wd::wdAlignRowCenter;
               tb.rows[2].alignment = wd::wdAlignRowRight;
               tb.rows[0].leftIndent = Twips::fromTwips(-108);
               tb.rows[1].leftIndent = Twips::fromTwips(-108);
               tb.rows[2].leftIndent = Twips::fromTwips(567);
               tb.styleParts = {false, true, false, true};
               tb.rows[0].cells[0].verticalAlignment = wd::wdCellAlignVerticalCenter;
               tb.rows[0].cells[1].verticalAlignment = wd::wdCellAlignVerticalBottom;
               tb.rows[0].cells[1].shading = Shading{wd::wdColorAutomatic, 255, 0};
               tb.rows[0].cells[2].shading = Shading{0xFF00, 0x00FF00, 175};
               tb.rows[1].cells[0].shading = Shading{0, 0xFFFFFF, -5};
               tb.rows[1].cells[1].shading = Shading{0, 0xFFFFFF, wd::wdTextureSolid};
               tb.rows[1].cells[2].shading = Shading{0, 0xFFFFFF, 625};
               // Spreads border styles over the cells: s / 9 is the row, s / 3 % 3 the column and
               // s % 4 the side. For s = 13 that is row 1, column 1, side 1, with style 13, width
               // 28 and colour 13000. A cell takes three consecutive values of s, so they fall on
               // three different sides and do not overwrite each other.
               for (int s = 0; s <= 24; ++s) {
                 Cell& c =
                     tb.rows[static_cast<size_t>(s / 9)].cells[static_cast<size_t>(s / 3 % 3)];
                 c.borders[static_cast<size_t>(s % 4)] = Border{s, 2 + 2 * s, s * 1000};
               }
               tb.rows[2].cells[2].borders[0] = Border{0, 4, wd::wdColorAutomatic};
               // The two diagonals of a cell, down then up.
               tb.rows[2].cells[1].borders[4] = Border{1, 6, 0};
               tb.rows[2].cells[1].borders[5] = Border{7, 12, 255};
               d.insertText(0, d.cellSpan({t, 1, 1}).start, u"14781\r2e");
               // Heights, indents and borders were set straight on the table's rows and cells, not
               // through a method of the document, so the document is told once they are all in
               // place.
               d.tableGeometryChanged();
             }},
        Case{"merged cells and widths",
             [](Document& d) {
               TableId t = tableDocument(d);
               // First a merge down the first column over three rows, then one across the last two
               // columns of the middle row, so the same table holds both kinds. Cells are named by
               // table, row and column, counted from 0.
               d.mergeCells({t, 0, 0}, {t, 2, 0});
               d.mergeCells({t, 1, 1}, {t, 1, 2});
               // Set on one cell of the first row and not on those below it, so the widths have to
               // be kept cell by cell and not as one width for a whole column.
               d.table(t).rows[0].cells[1].width = Twips::fromTwips(2303);
               d.tableGeometryChanged();
             }},
        Case{"table styles",
             [](Document& d) {
               TableId a = tableDocument(d);
               d.table(a).style = u"Grille du tableau";
               // Each further table goes in at the story's last paragraph mark. The position is
               // asked for again every time, because the table added before has made the story
               // longer.
               TableId b = d.addTable(0, d.mainStory().size() - 1, d.mainStory().size() - 1, 1, 1);
               d.table(b).style = u"Mon style à moi";
               TableId c = d.addTable(0, d.mainStory().size() - 1, d.mainStory().size() - 1, 1, 2);
               d.table(c).style = u"Tableau Normal";
               TableId e = d.addTable(0, d.mainStory().size() - 1, d.mainStory().size() - 1, 1, 2);
               d.table(e).style = u"";
             }},
        Case{"bookmarks in and around tables",
             [](Document& d) {
               TableId t = tableDocument(d);
               const auto& span = d.tableSpan(t);
               // The bookmarks are chosen for their edges: two meet where the table starts, one
               // ends just past a cell's mark, and one covers a whole row with its mark.
               d.addBookmark(u"autour", 0, span.start, span.end);
               d.addBookmark(u"avant", 0, 0, span.start);
               d.addBookmark(u"cellule", 0, d.cellSpan({t, 1, 1}).start,
                             d.cellSpan({t, 1, 1}).mark + 1);
               d.addBookmark(u"ligne", 0, span.rows[1].start, span.rows[1].rowMark + 1);
               // An empty range on the mark that ends a row, a place outside the text of any cell.
               // The one named "fin" further down starts and ends at the story's size, one past
               // its last unit, and has to be written although no character follows it.
               d.addBookmark(u"finLigne", 0, span.rows[0].rowMark, span.rows[0].rowMark);
               d.addBookmark(u"vide", 0, 2, 2);
               d.addBookmark(u"fin", 0, d.mainStory().size(), d.mainStory().size());
               d.addBookmark(u"tout", 0, 0, d.mainStory().size());
               d.addBookmark(u"entete", d.sections()[0].headers[0], 0, 1);
             }},
        Case{"fields",
             [](Document& d) {
               TableId t = tableDocument(d);
               // The two numbers stand in the column above the formula. The spans are looked up
               // again for each insertion because earlier ones move what follows: these two
               // characters already push the cell below on by two positions.
               d.insertText(0, d.cellSpan({t, 0, 2}).start, u"12");
               d.insertText(0, d.cellSpan({t, 1, 2}).start, u"30");
               d.insertField(0, d.cellSpan({t, 2, 2}).start, d.cellSpan({t, 2, 2}).start,
                             u" =SUM(ABOVE) \\# \"0,00\" ");
               d.insertField(0, 0, 0, u" PAGE ");
             }},
        Case{"sections, headers and footers",
             [](Document& d) {
               d.insertText(0, 0, u"UnDeux\r");
               // Position 2 lies between "Un" and "Deux", so the one paragraph is divided over two
               // sections.
               d.insertSectionBreak(2);
               StoryId h = d.sections()[0].headers[0];
               d.insertText(h, 0, u"En-tête\r2");
               Section second;
               second.headers[0] = d.addStory(StoryKind::PrimaryHeader);
               second.headers[1] = d.addStory(StoryKind::FirstPageHeader);
               second.footers[2] = d.addStory(StoryKind::EvenPagesFooter);
               // Both sections name the same footer story here. As describe compares the story
               // ids, the reopened document must share it too and not give the second section a
               // copy.
               second.footers[0] = d.sections()[0].footers[0];
               d.insertText(second.headers[1], 0, u"Première\x0Cpage");
               d.sections()[1] = second;
             }},
        Case{"page breaks in a paragraph, in a cell, beside a section break and in a header",
             [](Document& d) {
               TableId t = tableDocument(d);
               d.insertText(0, d.cellSpan({t, 1, 1}).start, u"a\x0C");
               d.insertText(0, 0, u"\x0CUn\x0C");
               // After the insertion at 0 the story begins with a page break, "Un" and another
               // page break, at positions 0 to 3. The section break goes in at 3, right against
               // the second page break. Both show as character 12 in the text, so the reader has
               // to tell them apart by how they are written.
               d.insertSectionBreak(3);
               d.insertText(d.sections()[0].headers[0], 0, u"\x0C");
             }},
        Case{"settings",
             [](Document& d) {
               DocumentSettings& s = d.settings();
               s.mailMergeMainDocumentType = wd::wdCatalog;
               // The ampersand has to be escaped in the XML, and the backslashes and the accented
               // letter must come back as they are.
               s.attachedTemplate = u"C:\\Modèles\\Lettre & co.dot";
               s.showSpellingErrors = false;
               s.showGrammaticalErrors = false;
             }},
        Case{"settings of each mail merge type",
             [](Document& d) {
               d.settings().mailMergeMainDocumentType = wd::wdFax;
               d.settings().attachedTemplate = u"";
             }},
        Case{"shapes, text frames and inline objects",
             [](Document& d) {
               d.insertText(0, 0, u"Ancre\rImage: \r");
               Drawing& dr = d.part<Drawing>();
               FloatingShape s;
               s.type = wd::msoTextBox;
               s.width = Twips::fromPoints(100);
               s.height = Twips::fromPoints(50.5);
               s.textStory = d.addStory(StoryKind::TextFrame);
               d.insertText(s.textStory, 0, u"Dans la zone\rde texte");
               dr.add(s);
               InlineObject o;
               o.width = 20;
               o.height = 10;
               // "Ancre" and its mark take 0 to 5 and "Image: " takes 6 to 12, so 13 is just
               // before the second paragraph's mark and the object ends up inside that paragraph.
               d.insertObject(0, 13, dr.addObject(o));
             }}),
    [](const testing::TestParamInfo<Case>& info) {
      std::string n;
      // GoogleTest accepts just letters, digits and underscores in these names, so every other
      // character becomes an underscore. The cast is needed because isalnum is undefined for a
      // negative char.
      for (const char* p = info.param.what; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });

TEST(Docx, LengthsKeepTheirTwips) {
  Document d;
  TableId t = tableDocument(d);
  // 2007 twips are 100.35 points and the single twip below is 0.05, so a path through whole or
  // half points would lose both.
  d.table(t).rows[0].cells[0].width = Twips::fromTwips(2007);
  d.table(t).rows[0].height = Twips::fromTwips(1);
  auto back = roundTrip(d);
  const Table& tb = back->table(back->tableAtIndex(0, 0));
  EXPECT_EQ(tb.rows[0].cells[0].width.twips(), 2007);
  EXPECT_EQ(tb.rows[0].height.twips(), 1);
}

TEST(Docx, TheSameDocumentGivesTheSameBytes) {
  // Two documents built separately by the same steps must give equal files, which rules out a time
  // stamp, a random id or an order taken from addresses in the output.
  Document a, b;
  for (Document* d : {&a, &b}) {
    tableDocument(*d);
    d->addBookmark(u"x", 0, 0, 3);
  }
  EXPECT_TRUE(writeDocx(a) == writeDocx(b));
}

// Built-in table styles go into the file under Word's English names and come back under the
// local names this Word shows.
TEST(Docx, TableStylesAreStoredUnderTheirEnglishNames) {
  Document d;
  d.table(tableDocument(d)).style = u"Tableau liste 2";
  auto pkg = eword::format::Package::read(writeDocx(d));
  // The two parts are tied by the style's id: the styles part gives "TableList2" the name with its
  // spaces, and the table refers to the id. Checking both shows the reference has something to
  // point at.
  EXPECT_NE(pkg.part("word/styles.xml").find("<w:name w:val=\"Table List 2\"/>"),
            std::string::npos);
  EXPECT_NE(pkg.part("word/document.xml").find("<w:tblStyle w:val=\"TableList2\"/>"),
            std::string::npos);
}

// ---------------------------------------------------------------- what others write

// A package of the given parts, with the content types Word gives them.
std::string package(const std::string& document, const std::string& styles = "",
                    const std::string& extraRels = "") {
  // Builds the least that readDocx needs to find the document: the root relationship leading to
  // the main part, and the main part's own relationships. Targets named in extraRels get no part
  // here, so they dangle unless they name one of the two parts that are written. The id "s" is
  // taken by the styles.
  eword::format::PackageWriter w;
  w.addDefault("rels", "application/vnd.openxmlformats-package.relationships+xml");
  w.addDefault("xml", "application/xml");
  eword::format::RelationshipsWriter root;
  root.add(eword::format::kOfficeDocumentRelationship, "word/document.xml");
  w.add("_rels/.rels", root.xml());
  w.add("word/document.xml", document,
        "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
  std::string rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  // An empty string means no styles part and no relationship to one, so the reader has to manage
  // with its own defaults.
  if (!styles.empty()) {
    w.add("word/styles.xml", styles);
    rels +=
        "<Relationship Id=\"s\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/styles\" Target=\"styles.xml\"/>";
  }
  rels += extraRels + "</Relationships>";
  w.add("word/_rels/document.xml.rels", rels);
  return w.finish();
}

std::string body(const std::string& content, const std::string& prefix = "w") {
  // The prefix is a parameter because a reader must go by the namespace and not by the letters
  // before the colon. The others are declared because the Requires attribute of a choice names a
  // prefix, which means nothing without its declaration.
  return "<" + prefix + ":document xmlns:" + prefix +
         "=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
         "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
         "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\" "
         "xmlns:w99=\"urn:a-namespace-this-word-does-not-know\"><" +
         prefix + ":body>" + content + "</" + prefix + ":body></" + prefix + ":document>";
}

TEST(Docx, ReadsWhatOthersWrite) {
  struct Other {
    const char* what;
    std::string bytes;
    std::u16string text;
  };
  // In the expected text each cell ends with \r\a and so does each row, after its last cell. A
  // table with "a" in its single cell is therefore "a\r\a" and "\r\a", and then "\r" for the
  // paragraph that has to follow a table even when the body has none. A cell with no paragraph
  // still gets its end mark.
  const Other cases[] = {
      {"another prefix", package(body("<x:p><x:r><x:t>Bonjour</x:t></x:r></x:p>", "x")),
       u"Bonjour\r"},
      {"an empty body", package(body("")), u"\r"},
      {"a body ending with a table",
       package(body("<w:tbl><w:tr><w:tc><w:p><w:r><w:t>a</w:t></w:r></w:p></w:tc></w:tr></w:tbl>")),
       u"a\r\a\r\a\r"},
      {"a cell without a paragraph",
       package(body("<w:tbl><w:tr><w:tc></w:tc></w:tr></w:tbl><w:p/>")), u"\r\a\r\a\r"},
      {"hyperlinks, content controls, insertions and deletions",
       package(body("<w:p><w:hyperlink><w:r><w:t>a</w:t></w:r></w:hyperlink><w:sdt><w:sdtContent>"
                    "<w:r><w:t>b</w:t></w:r></w:sdtContent></w:sdt><w:ins><w:r><w:t>c</w:t></w:r>"
                    "</w:ins><w:del><w:r><w:delText>gone</w:delText></w:r></w:del></w:p>")),
       u"abc\r"},
      {"a simple field",
       package(body("<w:p><w:fldSimple w:instr=\" PAGE \"><w:r><w:t>1</w:t>"
                    "</w:r></w:fldSimple></w:p>")),
       u"1\r"},
      {"the fallback of alternate content whose choice this Word does not understand",
       package(body("<w:p><mc:AlternateContent><mc:Choice Requires=\"w99\"><w:r><w:t>new</w:t>"
                    "</w:r></mc:Choice><mc:Fallback><w:r><w:t>old</w:t></w:r></mc:Fallback>"
                    "</mc:AlternateContent></w:p>")),
       u"old\r"},
      {"the choice of alternate content this Word understands",
       package(body("<w:p><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:r><w:t>shape</w:t>"
                    "</w:r></mc:Choice><mc:Fallback><w:r><w:t>vml</w:t></w:r></mc:Fallback>"
                    "</mc:AlternateContent></w:p>")),
       u"shape\r"},
      {"hidden bookmarks are not kept",
       package(
           body("<w:p><w:bookmarkStart w:id=\"0\" w:name=\"_GoBack\"/><w:bookmarkEnd w:id=\"0\"/>"
                "</w:p>")),
       u"\r"},
  };
  for (const Other& c : cases) {
    auto d = readDocx(c.bytes);
    EXPECT_EQ(d->text(0, 0, d->mainStory().size(), false), c.text) << c.what;
    // Checked for every case, though the last is the one whose input has a bookmark. Word treats
    // names that begin with an underscore as hidden.
    EXPECT_EQ(d->bookmarkCount(), 0u) << c.what;
  }
}

size_t occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  // The search moves on by one character after each hit, so overlapping matches would be counted
  // as well. The strings looked for here cannot overlap themselves.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A manual page break of another program's file is a character of its paragraph, not a new
// section; Range.Text shows 12 for it as for a section break, and a save writes it back as the
// break it was.
TEST(Docx, APageBreakStaysAPageBreak) {
  auto d = readDocx(package(
      body("<w:p><w:r><w:t>a</w:t><w:br w:type=\"page\"/><w:t>b</w:t></w:r></w:p>"
           "<w:p><w:pPr><w:sectPr/></w:pPr><w:r><w:t>c</w:t></w:r></w:p><w:p/><w:sectPr/>")));
  // The literal is cut in two because b is a hexadecimal digit: written together, the escape would
  // swallow it. The units are a, the page break at 1, b, a mark at 3, c, the section break at 5
  // and the last mark at 6; the section break stands where c's paragraph would have had its mark.
  EXPECT_EQ(d->text(0, 0, d->mainStory().size(), false),
            u"a\x0C"
            u"b\rc\x0C\r");
  EXPECT_EQ(d->mainStory().at(1).ch, kPageBreak);
  EXPECT_EQ(d->mainStory().at(5).ch, kSectionBreak);
  EXPECT_EQ(d->sections().size(), 2u);
  EXPECT_EQ(d->mainStory().layout().marks.size(), 2u) << "a, the break and b are one paragraph";
  std::string xml = eword::format::Package::read(writeDocx(*d)).part("word/document.xml");
  EXPECT_EQ(occurrences(xml, "<w:br w:type=\"page\"/>"), 1u);
  // One belongs to the paragraph that ends the first section and one to the body, for the last
  // section. A page break turned into a section would make a third.
  EXPECT_EQ(occurrences(xml, "<w:sectPr"), 2u);
}

// The table's alignment is kept in its properties by Word and LibreOffice (w:tblPr/w:jc), a row's
// own in the row's (w:trPr/w:jc), which wins.
TEST(Docx, RowsTakeTheTablesAlignmentUnlessTheyHaveTheirOwn) {
  // An empty string leaves the element out altogether. The pair "center" and "left" shows why that
  // matters: a row that says left must stay left in a centred table, so the reader has to tell an
  // explicit left from no alignment at all.
  const struct {
    const char* tblJc;
    const char* trJc;
    int32_t alignment;
  } cases[] = {
      {"", "", wd::wdAlignRowLeft},           {"center", "", wd::wdAlignRowCenter},
      {"right", "", wd::wdAlignRowRight},     {"end", "", wd::wdAlignRowRight},
      {"center", "left", wd::wdAlignRowLeft}, {"", "center", wd::wdAlignRowCenter},
  };
  for (const auto& c : cases) {
    auto jc = [](const char* v) {
      return *v ? std::string("<w:jc w:val=\"") + v + "\"/>" : std::string();
    };
    auto d =
        readDocx(package(body("<w:tbl><w:tblPr>" + jc(c.tblJc) +
                              "</w:tblPr><w:tblGrid><w:gridCol w:w=\"1000\"/></w:tblGrid>"
                              "<w:tr><w:trPr>" +
                              jc(c.trJc) + "</w:trPr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>")));
    // Checked with an assertion that ends the test, since the lines after it take the first table.
    ASSERT_EQ(d->tableCount(0), 1u);
    const Table& t = d->table(d->tableAtIndex(0, 0));
    EXPECT_EQ(t.rows.at(0).alignment, c.alignment) << c.tblJc << " / " << c.trJc;
  }
}

TEST(Docx, ResolvesDirectOverStyleOverDefaults) {
  std::string styles =
      "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Arial\"/><w:sz w:val=\"20\"/>"
      "</w:rPr></w:rPrDefault></w:docDefaults>"
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:rPr><w:sz "
      "w:val=\"22\"/></w:rPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Titre\"><w:basedOn w:val=\"Normal\"/><w:pPr><w:jc "
      "w:val=\"center\"/></w:pPr><w:rPr><w:b/><w:color w:val=\"FF0000\"/></w:rPr></w:style>"
      "<w:style w:type=\"character\" w:styleId=\"Fort\"><w:rPr><w:i/></w:rPr></w:style>"
      "</w:styles>";
  auto d = readDocx(package(
      body("<w:p><w:r><w:t>n</w:t></w:r></w:p>"
           "<w:p><w:pPr><w:pStyle w:val=\"Titre\"/></w:pPr><w:r><w:t>t</w:t></w:r><w:r><w:rPr>"
           "<w:rStyle w:val=\"Fort\"/><w:b w:val=\"0\"/><w:sz w:val=\"30\"/></w:rPr><w:t>d</w:t>"
           "</w:r></w:p>"),
      styles));
  struct Expect {
    Pos at;
    const char16_t* font;
    float size;
    bool bold, italic;
    int32_t color;
  };
  // The text is n, a mark, t, d and a mark, so the runs are at 0, 2 and 3. Sizes are in half
  // points: the defaults' 20 gives way to Normal's 22, which is 11 points, and the direct 30 is
  // 15. At 3 the direct setting turns off the bold of the paragraph's style, the character style
  // adds italic, and the colour FF0000 stays, held as 0x0000FF with red in the low byte.
  const Expect expects[] = {
      {0, u"Arial", 11, false, false, wd::wdColorAutomatic},  // Normal over the defaults
      {2, u"Arial", 11, true, false, 0x0000FF},               // the paragraph's style
      {3, u"Arial", 15, false, true, 0x0000FF},               // direct over character style
  };
  for (const Expect& e : expects) {
    const CharFormat& f = d->charFormat(d->mainStory().at(e.at).font);
    EXPECT_EQ(f.name, e.font) << e.at;
    EXPECT_EQ(f.size, e.size) << e.at;
    EXPECT_EQ(f.bold, e.bold) << e.at;
    EXPECT_EQ(f.italic, e.italic) << e.at;
    EXPECT_EQ(f.color, e.color) << e.at;
  }
  // Position 4 is the mark of the second paragraph, where the model keeps the paragraph's format;
  // the centring comes from its style alone.
  EXPECT_EQ(d->paraFormat(d->mainStory().at(4).para).alignment, wd::wdAlignParagraphCenter);
}

TEST(Docx, RefusesWhatItCannotRepresent) {
  struct Bad {
    const char* what;
    std::string bytes;
    const char16_t* says;
  };
  // The fragment in the last column has to be found in the error's description. It is the text of
  // the refusal or the name of the part at fault, which tells the cases apart, as the error number
  // is the same for all of them.
  const Bad cases[] = {
      {"a shape in VML inside another program's text box, where it cannot be kept",
       package(body("<w:p><w:r><w:drawing><wp:anchor xmlns:wp=\"http://schemas.openxmlformats.org/"
                    "drawingml/2006/wordprocessingDrawing\"><a:graphic xmlns:a=\"http://"
                    "schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData uri=\"http://"
                    "schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp>"
                    "<wps:cNvSpPr txBox=\"1\"/><wps:txbx><w:txbxContent><w:p><w:r><w:pict/>"
                    "</w:r></w:p></w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic>"
                    "</wp:anchor></w:drawing></w:r></w:p>")),
       u"in a text box"},
      {"a main part that is no document",
       package(
           "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>"),
       u"not a WordprocessingML document"},
      {"a main part that is not XML", package("<w:document"), u"word/document.xml"},
      {"a document type declaration in the main part",
       package("<!DOCTYPE d [<!ENTITY e \"x\">]>" + body("<w:p/>")), u"word/document.xml"},
      {"a part of this Word that it does not know",
       package(body("<w:p/>"), "",
               "<Relationship Id=\"k\" Type=\"urn:k72058:relationships:modelPart\" "
               "Target=\"k72058/unknown.json\"/>"),
       u"k72058/unknown.json"},
      {"an attribute given twice (a fuzzer finding: which namespace would a prefix name?)",
       package(body("<w:p w:rsidR=\"1\" w:rsidR=\"2\"/>")), u"same attribute twice"},
      {"kept content in a part of this Word's own, which a package never has",
       package(body("<w:p/>"), "",
               "<Relationship Id=\"k\" Type=\"urn:k72058:relationships:modelPart\" "
               "Target=\"k72058/kept.json\"/>"),
       u"k72058/kept.json"},
  };
  for (const Bad& c : cases) {
    auto e = k7test::caught([&] { readDocx(c.bytes); });
    // Ends the test when nothing was thrown, because the lines below look into the error.
    ASSERT_TRUE(e) << c.what;
    EXPECT_EQ(e->number(), 5792) << c.what;
    EXPECT_NE(e->description().find(c.says), std::u16string::npos)
        << c.what << ": " << u8(e->description());
  }
}

// Documents.Open finds the format by content: a .docx package or a JSON document of earlier
// versions, whatever the name; a save writes a package, and a refused file stays as it was.
TEST(Docx, FilesAreReadByContentAndSavedAsPackages) {
  platform::Machine m;
  // The process id keeps test runs that go on at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("eword-docx-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  Document d;
  tableDocument(d);
  // Both names end in .doc, so the extension cannot tell the JSON document from the package and
  // the loader has to look at the content.
  std::string json = (dir / "old.doc").string(), docx = (dir / "new.doc").string();
  // The stream is a temporary, closed at the end of the statement, so the file is complete on disk
  // before it is loaded further down.
  std::ofstream(json, std::ios::binary) << eword::format::serialize(d);
  eword::format::saveDocument(d, docx);
  std::ifstream in(docx, std::ios::binary);
  std::ostringstream saved;
  saved << in.rdbuf();
  EXPECT_TRUE(eword::format::looksLikeZip(saved.str()));
  for (const std::string& file : {json, docx})
    EXPECT_EQ(describe(*eword::format::loadDocument(file)).dump(), describe(d).dump()) << file;
  std::string bad = (dir / "bad.docx").string();
  // The first half still begins like a package, but the directory of a zip archive is at its end
  // and is cut off here. It is recognised by its start and then found unreadable.
  std::string truncated = saved.str().substr(0, saved.str().size() / 2);
  std::ofstream(bad, std::ios::binary) << truncated;
  EXPECT_EQ(k7test::errorOf([&] { eword::format::loadDocument(bad); }), 5792);
  // Read again after the failed load and compared with what was put there, to show that the
  // attempt wrote nothing to the file.
  std::ifstream again(bad, std::ios::binary);
  std::ostringstream still;
  still << again.rdbuf();
  EXPECT_EQ(still.str(), truncated);
  fs::remove_all(dir);
}

}  // namespace

namespace {

// The package as a program that keeps only the standard parts gives it back: this Word's own
// parts and their relationships left out.
std::string withoutOwnParts(const std::string& bytes) {
  auto pkg = eword::format::Package::read(bytes);
  eword::format::PackageWriter w;
  w.addDefault("rels", "application/vnd.openxmlformats-package.relationships+xml");
  w.addDefault("xml", "application/xml");
  w.addDefault("jpeg", "image/jpeg");
  for (const std::string& name : pkg.names()) {
    // The list of content types is left out because the new writer is told the types itself, by
    // its defaults and by the last argument of add. Copied along, it would still speak of parts
    // that are gone.
    if (name == "[Content_Types].xml" || name.find("k72058/") != std::string::npos) continue;
    std::string part = pkg.part(name);
    if (name == "word/_rels/document.xml.rels") {
      size_t at;
      // Removes the relationships of this Word's own kinds one at a time: it finds the first
      // "urn:k72058", goes back to the start of its element and erases up to and including "/>".
      // When none is left the search starts at npos, finds nothing and ends the loop. It counts on
      // each such element opening with its Id and on that id beginning with "rId".
      while ((at = part.find("<Relationship Id=\"rId",
                             part.find("urn:k72058") == std::string::npos
                                 ? std::string::npos
                                 : part.rfind("<Relationship", part.find("urn:k72058")))) !=
             std::string::npos)
        part.erase(at, part.find("/>", at) + 2 - at);
    }
    std::string type = pkg.contentType(name);
    // An empty type leaves the part to the default for its extension, which covers plain XML and
    // relationship parts. Any other type is passed on by name, as no default could supply it.
    w.add(name, part,
          type == "application/xml" || type.find("relationships") != std::string::npos ? "" : type);
  }
  return w.finish();
}

json shapesOf(const Document& d) {
  // Describes shapes by what another program could see. A text frame is given by its text and not
  // by its story id, and inline objects by position and size and not by their id, since those
  // numbers need not survive when the shapes are read from the standard markup.
  json j = json::array();
  const auto* part = d.findPart(Drawing::kPartName);
  // Looking the part up, without asking the document to supply one, lets this work on a const
  // document. One that has no drawing part gives an empty list.
  if (!part) return j;
  const auto& dr = static_cast<const Drawing&>(*part);
  for (const FloatingShape& s : dr.shapes()) {
    json e = {u8(s.name),         s.type,          s.autoShapeType,      s.left.twips(),
              s.top.twips(),      s.width.twips(), s.height.twips(),     s.relativeHorizontal,
              s.relativeVertical, s.rotation,      s.fill.visible,       s.fill.foreColor.rgb,
              s.line.visible,     s.line.weight,   s.line.foreColor.rgb, s.wrapType,
              s.anchorStory,      s.anchor,        s.textOrientation};
    e.push_back(s.textStory >= 0 ? u8(d.text(s.textStory, 0, d.story(s.textStory).size(), false))
                                 : "");
    // The entry is added only when there is a picture, so losing the picture shortens the list and
    // is seen. The bytes are represented by their count, which keeps the dump readable but would
    // not notice changed content of equal length.
    if (s.picture)
      e.push_back({s.picture->bytes.size(), s.picture->linked, u8(s.picture->linkPath),
                   s.picture->brightness, s.picture->contrast, s.picture->cropLeft,
                   s.picture->cropTop});
    if (s.textEffect) e.push_back({u8(s.textEffect->text), u8(s.textEffect->fontName)});
    j.push_back(e);
  }
  for (const auto& [pos, id] : dr.objectsIn(d, kMainStory)) {
    const InlineObject* o = dr.object(id);
    j.push_back({pos, o->width, o->height, o->picture ? o->picture->bytes.size() : 0});
  }
  return j;
}

// Other programs read the shapes from DrawingML: the package without this Word's own parts gives
// back the same shapes, positions, sizes, wrapping, fill and line, text boxes' text and pictures.
TEST(Docx, OtherProgramsFindTheShapesInDrawingML) {
  std::string jpeg =
      k7test::readAll(std::string(K72058_SOURCE_DIR) + "/data/exercises/07205820.jpg");
  // An image that could not be read would otherwise leave empty pictures on both sides, and the
  // comparison would prove nothing.
  ASSERT_FALSE(jpeg.empty());
  Document d;
  d.insertText(0, 0, u"Ancre\rImage: \rFin\r");
  Drawing& dr = d.part<Drawing>();
  FloatingShape box;
  box.name = u"Text Box 2";
  box.type = wd::msoTextBox;
  // DrawingML measures in units of which 914400 make an inch, that is 635 to a twip, so any whole
  // number of twips is exact there: 1134 becomes 720090. The negative top below checks that the
  // sign is kept.
  box.left = Twips::fromTwips(1134);
  box.top = Twips::fromTwips(-57);
  box.width = Twips::fromTwips(2835);
  box.height = Twips::fromTwips(851);
  box.relativeHorizontal = wd::wdRelativeHorizontalPositionPage;
  box.relativeVertical = wd::wdRelativeVerticalPositionMargin;
  box.wrapType = wd::wdWrapSquare;
  box.textStory = d.addStory(StoryKind::TextFrame);
  d.insertText(box.textStory, 0, u"Dans la zone");
  dr.add(box);
  FloatingShape arrow;
  arrow.name = u"AutoShape 3";
  arrow.autoShapeType = wd::msoShapeDownArrow;
  arrow.width = Twips::fromTwips(567);
  arrow.height = Twips::fromTwips(850);
  arrow.rotation = 90;
  arrow.fill.foreColor.rgb = 0x0000FF;
  arrow.line.visible = false;
  arrow.wrapType = wd::wdWrapBehind;
  // Position 6 is the start of the second paragraph, so the anchor has to be found from the place
  // of the drawing in the text, not assumed to be the first paragraph.
  arrow.anchor = 6;
  dr.add(arrow);
  FloatingShape photo;
  photo.name = u"Picture 4";
  photo.type = wd::msoPicture;
  photo.width = Twips::fromTwips(2880);
  photo.height = Twips::fromTwips(2160);
  photo.wrapType = wd::wdWrapTight;
  Picture p;
  p.bytes = jpeg;
  auto size = readImageSize(jpeg);
  // The size is an optional value, empty for an image that is not understood, so it must be tested
  // before it is read.
  ASSERT_TRUE(size);
  p.pixelWidth = size->pixelWidth;
  p.pixelHeight = size->pixelHeight;
  p.dpiX = size->dpiX;
  p.dpiY = size->dpiY;
  // 0.75 and 0.25 are exact in binary, which lets the comparison ask for equal values without a
  // tolerance.
  p.brightness = 0.75f;
  p.contrast = 0.25f;
  photo.picture = p;
  dr.add(photo);
  InlineObject o;
  o.width = 40;
  o.height = 30;
  o.picture = p;
  d.insertObject(0, 13, dr.addObject(o));
  auto back = readDocx(withoutOwnParts(writeDocx(d)));
  EXPECT_EQ(shapesOf(*back).dump(), shapesOf(d).dump());
}

// The package with one part's text replaced, the others as they were.
std::string withPart(const std::string& bytes, const std::string& part, const std::string& text) {
  // A name that is not in the package changes nothing, because the loop goes over the parts there
  // are; a part can be replaced in this way but not added.
  auto pkg = eword::format::Package::read(bytes);
  eword::format::PackageWriter w;
  w.addDefault("rels", "application/vnd.openxmlformats-package.relationships+xml");
  w.addDefault("xml", "application/xml");
  w.addDefault("jpeg", "image/jpeg");
  for (const std::string& name : pkg.names()) {
    if (name == "[Content_Types].xml") continue;
    std::string type = pkg.contentType(name);
    w.add(name, name == part ? text : pkg.part(name),
          type == "application/xml" || type.find("relationships") != std::string::npos ? "" : type);
  }
  return w.finish();
}

// A picture's bytes are in the package once, in word/media: this Word's drawing part names that
// part. A drawing part holding the bytes in base64, as packages of earlier versions do, still
// reads; one naming a part the package lacks is a damaged file.
TEST(Docx, APicturesBytesAreKeptOnceInThePackage) {
  std::string jpeg =
      k7test::readAll(std::string(K72058_SOURCE_DIR) + "/data/exercises/07205820.jpg");
  ASSERT_FALSE(jpeg.empty());
  Document d;
  d.insertText(0, 0, u"Image: \r");
  Drawing& dr = d.part<Drawing>();
  Picture p;
  p.bytes = jpeg;
  p.pixelWidth = 4;
  p.pixelHeight = 3;
  FloatingShape photo;
  photo.name = u"Picture 1";
  photo.type = wd::msoPicture;
  photo.width = Twips::fromTwips(2880);
  photo.height = Twips::fromTwips(2160);
  photo.picture = p;
  dr.add(photo);
  InlineObject o;
  o.width = 40;
  o.height = 30;
  o.picture = p;
  // "Image: " takes positions 0 to 6, so 7 is just before the paragraph's mark. The floating shape
  // and this object hold the same picture, so both lists of the drawing part are tested.
  d.insertObject(0, 7, dr.addObject(o));

  const std::string saved = writeDocx(d);
  auto pkg = eword::format::Package::read(saved);
  const std::string drawingPart = "word/k72058/drawing.json";
  ASSERT_TRUE(pkg.has(drawingPart));
  json drawing = json::parse(pkg.part(drawingPart));
  // These pointers look into the parsed value itself, so they stay good while its shapes and
  // objects are left in place. The variants below work on copies for that reason.
  std::vector<json*> pictures{&drawing["shapes"][0]["picture"],
                              &drawing["inlineObjects"][0]["picture"]};
  for (json* pic : pictures) {
    EXPECT_FALSE(pic->contains("bytes"));
    ASSERT_TRUE(pic->contains("media"));
    // The entry holds the full name of the part within the package, and what is found under it
    // must be the image byte for byte.
    EXPECT_EQ(pkg.part((*pic)["media"].get<std::string>()), jpeg);
  }
  EXPECT_EQ(shapesOf(*readDocx(saved)).dump(), shapesOf(d).dump());

  json older = drawing;
  // Turns the copy into the older form: the name of the part is taken out and the bytes are put in
  // as base64, for both pictures. The media parts are still in the package, but nothing in the
  // drawing part names them any more.
  for (json* pic : {&older["shapes"][0]["picture"], &older["inlineObjects"][0]["picture"]}) {
    pic->erase("media");
    (*pic)["bytes"] = eword::format::base64Encode(jpeg);
  }
  EXPECT_EQ(shapesOf(*readDocx(withPart(saved, drawingPart, older.dump()))).dump(),
            shapesOf(d).dump());

  struct Bad {
    const char* what;
    std::string media;
  };
  // The second name is a part that does exist, so finding the part is not enough: the reader must
  // also insist that it lies among the pictures.
  const Bad cases[] = {{"a part the package lacks", "word/media/image9.jpeg"},
                       {"a part outside the pictures' folder", "word/document.xml"}};
  for (const Bad& c : cases) {
    json bad = drawing;
    bad["shapes"][0]["picture"]["media"] = c.media;
    auto e = k7test::caught([&] { readDocx(withPart(saved, drawingPart, bad.dump())); });
    ASSERT_TRUE(e) << c.what;
    EXPECT_EQ(e->number(), 5792) << c.what;
    // The description has to name the drawing part, which holds the wrong reference, whatever the
    // reference points at.
    EXPECT_NE(e->description().find(u"drawing.json"), std::u16string::npos)
        << c.what << ": " << u8(e->description());
  }
}

}  // namespace
