#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace eword::model {

// The size of a picture as its file states it: pixels and the density the file records.
// Word sizes a picture inserted without a size at pixels × 72 / dots per inch, 96 dots per inch
// when the file records no density.
struct ImageSize {
  int32_t pixelWidth = 0;
  int32_t pixelHeight = 0;
  double dpiX = 96;
  double dpiY = 96;
  float widthPoints() const { return static_cast<float>(pixelWidth * 72.0 / dpiX); }
  float heightPoints() const { return static_cast<float>(pixelHeight * 72.0 / dpiY); }
};

// Reads the size of a JPEG (its start-of-frame marker and its JFIF density), PNG (IHDR and
// pHYs), GIF or BMP image. Empty when the bytes are none of these or are cut short.
std::optional<ImageSize> readImageSize(std::string_view bytes);

}  // namespace eword::model
