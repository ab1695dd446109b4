#include "platform/word/format/binary_doc.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"
#include "platform/word/format/compound_file.h"
#include "support/files.h"
#include "support/run_program.h"

using namespace eword::format;
namespace fs = std::filesystem;
using k7test::readAll;
using k7test::writeAll;

namespace {

// Sets an environment variable for the test's time, and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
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

// A scratch folder of this test, which is also the temporary folder the conversion uses (TMPDIR),
// so that the test sees whatever the conversion leaves behind.
class BinaryDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("eword-binary-doc-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "tmp");
    tmp_.emplace("TMPDIR", (dir_ / "tmp").string());
  }
  void TearDown() override {
    tmp_.reset();
    fs::remove_all(dir_);
  }
  bool temporaryFolderEmpty() const { return fs::is_empty(dir_ / "tmp"); }
  // A converter standing in for LibreOffice: a script with that body.
  std::string fakeConverter(const std::string& body) {
    fs::path p = dir_ / "fake-soffice";
    writeAll(p, "#!/bin/sh\n" + body + "\n");
    fs::permissions(p, fs::perms::owner_all);
    return p.string();
  }
  std::u16string errorDescription(const std::function<void()>& f) {
    try {
      f();
    } catch (const ole::Error& e) {
      EXPECT_EQ(e.number(), 5792);
      return e.info().description;
    }
    ADD_FAILURE() << "no error";
    return {};
  }
  fs::path dir_;
  std::optional<ScopedEnv> tmp_;
};

TEST_F(BinaryDocument, WithoutLibreOfficeTheRefusalSaysWhatToInstall) {
  for (const std::string& converter : {std::string(), (dir_ / "no-such-soffice").string()}) {
    ScopedEnv env("K72058_SOFFICE", converter);
    EXPECT_FALSE(findConverter());
    std::u16string d = errorDescription([] { convertBinaryDocument("\xD0\xCF\x11\xE0"); });
    EXPECT_NE(d.find(u"libreoffice-writer-nogui"), std::u16string::npos) << text::utf8(d);
  }
  // Nothing on PATH either.
  ::unsetenv("K72058_SOFFICE");
  ScopedEnv path("PATH", (dir_ / "tmp").string());
  EXPECT_FALSE(findConverter());
}

TEST_F(BinaryDocument, AFailedConversionIsCorruptionAndLeavesNothingBehind) {
  struct Case {
    const char* name;
    const char* script;
    int timeout;
  } cases[] = {
      {"exits with an error", "exit 3", 60},
      {"exits cleanly with no document", "exit 0", 60},
      {"hangs (killed at the timeout)", "sleep 600", 1},
  };
  for (const Case& c : cases) {
    ScopedEnv env("K72058_SOFFICE", fakeConverter(c.script));
    std::u16string d = errorDescription(
        [&] { convertBinaryDocument("document", std::chrono::seconds(c.timeout)); });
    EXPECT_NE(d.find(u"could not convert"), std::u16string::npos) << c.name;
    EXPECT_TRUE(temporaryFolderEmpty()) << c.name;
  }
}

TEST_F(BinaryDocument, TheConverterGetsThePrivateProfileAndTheFileAsSeparateArguments) {
  // The fake writes its arguments one per line, and a document where LibreOffice would.
  ScopedEnv env(
      "K72058_SOFFICE",
      fakeConverter("for a in \"$@\"; do echo \"$a\"; done > \"" + (dir_ / "args").string() +
                    "\"\nwhile [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=\"$2\"; "
                    "shift; done\nmkdir -p \"$out\" && printf PK > \"$out/document.docx\""));
  EXPECT_EQ(convertBinaryDocument("doc bytes"), "PK");
  std::string args = readAll(dir_ / "args");
  EXPECT_NE(args.find("-env:UserInstallation=file://" + (dir_ / "tmp").string()), std::string::npos)
      << args;
  EXPECT_NE(args.find("\n--headless\n"), std::string::npos) << args;
  EXPECT_NE(args.find("\n--convert-to\ndocx:MS Word 2007 XML\n"), std::string::npos) << args;
  EXPECT_TRUE(temporaryFolderEmpty());
}

// With LibreOffice installed: a Word 97-2003 document that LibreOffice wrote converts back to a
// package holding its text.
TEST_F(BinaryDocument, LibreOfficeConvertsAWord97DocumentToAPackage) {
  ::unsetenv("K72058_SOFFICE");
  if (!findConverter()) GTEST_SKIP() << "soffice is not installed (libreoffice-writer-nogui)";
  if (!k7test::pythonHas("zipfile")) GTEST_SKIP() << "/usr/bin/python3 is missing";
  const fs::path work = dir_ / "make";
  fs::create_directories(work);
  writeAll(work / "source.txt", "Inscriptions au semestre\n");
  ASSERT_EQ(k7test::runProgram({*findConverter(),
                                "-env:UserInstallation=file://" + (work / "profile").string(),
                                "--headless", "--convert-to", "doc:MS Word 97", "--outdir",
                                work.string(), (work / "source.txt").string()}),
            0);
  const std::string doc = readAll(work / "source.doc");
  ASSERT_EQ(compoundContentOf(doc), CompoundContent::WordBinary);

  const std::string package = convertBinaryDocument(doc);
  EXPECT_TRUE(temporaryFolderEmpty());
  ASSERT_EQ(package.substr(0, 2), "PK");
  writeAll(work / "back.docx", package);
  ASSERT_EQ(k7test::runPython("import sys, zipfile; "
                              "sys.stdout.write(zipfile.ZipFile(sys.argv[1])"
                              ".read('word/document.xml').decode())",
                              {(work / "back.docx").string()}, (work / "document.xml").string()),
            0);
  EXPECT_NE(readAll(work / "document.xml").find("Inscriptions au semestre"), std::string::npos);
}

}  // namespace
