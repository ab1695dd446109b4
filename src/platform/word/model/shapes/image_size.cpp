#include "platform/word/model/shapes/image_size.h"

namespace eword::model {
namespace {

uint32_t be16(std::string_view b, size_t at) {
  return (static_cast<uint8_t>(b[at]) << 8) | static_cast<uint8_t>(b[at + 1]);
}
uint32_t be32(std::string_view b, size_t at) {
  return (be16(b, at) << 16) | be16(b, at + 2);
}
uint32_t le16(std::string_view b, size_t at) {
  return static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8);
}
uint32_t le32(std::string_view b, size_t at) {
  return le16(b, at) | (le16(b, at + 2) << 16);
}

// Density in dots per inch from a count per unit; 0 when the file gives no usable value.
double perInch(double count, int unit) {
  if (count <= 0) return 0;
  if (unit == 1) return count;         // per inch
  if (unit == 2) return count * 2.54;  // per centimetre
  return 0;                            // no unit: an aspect ratio only
}

std::optional<ImageSize> jpeg(std::string_view b) {
  ImageSize size;
  size_t at = 2;
  bool sized = false;
  while (at + 4 <= b.size()) {
    if (static_cast<uint8_t>(b[at]) != 0xFF) return std::nullopt;
    uint8_t marker = static_cast<uint8_t>(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) break;  // end of image, start of scan
    uint32_t length = be16(b, at + 2);
    if (length < 2 || at + 2 + length > b.size()) return std::nullopt;
    size_t body = at + 4;
    if (marker == 0xE0 && length >= 16 && b.substr(body, 5) == std::string_view("JFIF\0", 5)) {
      int unit = static_cast<uint8_t>(b[body + 7]);
      double x = perInch(be16(b, body + 8), unit);
      double y = perInch(be16(b, body + 10), unit);
      if (x > 0 && y > 0) {
        size.dpiX = x;
        size.dpiY = y;
      }
    }
    // Start of frame: C0 to CF except C4 (Huffman tables), C8 (reserved), CC (arithmetic).
    bool sof =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      if (length < 7) return std::nullopt;
      size.pixelHeight = static_cast<int32_t>(be16(b, body + 1));
      size.pixelWidth = static_cast<int32_t>(be16(b, body + 3));
      sized = true;
    }
    at += 2 + length;
  }
  if (!sized || size.pixelWidth <= 0 || size.pixelHeight <= 0) return std::nullopt;
  return size;
}

std::optional<ImageSize> png(std::string_view b) {
  if (b.size() < 33 || b.substr(12, 4) != "IHDR") return std::nullopt;
  ImageSize size;
  size.pixelWidth = static_cast<int32_t>(be32(b, 16));
  size.pixelHeight = static_cast<int32_t>(be32(b, 20));
  size_t at = 8;
  while (at + 12 <= b.size()) {
    uint32_t length = be32(b, at);
    std::string_view type = b.substr(at + 4, 4);
    if (type == "pHYs" && length >= 9 && at + 8 + 9 <= b.size()) {
      // Pixels per metre; unit 1 is the metre, 0 unknown.
      if (static_cast<uint8_t>(b[at + 16]) == 1) {
        double x = be32(b, at + 8) * 0.0254;
        double y = be32(b, at + 12) * 0.0254;
        if (x > 0 && y > 0) {
          size.dpiX = x;
          size.dpiY = y;
        }
      }
    }
    if (type == "IDAT" || type == "IEND") break;
    at += 12 + static_cast<size_t>(length);
  }
  if (size.pixelWidth <= 0 || size.pixelHeight <= 0) return std::nullopt;
  return size;
}

std::optional<ImageSize> gif(std::string_view b) {
  if (b.size() < 10) return std::nullopt;
  ImageSize size;
  size.pixelWidth = static_cast<int32_t>(le16(b, 6));
  size.pixelHeight = static_cast<int32_t>(le16(b, 8));
  if (size.pixelWidth <= 0 || size.pixelHeight <= 0) return std::nullopt;
  return size;
}

std::optional<ImageSize> bmp(std::string_view b) {
  if (b.size() < 26) return std::nullopt;
  ImageSize size;
  uint32_t header = le32(b, 14);
  if (header == 12) {  // OS/2 core header: 16-bit sizes
    size.pixelWidth = static_cast<int32_t>(le16(b, 18));
    size.pixelHeight = static_cast<int32_t>(le16(b, 20));
  } else {
    size.pixelWidth = static_cast<int32_t>(le32(b, 18));
    int32_t h = static_cast<int32_t>(le32(b, 22));
    size.pixelHeight = h < 0 ? -h : h;  // a negative height is a top-down bitmap
    if (header >= 40 && b.size() >= 46) {
      double x = static_cast<int32_t>(le32(b, 38)) * 0.0254;
      double y = static_cast<int32_t>(le32(b, 42)) * 0.0254;
      if (x > 0 && y > 0) {
        size.dpiX = x;
        size.dpiY = y;
      }
    }
  }
  if (size.pixelWidth <= 0 || size.pixelHeight <= 0) return std::nullopt;
  return size;
}

}  // namespace

std::optional<ImageSize> readImageSize(std::string_view b) {
  if (b.size() >= 3 && static_cast<uint8_t>(b[0]) == 0xFF && static_cast<uint8_t>(b[1]) == 0xD8)
    return jpeg(b);
  if (b.size() >= 8 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return png(b);
  if (b.size() >= 6 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a")) return gif(b);
  if (b.size() >= 2 && b.substr(0, 2) == "BM") return bmp(b);
  return std::nullopt;
}

}  // namespace eword::model
