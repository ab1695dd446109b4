#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/word/model/document.h"

// How a document part of another room (shapes, inline shapes, pictures, ...) goes into the
// file: its owner registers a codec under the part's name once (a static registrar in its own
// source will do). The file keeps each part under "parts"."<name>".
namespace eword::format {

struct PartCodec {
  std::string name;
  // The part's data, or null when the document holds nothing of it.
  std::function<nlohmann::json(const model::Document&)> save;
  // Puts the data back into a document being loaded; throws std::exception on bad data.
  std::function<void(model::Document&, const nlohmann::json&)> load;
};

void registerPartCodec(PartCodec codec);
const PartCodec* findPartCodec(const std::string& name);
// Every registered codec, in order of registration.
void forEachPartCodec(const std::function<void(const PartCodec&)>& fn);

}  // namespace eword::format
