#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/automation/error.h"
#include "platform/machine/machine.h"
#include "platform/unicode/unicode.h"
#include "platform/windows/files.h"
#include "platform/windows/user32.h"
#include "support/error_of.h"

using k7test::errorOf;

namespace fs = std::filesystem;
using namespace win;

namespace {

class Files : public ::testing::Test {
 protected:
  platform::Machine machine;
  fs::path dir;
  std::u16string root;  // the folder, ending with "\" as the component writes folders

  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("k7files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    root = text::utf16(dir.string()) + u"\\";
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto& e : fs::recursive_directory_iterator(dir, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  std::u16string make(std::u16string name, std::string content = "x") {
    std::ofstream(nativePath(root + name)) << content;
    return root + name;
  }
};

TEST_F(Files, BackslashAndSlashBothSeparateAndNonAsciiNamesWork) {
  auto p = make(u"Modèle é.doc");
  EXPECT_TRUE(fileExists(p));
  EXPECT_EQ(nativePath(u"a\\b/c"), "a/b/c");
  std::u16string mixed = text::utf16(dir.string()) + u"/Modèle é.doc";
  EXPECT_TRUE(fileExists(mixed));
  EXPECT_FALSE(fileExists(root));  // a folder is no file
  EXPECT_TRUE(folderExists(root));
}

TEST_F(Files, ClearAttributesMakesAReadOnlyFileDeletable) {
  auto p = make(u"a.doc");
  setReadOnly(p, true);
  EXPECT_EQ(errorOf([&] { deleteFile(p); }), ole::vb::PermissionDenied);
  EXPECT_TRUE(fileExists(p));
  clearAttributes(p);
  deleteFile(p);
  EXPECT_FALSE(fileExists(p));
}

TEST_F(Files, ErrorsOfVisualBasic) {
  auto a = make(u"a.doc");
  auto b = make(u"b.doc");
  struct Case {
    const char* what;
    std::function<void()> op;
    int32_t number;
  } cases[] = {
      {"SetAttr missing", [&] { clearAttributes(root + u"none.doc"); }, 53},
      {"SetAttr empty", [&] { clearAttributes(u""); }, 53},
      {"Kill missing", [&] { deleteFile(root + u"none.doc"); }, 53},
      {"Kill folder", [&] { deleteFile(root); }, 53},
      {"Name missing source", [&] { renameFile(root + u"none.doc", root + u"c.doc"); }, 53},
      {"Name existing destination", [&] { renameFile(a, b); }, 58},
      {"Name into missing folder", [&] { renameFile(a, root + u"nodir\\c.doc"); }, 76},
      {"Name from missing folder", [&] { renameFile(root + u"nodir\\a.doc", root + u"c"); }, 76},
      {"Name to a folder path", [&] { renameFile(a, root + u"sub\\"); }, 75},
      {"Name to empty", [&] { renameFile(a, u""); }, 75},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.op), c.number) << c.what;
  EXPECT_TRUE(fileExists(a));
  EXPECT_TRUE(fileExists(b));
}

TEST_F(Files, RenameMovesBetweenFolders) {
  auto a = make(u"07205801.doc", "content");
  fs::create_directories(dir / "Corvat Modèles");
  std::u16string to = root + u"Corvat Modèles\\Inscriptions.doc";
  renameFile(a, to);
  EXPECT_FALSE(fileExists(a));
  ASSERT_TRUE(fileExists(to));
  std::ifstream in(nativePath(to));
  std::string s;
  in >> s;
  EXPECT_EQ(s, "content");
}

TEST_F(Files, AFileInUseCannotBeDeletedOrRenamedUntilReleased) {
  auto a = make(u"Inscriptions.doc");
  holdFile(a);
  holdFile(text::utf16(dir.string()) + u"/./Inscriptions.doc");  // the same file, twice
  EXPECT_TRUE(fileInUse(a));
  EXPECT_EQ(errorOf([&] { deleteFile(a); }), ole::vb::PermissionDenied);
  EXPECT_EQ(errorOf([&] { renameFile(a, root + u"b.doc"); }), ole::vb::PathFileAccessError);
  releaseFile(a);
  EXPECT_TRUE(fileInUse(a));
  releaseFile(a);
  EXPECT_FALSE(fileInUse(a));
  deleteFile(a);
  EXPECT_FALSE(fileExists(a));
}

TEST_F(Files, MakeSureDirectoryPathExistsCreatesEveryLevel) {
  std::string base = dir.string();
  // Ends with a separator: every level, the last one too.
  EXPECT_EQ(MakeSureDirectoryPathExists((base + "\\Modèles\\Corvat Modèles\\").c_str()), 1);
  EXPECT_TRUE(fs::is_directory(dir / "Modèles" / "Corvat Modèles"));
  // Without one, the last name is a file's and is not created.
  EXPECT_EQ(MakeSureDirectoryPathExists((base + "/x/y/file.doc").c_str()), 1);
  EXPECT_TRUE(fs::is_directory(dir / "x" / "y"));
  EXPECT_FALSE(fs::exists(dir / "x" / "y" / "file.doc"));
  // Already there: success.
  EXPECT_EQ(MakeSureDirectoryPathExists((base + "/x/").c_str()), 1);
  // A file in the way fails.
  make(u"plain");
  EXPECT_EQ(MakeSureDirectoryPathExists((base + "/plain/sub/").c_str()), 0);
  EXPECT_EQ(MakeSureDirectoryPathExists(nullptr), 0);
}

}  // namespace
