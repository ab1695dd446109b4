#pragma once
#include <cstdint>
#include <string>

#include "platform/word/constants/word_constants.h"
#include "platform/word/model/positions.h"

namespace eword::model {

// Character formatting of one position (the font of the Normal style by default).
// The font sizes Word takes, in points.
inline constexpr float kMinFontSize = 1.0f;
inline constexpr float kMaxFontSize = 1638.0f;

struct CharFormat {
  std::u16string name = u"Times New Roman";
  float size = 12.0f;                    // points
  int32_t color = wd::wdColorAutomatic;  // red + 256 * green + 65536 * blue, or automatic
  bool bold = false;
  bool italic = false;
  int32_t underline = 0;  // WdUnderline
  friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// Paragraph formatting, held by the mark that ends the paragraph.
struct ParaFormat {
  int32_t alignment = 0;             // WdParagraphAlignment
  bool hyphenation = true;           // automatic hyphenation allowed
  std::u16string style = u"Normal";  // local name of the paragraph style
  friend bool operator==(const ParaFormat&, const ParaFormat&) = default;
};

}  // namespace eword::model
