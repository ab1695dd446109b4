#include "platform/word/format/compound_file.h"

#include <gtest/gtest.h>

#include <string>

using namespace eword::format;

namespace {

// Streams on both sides of the 4096-byte line between the small and the large sectors, an empty
// one, and storages nested two deep, with the control characters Office puts in names.
CompoundFile sample() {
  CompoundFile f;
  f.streams["WordDocument"] = std::string(5000, 'w') + "end";
  f.streams["1Table"] = "small";
  f.streams["Empty"] = "";
  f.streams
      ["\x06"
       "DataSpaces/Version"] = std::string("\x01\x00\x02", 3);
  f.streams
      ["\x06"
       "DataSpaces/TransformInfo/Transform/\x06"
       "Primary"] = std::string(4096, 'p');
  std::string binary;
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>(i * 7);
  f.streams["Data"] = binary;
  return f;
}

TEST(CompoundFile, EveryStreamComesBackByItsPath) {
  const CompoundFile in = sample();
  const std::string bytes = writeCompoundFile(in);
  EXPECT_TRUE(isCompoundFile(bytes));
  const CompoundFile out = readCompoundFile(bytes);
  EXPECT_EQ(out.streams, in.streams);
  EXPECT_EQ(out.stream("1Table"), "small");
  EXPECT_THROW(out.stream("missing"), CompoundFileError);
}

TEST(CompoundFile, ContentIsToldByTheStreamsAtTheTop) {
  struct Case {
    const char* name;
    std::vector<std::string> streams;
    CompoundContent expected;
  } cases[] = {
      {"Word 97-2003", {"WordDocument", "1Table"}, CompoundContent::WordBinary},
      {"encrypted package",
       {"EncryptionInfo", "EncryptedPackage",
        "\x06"
        "DataSpaces/Version"},
       CompoundContent::EncryptedPackage},
      {"encryption info alone", {"EncryptionInfo"}, CompoundContent::Other},
      {"a workbook", {"Workbook"}, CompoundContent::Other},
      {"WordDocument is a storage, not a stream", {"WordDocument/x"}, CompoundContent::Other},
      {"WordDocument below the top", {"Inner/WordDocument"}, CompoundContent::Other},
  };
  for (const Case& c : cases) {
    CompoundFile f;
    for (const auto& s : c.streams) f.streams[s] = "x";
    EXPECT_EQ(compoundContentOf(writeCompoundFile(f)), c.expected) << c.name;
  }
  EXPECT_EQ(compoundContentOf("PK\x03\x04 a zip"), CompoundContent::NotCompound);
  EXPECT_EQ(compoundContentOf(""), CompoundContent::NotCompound);
}

TEST(CompoundFile, DamagedFilesAreRefusedNeverReadHalfway) {
  const std::string good = writeCompoundFile(sample());
  std::string badFat = good;
  // The header's count of FAT sectors and the first FAT sector's number.
  for (size_t i = 0x2C; i < 0x50; ++i) badFat[i] = '\xff';
  const std::string cases[] = {
      good.substr(0, 8),                // the signature alone
      good.substr(0, 512),              // the header alone
      good.substr(0, good.size() / 2),  // cut in the middle
      good.substr(0, 8) + std::string(4000, '\0'),
      badFat,
  };
  for (const std::string& bytes : cases) {
    EXPECT_TRUE(isCompoundFile(bytes));
    EXPECT_THROW(readCompoundFile(bytes), CompoundFileError) << bytes.size();
    EXPECT_EQ(compoundContentOf(bytes), CompoundContent::Other);
  }
  EXPECT_THROW(readCompoundFile("not a compound file at all"), CompoundFileError);
}

TEST(CompoundFile, PathsWithAnEmptyNameAreNotWritten) {
  for (const char* path : {"", "a//b", "/a", "a/"}) {
    CompoundFile f;
    f.streams[path] = "x";
    EXPECT_THROW(writeCompoundFile(f), CompoundFileError) << path;
  }
}

}  // namespace
