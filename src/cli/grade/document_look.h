#pragma once
#include "cli/output/json_values.h"
#include "platform/automation/late.h"

namespace cli {

// What the checks of a question read in the exercise document, as a trainer would look at it
// in Word, read through Word's object model from the active document:
//   tables (questions 401 to 413): {"tables":[{"rows","columns","style","cells":[{"row",
//     "column","text","borders":{"top":{"style","width"},"left",...},"shading"}]}]}
//   shapes (414 to 423): {"shapes":[{"name","type","autoShapeType","left","top","width",
//     "height"}],"inlineShapes":[{"type","width","height"}],"headerShapes":[...]}
// A member that cannot be read is left out; nothing is changed in the document.
Json lookAtDocument(const ole::Late& word, int question);

}  // namespace cli
