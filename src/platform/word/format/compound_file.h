#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

// Compound files ("structured storage": a small file system of storages and streams in one file),
// the container of Word 97-2003 documents and of encrypted Office packages. Read and written
// through libgsf.
namespace eword::format {

// A compound file's streams by path: the names of the storages that hold a stream and its own
// name, joined by '/' ("\x06DataSpaces/Version"). Storages are implied by the streams below
// them; an empty storage is not kept.
struct CompoundFile {
  std::map<std::string, std::string> streams;

  bool has(std::string_view path) const { return streams.find(std::string(path)) != streams.end(); }
  // The stream's bytes; throws CompoundFileError when there is no such stream.
  const std::string& stream(std::string_view path) const;
};

// A compound file that cannot be read: not one, or damaged (its what() says which, in English,
// for logs and for the description of Word's error).
class CompoundFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether the bytes start with a compound file's signature.
bool isCompoundFile(std::string_view bytes);

// What a file holds, by its content.
enum class CompoundContent {
  NotCompound,       // not a compound file at all
  WordBinary,        // a Word 97-2003 document: a "WordDocument" stream at the top
  EncryptedPackage,  // an encrypted Office package: "EncryptionInfo" and "EncryptedPackage"
  Other,             // a compound file of something else (or damaged)
};
CompoundContent compoundContentOf(std::string_view bytes);

// Reads every stream. Throws CompoundFileError for bytes that are not a readable compound file,
// a name holding '/', or a tree deeper than any real document's.
CompoundFile readCompoundFile(std::string_view bytes);

// Writes the streams (and the storages their paths name) as a compound file.
// Throws CompoundFileError for an empty name or when libgsf fails.
std::string writeCompoundFile(const CompoundFile& file);

}  // namespace eword::format
