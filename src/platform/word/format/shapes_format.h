#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/word/model/shapes/drawing.h"

// The drawing layer in the document file (docs/embedded-word.md, "Shapes"): the part "drawing"
// holds the floating shapes in z-order, the inline objects, and the shape-name counter; picture
// bytes are kept in base64.
namespace eword::format {

nlohmann::json drawingToJson(const model::Drawing& drawing);
// Throws std::exception on data that is not a drawing.
void drawingFromJson(model::Drawing& drawing, const nlohmann::json& j);

std::string base64Encode(std::string_view bytes);
// Throws std::invalid_argument on a character outside the alphabet.
std::string base64Decode(std::string_view text);

}  // namespace eword::format
