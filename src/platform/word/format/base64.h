#pragma once
#include <string>
#include <string_view>

// Base64 of the standard alphabet with padding, as files of this Word and Office's encryption
// descriptors write it.
namespace eword::format {

std::string base64Encode(std::string_view bytes);
// White space is skipped. Throws std::invalid_argument on a character outside the alphabet, a
// length that is not a multiple of four, or padding anywhere but at the end.
std::string base64Decode(std::string_view text);

}  // namespace eword::format
