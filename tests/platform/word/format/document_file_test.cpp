#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/automation/error.h"
#include "platform/machine/machine.h"
#include "platform/word/constants/word_constants.h"
#include "platform/word/format/document_file.h"
#include "platform/word/format/docx.h"
#include "support/error_of.h"
#include "support/files.h"

using namespace eword::model;
namespace fs = std::filesystem;
using k7test::errorOf;
using k7test::readAll;

namespace {

// A document holding a bit of everything the model keeps.
std::unique_ptr<Document> richDocument() {
  auto d = std::make_unique<Document>();
  d->insertText(0, 0, u"Inscriptions São Paulo\r");
  d->changeFont(0, 0, 5, [](CharFormat& f) {
    f.bold = true;
    f.color = 16711680;
    f.size = 14.5f;
  });
  d->changeParagraphs(0, 0, 1, [](ParaFormat& p) {
    p.alignment = 1;
    p.hyphenation = false;
  });
  TableId t = d->addTable(0, 23, 23, 3, 3);
  d->insertText(0, d->cellSpan({t, 1, 1}).start, u"14781");
  d->mergeCells({t, 0, 0}, {t, 2, 0});
  Table& tb = d->table(t);
  tb.style = u"Tableau liste 2";
  tb.rows[0].height = Twips::fromPoints(28.35f);
  tb.rows[0].heightRule = 2;
  tb.rows[1].alignment = 1;
  tb.rows[0].cells[1].width = Twips::fromPoints(115.15f);
  tb.rows[0].cells[1].borders[2] = Border{1, 24, 255};
  tb.rows[0].cells[1].shading = Shading{eword::wd::wdColorAutomatic, 255, 0};
  tb.rows[0].cells[2].verticalAlignment = 1;
  d->insertField(0, d->cellSpan({t, 2, 2}).start, d->cellSpan({t, 2, 2}).start, u" =SUM(ABOVE) ");
  d->addBookmark(u"e01", 0, 0, 12);
  d->addBookmark(u"s01", 0, 23, 23);
  StoryId header = d->sections()[0].headers[0];
  d->insertText(header, 0, u"En-tête");
  return d;
}

fs::path tempDir() {
  fs::path p =
      fs::temp_directory_path() /
      ("eword-format-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

}  // namespace

TEST(DocumentFile, RoundTripKeepsEverything) {
  auto d = richDocument();
  std::string first = eword::format::serialize(*d);
  auto back = eword::format::deserialize(first);
  EXPECT_EQ(eword::format::serialize(*back), first);
  // And the values themselves.
  TableId t = back->tableAtIndex(0, 0);
  const Table& tb = back->table(t);
  EXPECT_EQ(tb.style, u"Tableau liste 2");
  EXPECT_EQ(tb.rows[0].cells[1].width, 115.15f);
  EXPECT_EQ(tb.rows[0].height, 28.35f);
  EXPECT_EQ(tb.rows[0].cells[0].vmerge, VMerge::Restart);
  EXPECT_EQ(tb.rows[2].cells[0].vmerge, VMerge::Continue);
  EXPECT_EQ(*tb.rows[0].cells[1].borders[2], (Border{1, 24, 255}));
  EXPECT_FALSE(tb.rows[0].cells[1].borders[0].has_value());
  EXPECT_EQ(back->bookmark(u"e01")->end, 12);
  EXPECT_EQ(back->text(0, 0, back->mainStory().size(), true),
            d->text(0, 0, d->mainStory().size(), true));
  EXPECT_EQ(back->charFormat(back->mainStory().at(0).font).size, 14.5f);
  EXPECT_EQ(back->mainStory().layout().fields.size(), 1u);
  StoryId header = back->sections()[0].headers[0];
  EXPECT_EQ(back->text(header, 0, back->story(header).size(), false), u"En-tête\r");
  // New tables after a load do not reuse an id.
  TableId t2 = back->addTable(0, back->mainStory().size() - 1, back->mainStory().size() - 1, 1, 1);
  EXPECT_NE(t2, t);
}

TEST(DocumentFile, FilesThatAreNoDocumentOfThisFormatAreRejected) {
  auto good = eword::format::serialize(Document{});
  struct Case {
    const char* what;
    std::string content;
  };
  std::string newer = good;
  std::string written = "\"version\": " + std::to_string(eword::format::kFormatVersion);
  newer.replace(newer.find(written), written.size(), "\"version\": 7");
  std::string badTable = eword::format::serialize(*richDocument());
  badTable.replace(badTable.find("\"heightRule\""), 12, "\"heightRole\"");
  // The sections' headers and footers: the header and footer slots showing each other's story,
  // and a footer story that no section shows.
  nlohmann::json sections = nlohmann::json::parse(good);
  auto& slots = sections["sections"][0];
  std::swap(slots["headers"][0], slots["footers"][0]);
  const std::string footerIsHeader = sections.dump();
  std::swap(slots["headers"][0], slots["footers"][0]);
  slots["footers"][0] = -1;
  const std::string footerOfNoSection = sections.dump();
  // A font of 1 640 points, beyond the 1 638 Word takes.
  nlohmann::json fonts = nlohmann::json::parse(good);
  fonts["characterFormats"][0]["size"] = 1640;
  const std::string fontTooLarge = fonts.dump();
  for (const Case& c :
       {Case{"empty", ""}, Case{"text", "Hello, this is a letter."},
        Case{"other json", "{\"a\": 1}"}, Case{"newer version", newer},
        Case{"broken table", badTable}, Case{"truncated", good.substr(0, good.size() / 2)},
        Case{"header and footer swapped", footerIsHeader},
        Case{"a footer of no section", footerOfNoSection},
        Case{"a font size beyond Word's", fontTooLarge}}) {
    try {
      eword::format::deserialize(c.content);
      ADD_FAILURE() << c.what;
    } catch (const ole::Error& e) {
      EXPECT_EQ(e.number(), 5792) << c.what;
      EXPECT_EQ(e.source(), u"Microsoft Word");
      if (std::string(c.what) == "newer version") {
        EXPECT_NE(e.description().find(u"version 7"), std::u16string::npos);
      }
    }
  }
}

TEST(DocumentFile, SavesAreAtomicAndLoadsNeverWrite) {
  platform::Machine m;
  fs::path dir = tempDir();
  std::string path = (dir / "Inscriptions.doc").string();
  EXPECT_EQ(errorOf([&] { eword::format::loadDocument(path); }), 5174);
  eword::format::saveDocument(*richDocument(), path);
  std::string saved = readAll(path);
  // A save interrupted after the temporary file was written leaves the old file whole.
  eword::format::setSaveHook(
      [](eword::format::SaveStage, const std::string&) { throw ole::Error(4198); });
  Document blank;
  EXPECT_EQ(errorOf([&] { eword::format::saveDocument(blank, path); }), 4198);
  EXPECT_EQ(readAll(path), saved);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  eword::format::setSaveHook({});
  auto loaded = eword::format::loadDocument(path);
  EXPECT_EQ(readAll(path), saved);
  EXPECT_EQ(loaded->tableCount(0), 1u);
  // A file that is no document stays as it was.
  std::ofstream(dir / "note.txt") << "not a document";
  EXPECT_EQ(errorOf([&] { eword::format::loadDocument((dir / "note.txt").string()); }), 5792);
  EXPECT_EQ(readAll(dir / "note.txt"), "not a document");
  EXPECT_EQ(errorOf([&] { eword::format::saveDocument(blank, (dir / "no" / "x.doc").string()); }),
            5273);
  fs::remove_all(dir);
}

namespace {

// Sets an environment variable for the life of the object, and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DocumentFile, ASaveFlushesBeforeTheRenameOnlyWhenAnOldFileIsToBeKept) {
  platform::Machine m;
  // A folder outside the temporary folder: beside the build's own files.
  fs::path kept = fs::path(K72058_BINARY_DIR) / ("flush-test-" + std::to_string(::getpid()));
  fs::path scratch = tempDir();
  fs::create_directories(kept);
  std::error_code ec;
  bool keptIsTemporary = fs::weakly_canonical(kept).string().rfind(
                             fs::weakly_canonical(fs::temp_directory_path()).string(), 0) == 0;
  std::string existing = (kept / "old.doc").string(), fresh = (kept / "new.doc").string();
  std::string scratchExisting = (scratch / "old.doc").string();
  Document blank;
  eword::format::saveDocument(blank, existing);
  eword::format::saveDocument(blank, scratchExisting);
  {
    ScopedEnv unset("K72058_SAVE_FLUSH", nullptr);
    if (!keptIsTemporary) {
      EXPECT_TRUE(eword::format::flushesBeforeRename(existing));
    }
    EXPECT_FALSE(eword::format::flushesBeforeRename(fresh));            // nothing to lose
    EXPECT_FALSE(eword::format::flushesBeforeRename(scratchExisting));  // temporary folder
  }
  {
    ScopedEnv never("K72058_SAVE_FLUSH", "0");
    EXPECT_FALSE(eword::format::flushesBeforeRename(existing));
  }
  {
    ScopedEnv always("K72058_SAVE_FLUSH", "1");
    EXPECT_TRUE(eword::format::flushesBeforeRename(fresh));
    EXPECT_TRUE(eword::format::flushesBeforeRename(scratchExisting));
    // The flushing save writes the same file.
    auto rich = richDocument();
    eword::format::saveDocument(*rich, existing);
    EXPECT_TRUE(readAll(existing) == eword::format::writeDocx(*rich));
  }
  fs::remove_all(kept, ec);
  fs::remove_all(scratch, ec);
}

}  // namespace
