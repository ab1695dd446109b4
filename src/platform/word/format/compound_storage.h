#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/word/format/compound_file.h"

// The system's side of compound files (compound_file.h is above it): libgsf on Linux
// (compound_storage.cpp), ole32's structured storage on Windows (win32/compound_storage.cpp).
namespace eword::format::storage {

// Real documents nest a few storages deep; a deeper tree is a damaged or hostile file.
inline constexpr int kMaxDepth = 16;

// The storages and streams to write, by name.
struct Tree {
  std::map<std::string, Tree> storages;
  std::map<std::string, const std::string*> streams;
};

// Every stream of the compound file (whose signature is checked), by path. Throws
// CompoundFileError when it cannot be read, a name is empty or holds '/', the tree nests deeper
// than kMaxDepth, or a stream is larger than the file.
CompoundFile readStreams(std::string_view bytes);

// The names of the streams (not storages) at the top of the compound file. Throws
// CompoundFileError when it cannot be read.
std::set<std::string> topLevelStreams(std::string_view bytes);

// The compound file of the tree. Throws CompoundFileError when the system fails or refuses a name.
std::string write(const Tree& tree);

}  // namespace eword::format::storage
