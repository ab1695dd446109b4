#include "platform/word/format/base64.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace eword::format {

std::string base64Encode(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string base64Decode(std::string_view text) {
  std::string t;
  t.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') t += c;
  if (t.empty()) return {};
  if (t.size() % 4) throw std::invalid_argument("not base64");
  size_t pad = (t.back() == '=') + (t[t.size() - 2] == '=');
  if (t.find('=') < t.size() - pad) throw std::invalid_argument("not base64");
  std::string out(t.size() / 4 * 3, '\0');
  int n =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(t.data()), static_cast<int>(t.size()));
  if (n < 0) throw std::invalid_argument("not base64");
  // The decoder counts the padding as zero bytes.
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

}  // namespace eword::format
