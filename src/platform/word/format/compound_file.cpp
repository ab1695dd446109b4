#include "platform/word/format/compound_file.h"

#include <cstring>

#include "platform/word/format/compound_storage.h"

namespace eword::format {

namespace {

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr char kWordDocumentStream[] = "WordDocument";
constexpr char kEncryptionInfoStream[] = "EncryptionInfo";
constexpr char kEncryptedPackageStream[] = "EncryptedPackage";

}  // namespace

const std::string& CompoundFile::stream(std::string_view path) const {
  auto it = streams.find(std::string(path));
  if (it == streams.end())
    throw CompoundFileError("compound file has no stream " + std::string(path));
  return it->second;
}

bool isCompoundFile(std::string_view bytes) {
  return bytes.size() >= sizeof kSignature &&
         std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

CompoundContent compoundContentOf(std::string_view bytes) {
  if (!isCompoundFile(bytes)) return CompoundContent::NotCompound;
  try {
    const std::set<std::string> top = storage::topLevelStreams(bytes);
    if (top.count(kEncryptionInfoStream) && top.count(kEncryptedPackageStream))
      return CompoundContent::EncryptedPackage;
    if (top.count(kWordDocumentStream)) return CompoundContent::WordBinary;
  } catch (const CompoundFileError&) {
  }
  return CompoundContent::Other;
}

CompoundFile readCompoundFile(std::string_view bytes) {
  if (!isCompoundFile(bytes)) throw CompoundFileError("not a compound file");
  return storage::readStreams(bytes);
}

std::string writeCompoundFile(const CompoundFile& file) {
  storage::Tree tree;
  for (const auto& [path, data] : file.streams) {
    storage::Tree* node = &tree;
    size_t start = 0;
    for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1) {
      if (slash == start) throw CompoundFileError("empty storage name in " + path);
      node = &node->storages[path.substr(start, slash - start)];
    }
    if (start == path.size()) throw CompoundFileError("empty stream name in " + path);
    node->streams[path.substr(start)] = &data;
  }
  return storage::write(tree);
}

}  // namespace eword::format
