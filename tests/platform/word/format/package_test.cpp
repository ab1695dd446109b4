#include "platform/word/format/package.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"

using namespace eword::format;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A zip of exactly these entries, stored as given (no content types added), for packages this
// Word's own writer would never make.
std::string rawZip(const Entries& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(out);
  zip_t* z = zip_open_from_source(out, ZIP_TRUNCATE, &error);
  for (const auto& [name, bytes] : entries) {
    zip_source_t* s = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
    EXPECT_GE(zip_file_add(z, name.c_str(), s, 0), 0) << name;
  }
  EXPECT_EQ(zip_close(z), 0);
  zip_stat_t st;
  zip_stat_init(&st);
  zip_source_stat(out, &st);
  std::string data(st.size, '\0');
  zip_source_open(out);
  zip_source_read(out, data.data(), data.size());
  zip_source_close(out);
  zip_source_free(out);
  zip_error_fini(&error);
  return data;
}

const char* const kTypes =
    "<?xml version=\"1.0\"?><Types "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

std::string rels(const std::string& type, const std::string& target) {
  return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
         type + "\" Target=\"" + target + "\"/></Relationships>";
}
std::string mainRels(const std::string& target = "word/document.xml") {
  return rels(std::string(kOfficeDocumentRelationship), target);
}

const char* const kBody = "<w:document xmlns:w=\"w\"><w:body/></w:document>";

// A well-formed Word package, with one entry replaced or added.
std::string wordPackage(Entries changes = {}) {
  Entries e = {
      {"[Content_Types].xml", kTypes}, {"_rels/.rels", mainRels()}, {"word/document.xml", kBody}};
  for (auto& [name, bytes] : changes) {
    bool replaced = false;
    for (auto& entry : e)
      if (entry.first == name) entry.second = bytes, replaced = true;
    if (!replaced) e.emplace_back(name, bytes);
  }
  return rawZip(e);
}

// The zip with the uncompressed size of every entry's central directory record set to n.
std::string withDeclaredSizes(std::string zip, uint32_t n) {
  for (size_t i = 0; i + 46 <= zip.size(); ++i)
    if (zip.compare(i, 4, "PK\x01\x02") == 0)
      for (int b = 0; b < 4; ++b) zip[i + 24 + b] = static_cast<char>((n >> (8 * b)) & 0xFF);
  return zip;
}

std::string zeros(size_t n) {
  return std::string(n, '\0');
}

struct BadPackage {
  const char* what;
  std::function<std::string()> bytes;
  const char16_t* says;  // a fragment of the description
  PackageLimits limits = {};
};

class BadPackages : public testing::TestWithParam<BadPackage> {};

// Reads the package and finds its main part, as opening a .docx does.
void open(const std::string& bytes, const PackageLimits& limits) {
  Package p = Package::read(bytes, limits);
  (void)wordMainPart(p);
}

TEST_P(BadPackages, AreRefusedAsCorruptedWithADescription) {
  const BadPackage& c = GetParam();
  try {
    open(c.bytes(), c.limits);
    FAIL() << c.what << ": read";
  } catch (const ole::Error& e) {
    EXPECT_EQ(e.number(), 5792) << c.what;
    EXPECT_NE(e.description().find(u"The file appears to be corrupted."), std::u16string::npos);
    EXPECT_NE(e.description().find(c.says), std::u16string::npos)
        << c.what << ": " << text::utf8(e.description());
  }
}

PackageLimits smallParts() {
  PackageLimits l;
  l.maxPartBytes = 1 << 20;
  return l;
}
PackageLimits smallTotal() {
  PackageLimits l;
  l.maxTotalBytes = 1 << 20;
  return l;
}

INSTANTIATE_TEST_SUITE_P(
    Package, BadPackages,
    testing::Values(
        BadPackage{"not a zip", [] { return std::string("{\"format\": \"eword-document\"}"); },
                   u"not a zip archive"},
        BadPackage{"empty file", [] { return std::string(); }, u"not a zip archive"},
        BadPackage{"truncated",
                   [] {
                     std::string z = wordPackage();
                     return z.substr(0, z.size() / 2);
                   },
                   u"damaged or incomplete"},
        BadPackage{"end record cut off",
                   [] {
                     std::string z = wordPackage();
                     return z.substr(0, z.size() - 10);
                   },
                   u"damaged or incomplete"},
        BadPackage{"empty archive",
                   [] { return std::string("PK\x05\x06", 4) + std::string(18, '\0'); },
                   u"no [Content_Types].xml"},
        BadPackage{"a part beyond the size limit",
                   [] {
                     return wordPackage({{"word/media/big.bin", zeros(2 << 20)}});
                   },
                   u"word/media/big.bin is larger than", smallParts()},
        BadPackage{"parts beyond the total limit",
                   [] {
                     return wordPackage({{"a.bin", zeros(600 << 10)}, {"b.bin", zeros(600 << 10)}});
                   },
                   u"b.bin is larger than", smallTotal()},
        BadPackage{"a bomb whose records understate its sizes",
                   [] {
                     return withDeclaredSizes(wordPackage({{"x.bin", zeros(2 << 20)}}), 10);
                   },
                   u"x.bin", smallParts()},
        BadPackage{"a name that climbs out",
                   [] {
                     return wordPackage({{"../evil.xml", "<a/>"}});
                   },
                   u"(../evil.xml)"},
        BadPackage{"a name that climbs out midway",
                   [] {
                     return wordPackage({{"word/../../evil.xml", "<a/>"}});
                   },
                   u"not a part name"},
        BadPackage{"an absolute name",
                   [] {
                     return wordPackage({{"/etc/evil", "<a/>"}});
                   },
                   u"not a part name"},
        BadPackage{"a backslash",
                   [] {
                     return wordPackage({{"word\\..\\evil", "<a/>"}});
                   },
                   u"not a part name"},
        BadPackage{"an empty segment",
                   [] {
                     return wordPackage({{"word//x.xml", "<a/>"}});
                   },
                   u"not a part name"},
        BadPackage{"two parts of one name",
                   [] {
                     return wordPackage({{"Word/Document.XML", kBody}});
                   },
                   u"twice"},
        BadPackage{"no content types",
                   [] {
                     return rawZip({{"_rels/.rels", mainRels()}, {"word/document.xml", kBody}});
                   },
                   u"no [Content_Types].xml"},
        BadPackage{"content types not XML",
                   [] {
                     return wordPackage({{"[Content_Types].xml", "<Types><Default"}});
                   },
                   u"[Content_Types].xml is not well-formed XML"},
        BadPackage{"content types with a DOCTYPE",
                   [] {
                     return wordPackage(
                         {{"[Content_Types].xml", std::string("<!DOCTYPE Types>") + kTypes}});
                   },
                   u"document type declaration"},
        BadPackage{"entities that expand (a billion laughs)",
                   [] {
                     return wordPackage(
                         {{"[Content_Types].xml",
                           "<!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                           "<d>&b;</d>"}});
                   },
                   u"entity"},
        BadPackage{"an external entity",
                   [] {
                     return wordPackage({{"_rels/.rels",
                                          "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                                          "<Relationships>&x;</Relationships>"}});
                   },
                   u"_rels/.rels"},
        BadPackage{"a relationship that climbs out",
                   [] {
                     return wordPackage({{"_rels/.rels", mainRels("../../etc/passwd")}});
                   },
                   u"outside the package (../../etc/passwd)"},
        BadPackage{"no main part relationship",
                   [] {
                     return wordPackage({{"_rels/.rels", rels("urn:other", "x.xml")}});
                   },
                   u"no main document part"},
        BadPackage{"no relationships at all",
                   [] {
                     return rawZip({{"[Content_Types].xml", kTypes}, {"word/document.xml", kBody}});
                   },
                   u"no main document part"},
        BadPackage{"the main part missing",
                   [] {
                     return rawZip({{"[Content_Types].xml", kTypes}, {"_rels/.rels", mainRels()}});
                   },
                   u"(word/document.xml) is missing"},
        BadPackage{"the main part of another program",
                   [] {
                     return wordPackage({{"_rels/.rels", mainRels("xl/workbook.xml")},
                                         {"xl/workbook.xml", "<workbook/>"}});
                   },
                   u"not a Word document (content type application/xml)"},
        BadPackage{"the main part without a content type",
                   [] {
                     return wordPackage({{"_rels/.rels", mainRels("word/document.bin")},
                                         {"word/document.bin", kBody}});
                   },
                   u"(content type none)"},
        BadPackage{"the Strict form",
                   [] {
                     return wordPackage(
                         {{"_rels/.rels", rels("http://purl.oclc.org/ooxml/officeDocument/"
                                               "relationships/officeDocument",
                                               "word/document.xml")}});
                   },
                   u"Strict"}),
    [](const testing::TestParamInfo<BadPackage>& info) {
      std::string n;
      for (const char* p = info.param.what; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });

TEST(Package, WritesWhatItReadsBackWithTypesAndRelationships) {
  PackageWriter w;
  w.addDefault("rels", std::string(kRelationshipsContentType));
  w.addDefault("png", "image/png");
  RelationshipsWriter pkgRels;
  pkgRels.add(kOfficeDocumentRelationship, "word/document.xml");
  RelationshipsWriter docRels;
  std::string img = docRels.add("urn:image", "../media/a&b.png");
  std::string link = docRels.add("urn:link", "file:///C:/x%20y.png", true);
  w.add("_rels/.rels", pkgRels.xml());
  w.add("word/document.xml", kBody,
        "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
  w.add("word/_rels/document.xml.rels", docRels.xml());
  w.add("media/a&b.png", std::string("\x89PNG\0\x01", 6), "", false);
  std::string bytes = w.finish();

  EXPECT_EQ(bytes, w.finish()) << "the same parts give the same bytes";
  Package p = Package::read(bytes);
  EXPECT_EQ(p.names().front(), "[Content_Types].xml");
  EXPECT_EQ(wordMainPart(p), "word/document.xml");
  EXPECT_EQ(p.part("word/document.xml"), kBody);
  EXPECT_EQ(p.part("MEDIA/A&B.PNG"), std::string("\x89PNG\0\x01", 6)) << "names ignore case";
  EXPECT_EQ(p.contentType("media/a&b.png"), "image/png");
  EXPECT_EQ(p.contentType("word/_rels/document.xml.rels"), kRelationshipsContentType);
  auto r = p.relationships("word/document.xml");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].id, img);
  EXPECT_EQ(r[0].target, "media/a&b.png");
  EXPECT_FALSE(r[0].external);
  EXPECT_EQ(r[1].id, link);
  EXPECT_EQ(r[1].target, "file:///C:/x%20y.png") << "an external target stays as written";
  EXPECT_TRUE(r[1].external);
  EXPECT_TRUE(p.relationships("media/a&b.png").empty());
}

TEST(Package, RelationshipPartNames) {
  EXPECT_EQ(Package::relationshipsPartOf(""), "_rels/.rels");
  EXPECT_EQ(Package::relationshipsPartOf("word/document.xml"), "word/_rels/document.xml.rels");
  EXPECT_EQ(Package::relationshipsPartOf("a.xml"), "_rels/a.xml.rels");
}

TEST(Package, XmlKeepsTextAndRefusesOnlyWhatADocumentNeverHas) {
  struct Case {
    const char* xml;
    bool read;
  };
  const Case cases[] = {
      {"<a>x &amp; &lt;y&gt; &#233; &#xE9; &quot;&apos;</a>", true},
      {"<a><![CDATA[&nope;]]><!-- &nope; --></a>", true},
      {"<a>&nope;</a>", false},
      {"<a>&#1;</a>", false},
      {"<a>&#xFFFE;</a>", false},
      {"<a>x\x01y</a>", false},
      {"<a>&#x10FFFF;&#9;\t\n</a>", true},
      {"<a>& b</a>", false},
      {"<!DOCTYPE a><a/>", false},
      {"<a><b></a>", false},
      {"", false},
  };
  for (const Case& c : cases) {
    pugi::xml_document d;
    bool read = true;
    try {
      parseXml(d, c.xml, "p.xml");
    } catch (const ole::Error& e) {
      EXPECT_EQ(e.number(), 5792);
      EXPECT_NE(e.description().find(u"p.xml"), std::u16string::npos);
      read = false;
    }
    EXPECT_EQ(read, c.read) << c.xml;
  }
  pugi::xml_document d;
  parseXml(d, "<a> <b>  </b>&#13;</a>", "p.xml");
  EXPECT_STREQ(d.child("a").child("b").text().get(), "  ") << "white space of text is kept";
  EXPECT_EQ(xmlEscape("a<b>&\"\r\n\t\x01"), "a&lt;b&gt;&amp;&quot;&#13;&#10;&#9;\xEF\xBF\xBD");
}

}  // namespace
