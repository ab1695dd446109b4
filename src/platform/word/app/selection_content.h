#pragma once
#include <memory>

#include "platform/word/app/selection.h"

namespace eword {

// The selection as it stands (in an open document; the start of the active document when the
// document it was in has gone), and its document. 4248 when no document is open.
WordInstance::Selection currentSelection(Selection& s);
std::shared_ptr<OpenDocument> selectionDocument(Selection& s);

}  // namespace eword
