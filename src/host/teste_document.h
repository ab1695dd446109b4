#pragma once
#include "word/module_state.h"

namespace k72058 {

// Module.TesteDocument: True when the exercise document is open, active, has the paragraph
// count it had after preparation (for the questions that keep it) and still holds what the
// question's checks read. When False it has set mCauseErreur: "C" not open, "A" not active,
// "B" paragraph count changed, "D" an element missing or of another shape. Traps nothing.
bool TesteDocument(ModuleState& m);

}  // namespace k72058
