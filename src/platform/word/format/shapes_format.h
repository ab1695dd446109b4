#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/word/format/base64.h"
#include "platform/word/format/part_codec.h"
#include "platform/word/model/shapes/drawing.h"

// The drawing layer in the document file (docs/embedded-word.md, "Shapes"): the part "drawing"
// holds the floating shapes in z-order, the inline objects, and the shape-name counter; a
// picture's bytes are named by the package part holding them ("media"), or kept in base64
// ("bytes") where there is no such part.
namespace eword::format {

nlohmann::json drawingToJson(const model::Drawing& drawing, const PartMedia* media = nullptr);
// Throws std::exception on data that is not a drawing.
void drawingFromJson(model::Drawing& drawing, const nlohmann::json& j,
                     const PartMedia* media = nullptr);

}  // namespace eword::format
