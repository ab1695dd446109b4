/*
 * Converts bytes to base64 text and back, three bytes to four characters at a time, by packing
 * each group into a 24-bit integer. The decoder looks characters up in a table computed at compile
 * time from the encoder's alphabet, so the two cannot disagree.
 */
#include "platform/word/format/base64.h"

#include <array>
#include <cstdint>
#include <stdexcept>

// A coder of its own, the same on every system.
namespace eword::format {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kNotBase64 = 0xff;

constexpr std::array<uint8_t, 256> decodingTable() {
  std::array<uint8_t, 256> t{};
  // Marks every byte as invalid first; the 64 values set next are all below 0xff, so the mark
  // stays distinct.
  for (auto& v : t) v = kNotBase64;
  for (uint8_t i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = i;
  return t;
}
constexpr std::array<uint8_t, 256> kValue = decodingTable();

}  // namespace

std::string base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve(4 * ((bytes.size() + 2) / 3));
  size_t i = 0;
  // Goes through unsigned char so that a byte of 0x80 or more is not sign-extended into the upper
  // bits.
  auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
  for (; i + 3 <= bytes.size(); i += 3) {
    // "Man" packs to 0x4D616E, whose six-bit parts 19, 22, 5 and 46 give "TWFu".
    const uint32_t v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
    for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(v >> shift) & 63];
  }
  if (const size_t rest = bytes.size() - i) {
    // A last group of one or two bytes is filled with zero bits: "M" gives parts 19 and 16, then
    // two signs of padding, "TQ==".
    const uint32_t v = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string base64Decode(std::string_view text) {
  std::string t;
  t.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') t += c;
  if (t.empty()) return {};
  if (t.size() % 4) throw std::invalid_argument("not base64");
  // t holds at least four characters here, so the index is in range. "TQ==" has pad 2 and its
  // first '=' at 2, which passes; "T=Q=" has pad 1 and its first '=' at 1, before 3, and is
  // refused.
  const size_t pad = (t.back() == '=') + (t[t.size() - 2] == '=');
  if (t.find('=') < t.size() - pad) throw std::invalid_argument("not base64");
  std::string out;
  out.reserve(t.size() / 4 * 3);
  for (size_t i = 0; i < t.size(); i += 4) {
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = t[i + k];
      // The padding counts as zero bits.
      const uint8_t d = c == '=' ? 0 : kValue[static_cast<unsigned char>(c)];
      if (d == kNotBase64) throw std::invalid_argument("not base64");
      v = v << 6 | d;
    }
    out += static_cast<char>(v >> 16);
    out += static_cast<char>(v >> 8 & 0xff);
    out += static_cast<char>(v & 0xff);
  }
  // Drops the bytes that came from padding: "TQ==" decodes to three bytes and keeps one.
  out.resize(out.size() - pad);
  return out;
}

}  // namespace eword::format
