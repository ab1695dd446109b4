// The packages this Word writes, read by programs nobody here wrote: python-docx reads the
// texts, merges and bookmarks of our tables as we do; msoffcrypto-tool decrypts a document this
// Word protected, and the package inside is our document.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/machine/machine.h"
#include "platform/unicode/unicode.h"
#include "platform/word/format/binary_doc.h"
#include "platform/word/format/document_file.h"
#include "platform/word/format/docx.h"
#include "platform/word/format/office_crypto.h"
#include "platform/word/model/document.h"
#include "support/files.h"
#include "support/run_program.h"

using namespace eword::model;
using nlohmann::json;
namespace fs = std::filesystem;
using k7test::readAll;

namespace {

// Gives each test an emptied folder named after the process, where the packages, the JSON the
// scripts write and their logs are kept. Scripts that fail are explained by log(), which the
// assertions append to their messages.
class DocxInterop : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("k7-docx-interop-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Returns the script's exit status, 0 when it ended without an exception. What it prints goes to
  // python.log, so log() serves both for error messages and for reading a printed result.
  int python(const std::string& code, const std::vector<std::string>& args) {
    return k7test::runPython(code, args, (dir_ / "python.log").string());
  }
  std::string log() const { return readAll(dir_ / "python.log"); }
  fs::path dir_;
};

// Our tables as python-docx sees them: per table, per row, per cell its text, its vertical
// merge and its span over the grid; the names of the bookmarks.
const char* const kPythonDocxTables = R"(
import docx, json, sys
from docx.text.paragraph import Paragraph
d = docx.Document(sys.argv[1])
tables = []
for t in d.tables:
    rows = []
    for tr in t._tbl.tr_lst:
        cells = []
        for tc in tr.tc_lst:
            text = '\r'.join(Paragraph(p, None).text for p in tc.p_lst)
            cells.append([text, tc.vMerge or 'none', tc.grid_span])
        rows.append(cells)
    tables.append(rows)
ns = {'w': 'http://schemas.openxmlformats.org/wordprocessingml/2006/main'}
names = sorted(b.get('{%s}name' % ns['w']) for b in d.element.body.iter('{%s}bookmarkStart' % ns['w']))
json.dump({'tables': tables, 'bookmarks': names}, open(sys.argv[2], 'w'))
)";

// The same, as this Word's model has it.
json ourTables(const Document& d) {
  // The JSON must keep the shape kPythonDocxTables writes: tables of rows of cells, each cell
  // being text, merge and span in that order. Arrays are compared by position, so a change on one
  // side needs the same change on the other.
  json tables = json::array();
  for (size_t i = 0; i < d.tableCount(kMainStory); ++i) {
    TableId id = d.tableAtIndex(kMainStory, i);
    const Table& t = d.table(id);
    json rows = json::array();
    for (size_t r = 0; r < t.rows.size(); ++r) {
      json cells = json::array();
      // Left edge of the current cell in twips, carried along the row by adding the widths.
      int32_t x = 0;
      for (size_t c = 0; c < t.rows[r].cells.size(); ++c) {
        const Cell& cell = t.rows[r].cells[c];
        CellSpan span = d.cellSpan({id, static_cast<int>(r), static_cast<int>(c)});
        // The words are those python-docx gives for vMerge, with "none" for the missing value that
        // the script replaces likewise.
        const char* merge = cell.vmerge == VMerge::Restart    ? "restart"
                            : cell.vmerge == VMerge::Continue ? "continue"
                                                              : "none";
        // The grid columns the cell spans: every boundary of every row between its edges.
        int32_t left = x, right = (x += cell.width.twips());
        int span1 = 0;
        // A set, because rows share boundaries and each may count only once. Widths must agree to
        // the twip: two rows whose edges differ by one would add a grid column.
        std::set<int32_t> bounds;
        for (const Row& row : t.rows) {
          int32_t b = 0;
          for (const Cell& other : row.cells) bounds.insert(b += other.width.twips());
        }
        // The left edge is excluded and the right one included. With boundaries at 100, 200 and
        // 300, a cell from 100 to 300 counts 200 and 300, a span of 2, and a cell from 0 to 100
        // counts 1.
        for (int32_t b : bounds) span1 += b > left && b <= right;
        // The text stops at span.mark, so the cell's end mark is left out, as it is in
        // python-docx's text.
        cells.push_back(
            {text::utf8(d.text(kMainStory, span.start, span.mark, false)), merge, span1});
      }
      rows.push_back(cells);
    }
    tables.push_back(rows);
  }
  // The script sorts its names, so this list has to come in the same order.
  json names = json::array();
  for (const Bookmark* b : d.bookmarksByName()) names.push_back(text::utf8(b->name));
  return {{"tables", tables}, {"bookmarks", names}};
}

TEST_F(DocxInterop, PythonDocxReadsOurTablesAsWeDo) {
  if (!k7test::pythonHas("docx")) GTEST_SKIP() << "python3-docx is not installed";
  Document d;
  d.insertText(0, 0, u"Avant le tableau\r");
  // "Avant le tableau" and its \r take 17 characters, so the table goes in at the start of the
  // paragraph after them.
  TableId t = d.addTable(0, 17, 17, 3, 3);
  // The texts include a cell of two paragraphs, which the script joins with \r, and characters
  // that XML must escape.
  const char16_t* texts[3][3] = {
      {u"Ville", u"Janvier", u"Février"}, {u"", u"14781", u"12 %"}, {u"", u"Deux\rlignes", u"<&>"}};
  // Cells are filled from the last to the first, so an insertion moves no cell still to be filled.
  for (int r = 2; r >= 0; --r)
    for (int c = 2; c >= 0; --c) d.insertText(0, d.cellSpan({t, r, c}).start, texts[r][c]);
  // This merge runs down a column and yields restart and continue; the next runs along a row and
  // yields a cell spanning two grid columns.
  d.mergeCells({t, 0, 0}, {t, 2, 0});
  d.mergeCells({t, 1, 1}, {t, 1, 2});
  // Bookmarks are set by position, so the spans are read only after the texts and merges are in
  // place.
  const auto& span = d.tableSpan(t);
  d.addBookmark(u"autour", 0, span.start, span.end);
  d.addBookmark(u"cellule", 0, d.cellSpan({t, 0, 1}).start, d.cellSpan({t, 0, 1}).mark);
  d.addBookmark(u"avant", 0, 0, 5);
  const fs::path file = dir_ / "ours.docx";
  k7test::writeAll(file, eword::format::writeDocx(d));
  ASSERT_EQ(python(kPythonDocxTables, {file.string(), (dir_ / "read.json").string()}), 0) << log();
  json theirs = json::parse(readAll(dir_ / "read.json"));
  // Indented dumps are compared rather than the objects, so that a failure shows the differing
  // lines.
  EXPECT_EQ(theirs.dump(1), ourTables(d).dump(1));
}

TEST_F(DocxInterop, PythonDocxReadsTheExerciseDocumentsAsWeDo) {
  if (!k7test::pythonHas("docx")) GTEST_SKIP() << "python3-docx is not installed";
  for (const char* name : {"07205801.doc", "07205805.doc", "07205808.doc", "07205811.doc"}) {
    const fs::path shipped = fs::path(K72058_SOURCE_DIR) / "data/exercises" / name;
    // The shipped files are named .doc, but python-docx can open them, so they hold packages. They
    // are only read; the result goes to the test's folder.
    ASSERT_EQ(python(kPythonDocxTables, {shipped.string(), (dir_ / "read.json").string()}), 0)
        << name << ": " << log();
    json theirs = json::parse(readAll(dir_ / "read.json"));
    EXPECT_EQ(theirs.dump(1), ourTables(*eword::format::loadDocument(shipped.string())).dump(1))
        << name;
  }
}

// What python-docx writes and this Word cannot represent, or would read as something else: a
// page break inside a paragraph and a table inside a table's cell. Saved by this Word, python-docx
// finds them as it wrote them, and LibreOffice reads the kept table as a table of its cell.
const char* const kPythonDocxKept = R"(
import docx, json, sys
from docx.enum.text import WD_BREAK
if sys.argv[1] == 'make':
    d = docx.Document()
    p = d.add_paragraph('Avant')
    p.add_run().add_break(WD_BREAK.PAGE)
    p.add_run('Après')
    cell = d.add_table(rows=1, cols=1).cell(0, 0)
    cell.paragraphs[0].text = 'Dehors'
    inner = cell.add_table(rows=1, cols=2)
    inner.cell(0, 0).text = 'Dedans 1'
    inner.cell(0, 1).text = 'Dedans 2'
    cell.add_paragraph('Après le tableau')
    d.save(sys.argv[2])
else:
    d = docx.Document(sys.argv[2])
    W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
    breaks = [b for b in d.element.body.iter(W + 'br') if b.get(W + 'type') == 'page']
    cell = d.tables[0].cell(0, 0)
    json.dump({'sections': len(d.sections), 'pageBreaks': len(breaks),
               'cell': [p.text for p in cell.paragraphs],
               'nested': [[c.text for c in row.cells] for row in cell.tables[0].rows]},
              open(sys.argv[3], 'w'), ensure_ascii=False)
)";

TEST_F(DocxInterop, WhatPythonDocxWritesComesBackAsItWroteIt) {
  if (!k7test::pythonHas("docx")) GTEST_SKIP() << "python3-docx is not installed";
  const fs::path theirs = dir_ / "theirs.docx", ours = dir_ / "ours.docx";
  ASSERT_EQ(python(kPythonDocxKept, {"make", theirs.string()}), 0) << log();
  auto d = eword::format::readDocx(readAll(theirs));
  // The kept table as the model's text shows it: each of the two cells ends with \r\a, and one
  // more \r\a ends the row.
  const std::u16string nested = u"Dedans 1\r\aDedans 2\r\a\r\a";
  std::u16string text = d->text(kMainStory, 0, d->mainStory().size(), false);
  // rfind at position 0 tests for a prefix. The literal is split after \x0C because the A of
  // "Après" is a hexadecimal digit and would otherwise be read as part of the escape.
  EXPECT_EQ(text.rfind(u"Avant\x0C"
                       u"Après\rDehors\r" +
                           nested + u"\rAprès le tableau\r\a",
                       0),
            0u)
      << text::utf8(text);
  // The form feed in the text is a page break within a paragraph and must not have been taken for
  // the start of a new section.
  EXPECT_EQ(d->sections().size(), 1u);
  k7test::writeAll(ours, eword::format::writeDocx(*d));
  ASSERT_EQ(python(kPythonDocxKept, {"read", ours.string(), (dir_ / "read.json").string()}), 0)
      << log();
  // The empty string is the paragraph python-docx adds after a table it puts in a cell. It also
  // stands in the text above, as the \r after the nested table.
  EXPECT_EQ(
      json::parse(readAll(dir_ / "read.json")),
      json::parse(R"({"sections": 1, "pageBreaks": 1, "cell": ["Dehors", "", "Après le tableau"],
                            "nested": [["Dedans 1", "Dedans 2"]]})"));

  // The python-docx checks have run by now; only the part that needs LibreOffice is skipped.
  std::optional<std::string> soffice = eword::format::findConverter();
  if (!soffice) GTEST_SKIP() << "soffice is not installed (libreoffice-writer-nogui)";
  const std::string profile = "-env:UserInstallation=file://" + (dir_ / "profile").string();
  // The package goes to odt and back to docx. The odt holds what LibreOffice understood of the
  // table, so finding the table after the second step shows that it was read as one, not just
  // carried along.
  ASSERT_EQ(k7test::runProgram({*soffice, profile, "--headless", "--norestore", "--convert-to",
                                "odt", "--outdir", (dir_ / "odt").string(), ours.string()},
                               (dir_ / "soffice.log").string()),
            0);
  ASSERT_EQ(k7test::runProgram(
                {*soffice, profile, "--headless", "--norestore", "--convert-to", "docx", "--outdir",
                 (dir_ / "docx").string(), (dir_ / "odt" / "ours.odt").string()},
                (dir_ / "soffice.log").string()),
            0);
  auto again = eword::format::readDocx(readAll(dir_ / "docx" / "ours.docx"));
  text = again->text(kMainStory, 0, again->mainStory().size(), false);
  // Searched for anywhere in the text, since only the table's place right after "Dehors" matters
  // here, not what two conversions do to the rest.
  EXPECT_NE(text.find(u"Dehors\r" + nested), std::u16string::npos) << text::utf8(text);
}

// A chart LibreOffice made, kept by this Word and saved: LibreOffice finds its chart again in
// what this Word wrote (an embedded chart object of the document it converts it to).
TEST_F(DocxInterop, LibreOfficeFindsItsChartInWhatThisWordSaved) {
  std::optional<std::string> soffice = eword::format::findConverter();
  if (!soffice) GTEST_SKIP() << "soffice is not installed (libreoffice-writer-nogui)";
  if (!k7test::pythonHas("uno")) GTEST_SKIP() << "python3-uno is not installed";
  const fs::path theirs = dir_ / "chart.docx", ours = dir_ / "ours.docx";
  // The helper script drives soffice itself, with the profile under the test's folder, and writes
  // the kind of document named by its fourth word.
  ASSERT_EQ(k7test::runProgram({"/usr/bin/python3",
                                K72058_SOURCE_DIR "/tests/platform/word/format/interop/"
                                                  "libreoffice_make_kept.py",
                                *soffice, (dir_ / "profile").string(), "chart", theirs.string()},
                               (dir_ / "python.log").string()),
            0)
      << log();
  auto d = eword::format::readDocx(readAll(theirs));
  // In the text the chart takes a single character, \x01, between the words around it.
  EXPECT_EQ(d->text(kMainStory, 0, d->mainStory().size(), false),
            u"Avant le graphique \x01 après\r");
  k7test::writeAll(ours, eword::format::writeDocx(*d));
  ASSERT_EQ(
      k7test::runProgram({*soffice, "-env:UserInstallation=file://" + (dir_ / "profile").string(),
                          "--headless", "--norestore", "--convert-to", "odt", "--outdir",
                          (dir_ / "odt").string(), ours.string()},
                         (dir_ / "soffice.log").string()),
      0);
  // The script counts the objects in the main content and, apart from that, the embedded parts
  // that hold a chart. The slash in '/content.xml' leaves out the document's own content, and the
  // blank after 'draw:object' leaves out longer element names.
  ASSERT_EQ(python("import sys, zipfile\n"
                   "z = zipfile.ZipFile(sys.argv[1])\n"
                   "content = z.read('content.xml').decode()\n"
                   "charts = [n for n in z.namelist() if n.endswith('/content.xml') and "
                   "'chart:chart' in z.read(n).decode()]\n"
                   "print('objects', content.count('<draw:object '), 'charts', len(charts))\n",
                   {(dir_ / "odt" / "ours.odt").string()}),
            0)
      << log();
  // The counts are read from the log, where the script's print goes.
  EXPECT_NE(log().find("objects 1 charts 1"), std::string::npos) << log();
}

// A watermark LibreOffice made (a VML shape in the header), kept by this Word and saved:
// LibreOffice finds it again in the header of what this Word wrote.
TEST_F(DocxInterop, LibreOfficeFindsItsWatermarkInWhatThisWordSaved) {
  std::optional<std::string> soffice = eword::format::findConverter();
  if (!soffice) GTEST_SKIP() << "soffice is not installed (libreoffice-writer-nogui)";
  if (!k7test::pythonHas("uno")) GTEST_SKIP() << "python3-uno is not installed";
  const fs::path theirs = dir_ / "watermark.docx", ours = dir_ / "ours.docx";
  ASSERT_EQ(
      k7test::runProgram({"/usr/bin/python3",
                          K72058_SOURCE_DIR "/tests/platform/word/format/interop/"
                                            "libreoffice_make_kept.py",
                          *soffice, (dir_ / "profile").string(), "watermark", theirs.string()},
                         (dir_ / "python.log").string()),
      0)
      << log();
  auto d = eword::format::readDocx(readAll(theirs));
  const StoryId header = d->sections().at(0).headers[0];
  // The story is fetched by this id below, so the test stops here if the header has none.
  ASSERT_TRUE(d->hasStory(header));
  bool kept = false;
  // The watermark is one unit of the header's story, marked by its character, so one match
  // anywhere is enough.
  for (const Unit& u : d->story(header).units()) kept = kept || u.ch == kKeptContent;
  EXPECT_TRUE(kept) << "the watermark is kept in the header";
  k7test::writeAll(ours, eword::format::writeDocx(*d));
  ASSERT_EQ(
      k7test::runProgram({*soffice, "-env:UserInstallation=file://" + (dir_ / "profile").string(),
                          "--headless", "--norestore", "--convert-to", "odt", "--outdir",
                          (dir_ / "odt").string(), ours.string()},
                         (dir_ / "soffice.log").string()),
      0);
  // An odt keeps its headers in styles.xml and the body in content.xml, so finding the word here
  // shows that the watermark is still in the header.
  ASSERT_EQ(python("import sys, zipfile\n"
                   "z = zipfile.ZipFile(sys.argv[1])\n"
                   "print('watermarks', z.read('styles.xml').decode().count('BROUILLON'))\n",
                   {(dir_ / "odt" / "ours.odt").string()}),
            0)
      << log();
  EXPECT_NE(log().find("watermarks 1"), std::string::npos) << log();
}

// A document this Word saved with a password: msoffcrypto-tool decrypts it with that password,
// and what it gets is this Word's package of the document.
TEST_F(DocxInterop, MsoffcryptoDecryptsADocumentThisWordProtected) {
  if (!k7test::pythonHas("msoffcrypto"))
    GTEST_SKIP() << "python3-msoffcrypto-tool is not installed";
  platform::Machine m;
  Document d;
  d.insertText(0, 0, u"Relevé de notes confidentiel");
  // The hash and the package key are both made from the same password. The hash does not give the
  // password back, so the key has to be derived while the word is known.
  d.settings().password = PasswordHash::of(u"Motdepassé");
  d.settings().packageKey = std::make_shared<const eword::format::PackageKey>(
      eword::format::PackageKey::forPassword(u"Motdepassé"));
  const fs::path file = dir_ / "protected.doc";
  eword::format::saveDocument(d, file.string());
  ::setenv("K72058_TEST_PASSWORD", "Motdepass\xc3\xa9", 1);
  // The password reaches the script through the environment, its é as the UTF-8 bytes C3 A9. The
  // two verify options make a wrong password or altered data raise an exception, which gives a
  // nonzero exit status.
  ASSERT_EQ(python("import msoffcrypto, os, sys\n"
                   "f = msoffcrypto.OfficeFile(open(sys.argv[1], 'rb'))\n"
                   "f.load_key(password=os.environ['K72058_TEST_PASSWORD'], verify_password=True)\n"
                   "f.decrypt(open(sys.argv[2], 'wb'), verify_integrity=True)\n",
                   {file.string(), (dir_ / "plain.docx").string()}),
            0)
      << log();
  ::unsetenv("K72058_TEST_PASSWORD");
  auto back = eword::format::readDocx(readAll(dir_ / "plain.docx"));
  // The inserted text had no \r; the one expected here is the paragraph mark that ends the
  // document.
  EXPECT_EQ(back->text(0, 0, back->mainStory().size(), false), u"Relevé de notes confidentiel\r");
}

}  // namespace
