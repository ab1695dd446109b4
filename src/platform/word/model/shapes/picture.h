#pragma once
#include <cstdint>
#include <string>

namespace eword::model {

// A picture of a floating or an inline shape: its bytes when it is kept in the document, the
// file it comes from when it is linked, and the picture settings of its PictureFormat.
struct Picture {
  std::string bytes;        // the image file's bytes; empty for a link not saved with the document
  std::u16string linkPath;  // the file a linked picture shows; empty for an embedded picture
  bool linked = false;
  int32_t pixelWidth = 0;
  int32_t pixelHeight = 0;
  double dpiX = 96;  // the density the file records (96 when it records none)
  double dpiY = 96;
  float contrast = 0.5f;    // 0 to 1
  float brightness = 0.5f;  // 0 to 1
  float cropLeft = 0;       // points
  float cropRight = 0;
  float cropTop = 0;
  float cropBottom = 0;
  int32_t colorType = 1;  // MsoPictureColorType: msoPictureAutomatic
  friend bool operator==(const Picture&, const Picture&) = default;
};

// The text of a text effect (WordArt) and the font it is drawn in.
struct TextEffect {
  int32_t preset = 0;  // MsoPresetTextEffect
  std::u16string text;
  std::u16string fontName = u"Arial Black";
  float fontSize = 36;
  bool bold = false;
  bool italic = false;
  friend bool operator==(const TextEffect&, const TextEffect&) = default;
};

}  // namespace eword::model
