/*
 * Checks the file helpers against real files: what readFile gives for regular files and for other
 * things, and how a temporary beside a target, filled by writeNewFile, takes the target's place
 * through replaceFile. The fixture gives each test an emptied folder named after the process and
 * removes it afterwards. The tests share no other state.
 */
#include "platform/word/files/native_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/files.h"

namespace fs = std::filesystem;
namespace files = eword::files;

namespace {

class NativeFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("k72058-native-files-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string at(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(NativeFiles, OnlyARegularFileIsRead) {
  // The explicit length 3 keeps the NUL inside the string; built from the bare literal it would
  // end after "a".
  k7test::writeAll(at("plain"), std::string("a\0b", 3));
  k7test::writeAll(at("empty"), "");
  fs::create_directories(at("folder"));
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);  // no writer: reading it would wait forever
  EXPECT_EQ(files::readFile(at("plain")), std::string("a\0b", 3));
  // An empty file yields an engaged optional holding "", which must stay distinct from nullopt.
  EXPECT_EQ(files::readFile(at("empty")), std::string());
  for (const char* none : {"folder", "fifo", "missing"})
    EXPECT_EQ(files::readFile(at(none)), std::nullopt) << none;
}

TEST_F(NativeFiles, ANewFileReplacesTheTargetOnlyWhenRenamedOverIt) {
  k7test::writeAll(at("target"), "old");
  const std::string temp = files::temporaryBeside(at("target"));
  EXPECT_EQ(fs::path(temp).parent_path(), dir_);
  ASSERT_TRUE(files::writeNewFile(temp, "new", true));
  EXPECT_EQ(k7test::readAll(at("target")), "old");
  ASSERT_TRUE(files::replaceFile(temp, at("target")));
  EXPECT_EQ(k7test::readAll(at("target")), "new");
  EXPECT_FALSE(fs::exists(temp));
  // A folder that is not there: nothing is written, nothing left.
  EXPECT_FALSE(files::writeNewFile(at("nowhere/file"), "x", false));
  EXPECT_FALSE(fs::exists(at("nowhere")));
}

}  // namespace
