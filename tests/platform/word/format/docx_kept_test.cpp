// Content this Word cannot represent (a table in a table, VML, objects, charts, groups, imported
// documents) is kept where it stands and written back untouched, with the parts it refers to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"
#include "platform/word/format/document_file.h"
#include "platform/word/format/docx.h"
#include "platform/word/format/package.h"
#include "platform/word/model/document.h"
#include "platform/word/model/fragment.h"
#include "platform/word/model/kept_content.h"
#include "support/error_of.h"

using namespace eword::model;
using eword::format::deserialize;
using eword::format::Package;
using eword::format::readDocx;
using eword::format::serialize;
using eword::format::writeDocx;
using k7test::errorOf;

namespace {

constexpr const char* kRelBase =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

struct ExtraPart {
  std::string name, contentType, bytes;
  std::string rels;  // its relationships part, empty for none
};

// A package whose main part is the body given, in a root that declares the namespaces Word 2010
// declares (under its prefixes), with the document's relationships and the parts given.
std::string package(const std::string& content, const std::string& rels = "",
                    const std::vector<ExtraPart>& extra = {}) {
  eword::format::PackageWriter w;
  w.addDefault("rels", "application/vnd.openxmlformats-package.relationships+xml");
  w.addDefault("xml", "application/xml");
  eword::format::RelationshipsWriter root;
  root.add(eword::format::kOfficeDocumentRelationship, "word/document.xml");
  w.add("_rels/.rels", root.xml());
  w.add("word/document.xml",
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
        "xmlns:v=\"urn:schemas-microsoft-com:vml\" "
        "xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
        "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
        "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
        "xmlns:wpg=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\" "
        "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><w:body>" +
            content + "</w:body></w:document>",
        "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
  w.add("word/_rels/document.xml.rels",
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
            rels + "</Relationships>");
  for (const ExtraPart& p : extra) {
    w.add(p.name, p.bytes, p.contentType);
    if (!p.rels.empty())
      w.add(Package::relationshipsPartOf(p.name),
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
            "relationships\">" +
                p.rels + "</Relationships>");
  }
  return w.finish();
}

std::string rel(const std::string& id, const std::string& type, const std::string& target) {
  return "<Relationship Id=\"" + id + "\" Type=\"" + kRelBase + type + "\" Target=\"" + target +
         "\"/>";
}

std::u16string allText(const Document& d) {
  return d.text(kMainStory, 0, d.mainStory().size(), false);
}

// The part a relationship of a part names, by the relationship's id.
std::string targetOf(const Package& pkg, const std::string& source, const std::string& id) {
  for (const auto& r : pkg.relationships(source))
    if (r.id == id) return r.target;
  return {};
}

// What a relationship's id is in the main part after the element that holds `marker`.
std::string idAfter(const std::string& xml, const std::string& marker, const std::string& attr) {
  size_t at = xml.find(marker);
  if (at == std::string::npos) return {};
  at = xml.find(attr + "=\"", at);
  if (at == std::string::npos) return {};
  at += attr.size() + 2;
  return xml.substr(at, xml.find('"', at) - at);
}

const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "not really an image, kept as it is";

const std::string kNestedTable =
    "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>a</w:t></w:r></w:p>"
    "<w:tbl><w:tblPr><w:tblStyle w:val=\"Grille\"/></w:tblPr><w:tr><w:tc><w:p><w:r><w:t>b</w:t>"
    "</w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>c</w:t></w:r></w:p><w:p/></w:tc></w:tr></w:tbl>"
    "<w:p><w:r><w:t>d</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/>";

struct Kept {
  const char* what;
  std::string content, rels;
  std::vector<ExtraPart> parts;
  std::u16string text;  // what Range.Text shows of the whole main text
  const char* marker;   // the kept element, as it must come back
  const char* refAttr;  // the attribute of the element naming its first part ("": none)
};

std::vector<Kept> keptCases() {
  return {
      {"a paragraph's alternate content of which this Word understands no branch",
       "<w:p><w:r><w:t>g</w:t></w:r><mc:AlternateContent><mc:Choice Requires=\"w99\" "
       "xmlns:w99=\"urn:later\"><w:r><w:t>later</w:t></w:r></mc:Choice></mc:AlternateContent>"
       "</w:p>",
       "",
       {},
       u"g\r",
       "g</w:t></w:r><mc:AlternateContent",
       ""},
      {"a table in a table's cell",
       kNestedTable,
       "",
       {},
       u"a\rb\r\ac\r\r\a\r\ad\r\a\r\a\r",
       "<w:tblStyle w:val=\"Grille\"",
       ""},
      {"an inline VML shape with its picture",
       "<w:p><w:r><w:t>x</w:t></w:r><w:r><w:rPr><w:noProof/></w:rPr><w:pict><v:rect "
       "style=\"width:20pt;height:10pt\"><v:imagedata r:id=\"rId7\" o:title=\"\"/></v:rect>"
       "</w:pict></w:r></w:p>",
       rel("rId7", "image", "media/image1.png"),
       {{"word/media/image1.png", "image/png", kPng, ""}},
       u"x\x01\r",
       "<v:rect style=\"width:20pt;height:10pt\">",
       "r:id"},
      {"a floating VML shape",
       "<w:p><w:r><w:pict><v:oval style=\"position: absolute;width:20pt\"/></w:pict></w:r>"
       "<w:r><w:t>y</w:t></w:r></w:p>",
       "",
       {},
       u"y\r",
       "<v:oval style=\"position: absolute;width:20pt\"",
       ""},
      {"an embedded object",
       "<w:p><w:r><w:object w:dxaOrig=\"100\"><v:shape style=\"width:5pt\"/><o:OLEObject "
       "Type=\"Embed\" ProgID=\"Package\" r:id=\"rId9\"/></w:object></w:r></w:p>",
       rel("rId9", "oleObject", "embeddings/oleObject1.bin"),
       {{"word/embeddings/oleObject1.bin",
         "application/vnd.openxmlformats-officedocument.oleObject",
         std::string("\xD0\xCF\x11\xE0 an object\0 of bytes", 24), ""}},
       u"\x01\r",
       "<o:OLEObject Type=\"Embed\" ProgID=\"Package\"",
       "r:id"},
      {"a chart, with its workbook",
       "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"100\" cy=\"100\"/><wp:docPr id=\"5\" "
       "name=\"Graphique 5\"/><a:graphic><a:graphicData "
       "uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart "
       "r:id=\"rId12\"/></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>",
       rel("rId12", "chart", "charts/chart1.xml"),
       {{"word/charts/chart1.xml",
         "application/vnd.openxmlformats-officedocument.drawingml.chart+xml",
         "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"/>",
         rel("rId1", "package", "../embeddings/Microsoft_Excel_Worksheet.xlsx")},
        {"word/embeddings/Microsoft_Excel_Worksheet.xlsx",
         "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "PK a workbook", ""}},
       u"\x01\r",
       "<c:chart",
       "r:id"},
      {"a group offered in an alternate content, with VML for older programs",
       "<w:p><w:r><mc:AlternateContent><mc:Choice Requires=\"wpg\"><w:drawing><wp:anchor>"
       "<a:graphic><a:graphicData "
       "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\"><wpg:wgp/>"
       "</a:graphicData></a:graphic></wp:anchor></w:drawing></mc:Choice><mc:Fallback><w:pict>"
       "<v:group style=\"position:absolute\"/></w:pict></mc:Fallback></mc:AlternateContent></w:r>"
       "</w:p>",
       "",
       {},
       u"\r",
       "<wpg:wgp",
       ""},
      {"a group whose picture declares its namespace itself",
       "<w:p><w:r><w:drawing><wp:anchor><a:graphic><a:graphicData "
       "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\"><wpg:wgp>"
       "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"/>"
       "</wpg:wgp></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r></w:p>",
       "",
       {},
       u"\r",
       "<pic:pic xmlns:pic=",
       ""},
      {"a drawing neither inline nor anchored, as far as this Word knows",
       "<w:p><w:r><w:drawing><wp14:frame xmlns:wp14=\"urn:a-later-drawing\"/></w:drawing></w:r>"
       "</w:p>",
       "",
       {},
       u"\r",
       "<wp14:frame",
       ""},
      {"an imported document",
       "<w:p><w:r><w:t>e</w:t></w:r></w:p><w:altChunk r:id=\"rId3\"/><w:p><w:r><w:t>f</w:t>"
       "</w:r></w:p>",
       rel("rId3", "aFChunk", "afchunk.htm"),
       {{"word/afchunk.htm", "text/html", "<html><body>imported</body></html>", ""}},
       u"e\rf\r",
       "<w:altChunk",
       "r:id"},
  };
}

TEST(DocxKept, WhatThisWordCannotRepresentComesBackUntouched) {
  for (const Kept& c : keptCases()) {
    SCOPED_TRACE(c.what);
    auto d = readDocx(package(c.content, c.rels, c.parts));
    EXPECT_EQ(allText(*d), c.text);
    const std::string saved = writeDocx(*d);
    Package pkg = Package::read(saved);
    const std::string xml = pkg.part("word/document.xml");
    EXPECT_NE(xml.find(c.marker), std::string::npos) << xml;
    if (*c.refAttr) {
      // The element names its part through the saved relationships, and the part and those it
      // refers to are there, byte for byte, with their content types.
      std::string first = targetOf(pkg, "word/document.xml", idAfter(xml, c.marker, c.refAttr));
      ASSERT_TRUE(pkg.has(first)) << first;
      EXPECT_EQ(pkg.part(first), c.parts[0].bytes);
      EXPECT_EQ(pkg.contentType(first), c.parts[0].contentType);
      for (size_t i = 1; i < c.parts.size(); ++i) {
        std::string next = targetOf(pkg, first, "rId1");
        ASSERT_TRUE(pkg.has(next)) << next;
        EXPECT_EQ(pkg.part(next), c.parts[i].bytes);
        first = next;
      }
    }
    // Reopened, it reads the same and saves to the same bytes; so does it through the JSON text.
    auto back = readDocx(saved);
    EXPECT_EQ(allText(*back), c.text);
    EXPECT_TRUE(writeDocx(*back) == saved);
    EXPECT_TRUE(writeDocx(*deserialize(serialize(*d))) == saved);
  }
}

// Kept content that could not be written as the file has it is refused: a prefix nothing
// declares would mean something else wherever it is written; a control character the parser
// let through would be written as a reference XML does not allow (a fuzzer finding).
TEST(DocxKept, WhatCannotBeWrittenAsItWasIsRefused) {
  const struct {
    const char* what;
    std::string content;
    const char16_t* says;
  } cases[] = {
      {"a prefix nothing declares", "<w:p><w:r><w:pict><x:rect/></w:pict></w:r></w:p>", u"prefix"},
      {"a control character in a CDATA section",
       "<w:p><w:r><w:pict><v:rect><![CDATA[a\x1b]]></v:rect></w:pict></w:r></w:p>",
       u"control character"},
      {"a control character in a declaration above it",
       "<w:p><w:r xmlns:x=\"urn:a<![CDATA[\x16]]>\"><w:pict><x:rect/></w:pict></w:r></w:p>",
       u"control character"},
  };
  for (const auto& c : cases) {
    auto e = k7test::caught([&] { readDocx(package(c.content)); });
    ASSERT_TRUE(e) << c.what;
    EXPECT_EQ(e->number(), 5792) << c.what;
    EXPECT_NE(e->description().find(c.says), std::u16string::npos) << c.what;
  }
}

// The part names and relationship ids of kept content stay as they were, except where this
// Word's own need them: a picture of this Word's own goes to the next free name.
TEST(DocxKept, NamesAndIdsGiveWayOnlyWhereTheyCollide) {
  const std::string other = std::string("\x89PNG\r\n\x1a\n", 8) + "a picture this Word reads";
  auto d = readDocx(package(
      "<w:p><w:r><w:pict><v:rect><v:imagedata r:id=\"rId1\"/></v:rect></w:pict></w:r>"
      "<w:r><w:drawing><wp:inline><wp:extent cx=\"12700\" cy=\"12700\"/><wp:docPr id=\"1\" "
      "name=\"p\"/><a:graphic><a:graphicData "
      "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic "
      "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:blipFill>"
      "<a:blip r:embed=\"rId2\"/></pic:blipFill></pic:pic></a:graphicData></a:graphic>"
      "</wp:inline></w:drawing></w:r></w:p>",
      rel("rId1", "image", "media/image1.png") + rel("rId2", "image", "media/other.png"),
      {{"word/media/image1.png", "image/png", kPng, ""},
       {"word/media/other.png", "image/png", other, ""}}));
  Package pkg = Package::read(writeDocx(*d));
  const std::string xml = pkg.part("word/document.xml");
  EXPECT_EQ(idAfter(xml, "<v:imagedata", "r:id"), "rId1");
  EXPECT_EQ(targetOf(pkg, "word/document.xml", "rId1"), "word/media/image1.png");
  EXPECT_EQ(pkg.part("word/media/image1.png"), kPng);
  EXPECT_EQ(pkg.part(targetOf(pkg, "word/document.xml", idAfter(xml, "<a:blip", "r:embed"))),
            other);
}

// A header's kept content (a watermark is VML in a header) names its parts through the header
// part's relationships, where it is written back.
TEST(DocxKept, AHeadersKeptContentKeepsItsPartsThroughTheHeader) {
  const std::string header =
      "<w:hdr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
      "xmlns:v=\"urn:schemas-microsoft-com:vml\"><w:p><w:r><w:pict><v:shape "
      "style=\"position:absolute\"><v:imagedata r:id=\"rId1\"/></v:shape></w:pict></w:r>"
      "<w:r><w:t>En-tête</w:t></w:r></w:p></w:hdr>";
  auto d = readDocx(
      package("<w:p/><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId5\"/></w:sectPr>",
              rel("rId5", "header", "header1.xml"),
              {{"word/header1.xml",
                "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml", header,
                rel("rId1", "image", "media/image1.png")},
               {"word/media/image1.png", "image/png", kPng, ""}}));
  const StoryId h = d->sections().at(0).headers[0];
  EXPECT_EQ(d->text(h, 0, d->story(h).size(), false), u"En-tête\r");
  const std::string saved = writeDocx(*d);
  Package pkg = Package::read(saved);
  const std::string part = "word/header" + std::to_string(h) + ".xml";
  EXPECT_EQ(idAfter(pkg.part(part), "<v:imagedata", "r:id"), "rId1");
  EXPECT_EQ(pkg.part(targetOf(pkg, part, "rId1")), kPng);
  EXPECT_TRUE(writeDocx(*readDocx(saved)) == saved);
}

// The styles kept content names come along, with those they are based on, where this Word
// writes none of that id; the others do not.
TEST(DocxKept, TheStylesKeptContentNamesComeAlong) {
  const std::string styles =
      "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
      "w:val=\"Normal\"/></w:style>"
      "<w:style w:type=\"table\" w:styleId=\"Grille\"><w:name w:val=\"Grille Maison\"/>"
      "<w:basedOn w:val=\"Cadre\"/><w:tblPr><w:tblBorders><w:top w:val=\"single\"/>"
      "</w:tblBorders></w:tblPr></w:style>"
      "<w:style w:type=\"table\" w:styleId=\"Cadre\"><w:name w:val=\"Cadre Maison\"/></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Inutile\"><w:name w:val=\"Inutile\"/>"
      "</w:style></w:styles>";
  auto d = readDocx(package(kNestedTable, rel("rId2", "styles", "styles.xml"),
                            {{"word/styles.xml",
                              "application/vnd.openxmlformats-officedocument.wordprocessingml."
                              "styles+xml",
                              styles, ""}}));
  const std::string saved = writeDocx(*d);
  const std::string written = Package::read(saved).part("word/styles.xml");
  EXPECT_NE(written.find("<w:style w:type=\"table\" w:styleId=\"Grille\""), std::string::npos);
  EXPECT_NE(written.find("<w:top w:val=\"single\""), std::string::npos);
  EXPECT_NE(written.find("<w:style w:type=\"table\" w:styleId=\"Cadre\""), std::string::npos);
  EXPECT_EQ(written.find("Inutile"), std::string::npos);
  EXPECT_EQ(written.find("w:styleId=\"Normal\"", written.find("w:styleId=\"Normal\"") + 1),
            std::string::npos)
      << "one Normal, this Word's";
  EXPECT_TRUE(writeDocx(*readDocx(saved)) == saved);
}

// A kept part with no type of its own takes the Default this Word's package has for its
// extension, and saves again to the same bytes (a fuzzer finding: it came back with an Override
// of that same type).
TEST(DocxKept, APartOfNoTypeTakesTheDefaultOfItsExtension) {
  auto d =
      readDocx(package("<w:altChunk r:id=\"rId3\"/><w:p/>", rel("rId3", "aFChunk", "chunk.json"),
                       {{"word/chunk.json", "", "{}", ""}}));
  const std::string saved = writeDocx(*d);
  EXPECT_EQ(Package::read(saved).contentType("word/chunk.json"), "application/json");
  EXPECT_TRUE(writeDocx(*readDocx(saved)) == saved);
}

// An id kept content names that its part does not have, or that names a part the package does
// not have, is given to nothing: the element does not come to name a part of this Word's own
// (fuzzer findings: a dangling "styles.xml" came to name this Word's styles).
TEST(DocxKept, AnIdNamingNothingStaysNamingNothing) {
  for (const std::string& rels :
       {std::string(), rel("rId1", "image", "styles.xml"),
        // A relationship of a kind this Word reads by its kind would be read as that next time
        // (a fuzzer finding: a text frame of this Word's).
        std::string("<Relationship Id=\"rId1\" Type=\"urn:k72058:relationships:textFrame\" "
                    "Target=\"frame.xml\"/>"),
        rel("rId1", "header", "frame.xml")}) {
    SCOPED_TRACE(rels);
    auto d =
        readDocx(package("<w:p><w:r><w:pict><v:rect><v:imagedata r:id=\"rId1\"/></v:rect>"
                         "</w:pict></w:r></w:p>",
                         rels,
                         {{"word/frame.xml", "",
                           "<w:txbxContent xmlns:w=\"http://schemas.openxmlformats.org/"
                           "wordprocessingml/2006/main\"><w:p/></w:txbxContent>",
                           ""}}));
    const std::string saved = writeDocx(*d);
    EXPECT_EQ(targetOf(Package::read(saved), "word/document.xml", "rId1"), "");
    EXPECT_TRUE(writeDocx(*readDocx(saved)) == saved);
  }
}

// A kept part named where this Word keeps its own parts, or as a relationship part, is written
// under a name of its own, and saves again to the same bytes.
TEST(DocxKept, APartNamedAsThisWordsOwnGetsANameOfItsOwn) {
  for (const char* name :
       {"word/k72058/drawing.json", "word/_rels/chunk.xml", "word/chunk.rels", "word/styles.xml"}) {
    SCOPED_TRACE(name);
    const std::string target = std::string("/") + name;
    auto d = readDocx(package("<w:altChunk r:id=\"rId3\"/><w:p/>", rel("rId3", "aFChunk", target),
                              {{name, "text/html", "<html>kept</html>", ""}}));
    const std::string saved = writeDocx(*d);
    Package pkg = Package::read(saved);
    std::string now = targetOf(pkg, "word/document.xml", "rId3");
    EXPECT_NE(now, name);
    EXPECT_EQ(pkg.part(now), "<html>kept</html>");
    EXPECT_TRUE(writeDocx(*readDocx(saved)) == saved);
  }
}

// Bookmarks inside kept content are numbered after this Word's own, whose ids they shared.
TEST(DocxKept, BookmarksInsideKeptContentTakeIdsOfTheirOwn) {
  std::string nested = kNestedTable;
  nested.replace(nested.find("<w:t>b</w:t>"), 12,
                 "<w:t>b</w:t></w:r><w:bookmarkStart w:id=\"0\" w:name=\"_GoBack\"/>"
                 "<w:bookmarkEnd w:id=\"0\"/><w:r>");
  auto d = readDocx(package(nested));
  d->addBookmark(u"Signet", kMainStory, 0, 1);
  const std::string xml = Package::read(writeDocx(*d)).part("word/document.xml");
  EXPECT_NE(xml.find("<w:bookmarkStart w:id=\"0\" w:name=\"Signet\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<w:bookmarkStart w:id=\"1\" w:name=\"_GoBack\""), std::string::npos);
  EXPECT_NE(xml.find("<w:bookmarkEnd w:id=\"1\""), std::string::npos);
}

// Kept content is not edited through this Word: its look cannot be changed and it is not
// copied (4605); deleting a stretch that holds it removes it whole, and its parts with it.
TEST(DocxKept, KeptContentIsDeletedWholeAndNeverChanged) {
  const Kept chart = keptCases()[4];
  auto d = readDocx(package(chart.content, chart.rels, chart.parts));
  ASSERT_EQ(d->mainStory().at(0).ch, kKeptContent);
  EXPECT_EQ(errorOf([&] { d->changeFont(kMainStory, 0, 1, [](CharFormat& f) { f.bold = true; }); }),
            4605);
  EXPECT_EQ(errorOf([&] { copyFragment(*d, kMainStory, 0, 1); }), 4605);
  d->insertText(kMainStory, 1, u"z");
  d->changeFont(kMainStory, 1, 2, [](CharFormat& f) { f.bold = true; });
  d->erase(kMainStory, 0, 1);
  EXPECT_EQ(allText(*d), u"z\r");
  Package pkg = Package::read(writeDocx(*d));
  EXPECT_EQ(pkg.part("word/document.xml").find("c:chart"), std::string::npos);
  for (const std::string& name : pkg.names()) EXPECT_EQ(name.find("chart"), std::string::npos);
}

// A shape anchored in the paragraph after a kept table is still written, in that paragraph.
TEST(DocxKept, AShapeAnchoredAfterAKeptBlockIsWritten) {
  std::string content = kNestedTable;
  content.replace(content.find("<w:p><w:r><w:t>d</w:t>"), 5,
                  "<w:p><w:r><w:drawing><wp:anchor><wp:positionH relativeFrom=\"column\">"
                  "<wp:posOffset>0</wp:posOffset></wp:positionH><wp:positionV "
                  "relativeFrom=\"paragraph\"><wp:posOffset>0</wp:posOffset></wp:positionV>"
                  "<wp:extent cx=\"12700\" cy=\"12700\"/><wp:docPr id=\"3\" name=\"Cadre 3\"/>"
                  "<a:graphic><a:graphicData "
                  "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\">"
                  "<wps:wsp><wps:spPr><a:prstGeom prst=\"rect\"/></wps:spPr></wps:wsp>"
                  "</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>");
  auto d = readDocx(package(content));
  const std::string xml = Package::read(writeDocx(*d)).part("word/document.xml");
  const size_t table = xml.find("<w:tblStyle w:val=\"Grille\"");
  const size_t shape = xml.find("name=\"Cadre 3\"");
  ASSERT_NE(shape, std::string::npos);
  EXPECT_LT(table, shape) << "in the paragraph after the kept table";
}

// A table kept in a cell stands before the paragraph its position is in; text typed before it
// splits that paragraph, since a table cannot stand inside one.
TEST(DocxKept, AKeptBlockStandsBetweenParagraphs) {
  auto d = readDocx(package(kNestedTable));
  Pos block = 2;  // after "a" and its paragraph mark
  ASSERT_EQ(d->mainStory().at(block).ch, kKeptContent);
  d->insertText(kMainStory, block, u"new");
  std::string saved = writeDocx(*d);
  auto back = readDocx(saved);
  EXPECT_EQ(allText(*back), u"a\rnew\rb\r\ac\r\r\a\r\ad\r\a\r\a\r");
  EXPECT_NE(Package::read(saved)
                .part("word/document.xml")
                .find("<w:t xml:space=\"preserve\">new"
                      "</w:t></w:r></w:p><w:tbl xmlns"),
            std::string::npos);
}

}  // namespace
