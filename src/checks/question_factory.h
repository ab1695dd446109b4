#pragma once
#include <cstdint>

#include "platform/automation/unknown.h"

namespace k72058 {

// A new question object for a question number: 401 gives Question0401, ..., 423 gives
// Question0423; any other number gives a null reference.
ole::ComPtr<ole::IDispatch> createQuestion(int32_t number);

}  // namespace k72058
