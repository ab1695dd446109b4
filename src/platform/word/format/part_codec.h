#pragma once
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/word/model/document.h"

// How a document part of another room (shapes, inline shapes, pictures, ...) goes into the
// file: its owner registers a codec under the part's name once (a static registrar in its own
// source will do). The file keeps each part under "parts"."<name>".
namespace eword::format {

// Where a package keeps byte strings in parts of their own (a picture's bytes in word/media), a
// part's data names that part in place of holding the bytes. The whole-document JSON file has
// no such parts: its codecs are given none and keep the bytes themselves.
struct PartMedia {
  // The package part already holding these bytes, or empty when none does.
  std::function<std::string(std::string_view bytes)> partOf;
  // The bytes of a part named by the data; throws std::exception when the package lacks it.
  std::function<std::string(const std::string& part)> bytesOf;
};

struct PartCodec {
  std::string name;
  // The part's data, or null when the document holds nothing of it.
  std::function<nlohmann::json(const model::Document&, const PartMedia*)> save;
  // Puts the data back into a document being loaded; throws std::exception on bad data.
  std::function<void(model::Document&, const nlohmann::json&, const PartMedia*)> load;
};

// A number of the file as the model holds it. A value the type cannot hold exactly (a fraction or
// an out-of-range value for an integer, a value beyond a float's range) throws std::runtime_error,
// so that a damaged file is refused instead of being misread.
template <class T>
T number(const nlohmann::json& j) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  if constexpr (std::is_integral_v<T>) {
    if (j.is_number_unsigned()) {
      auto v = j.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<T>::max()))
        throw std::runtime_error("number out of range");
      return static_cast<T>(v);
    }
    if (!j.is_number_integer()) throw std::runtime_error("not an integer");
    auto v = j.get<int64_t>();
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
      throw std::runtime_error("number out of range");
    return static_cast<T>(v);
  } else {
    if (!j.is_number()) throw std::runtime_error("not a number");
    double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
      throw std::runtime_error("number out of range");
    return static_cast<T>(v);
  }
}
template <class T, size_t N>
std::array<T, N> numbers(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != N)
    throw std::runtime_error("not an array of " + std::to_string(N));
  std::array<T, N> a{};
  for (size_t i = 0; i < N; ++i) a[i] = number<T>(j[i]);
  return a;
}

void registerPartCodec(PartCodec codec);
const PartCodec* findPartCodec(const std::string& name);
// Every registered codec, in order of registration.
void forEachPartCodec(const std::function<void(const PartCodec&)>& fn);

}  // namespace eword::format
