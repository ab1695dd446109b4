#pragma once
#include "platform/automation/error.h"

namespace k72058 {

// The condition of an If in a stretch that skips each failing statement: when reading the
// condition fails, execution goes on with the first statement of the Then block, as it does in
// the procedures of this component. Errors of the Then block are the caller's to skip.
template <class F>
bool conditionOrTrue(F&& condition) {
  try {
    return condition();
  } catch (const ole::Error&) {
    return true;
  }
}

}  // namespace k72058
