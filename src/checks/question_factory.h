#pragma once
#include <cstdint>
#include <optional>

#include "platform/automation/guid.h"
#include "platform/automation/unknown.h"

namespace k72058 {

// A new question object for a question number: 401 gives Question0401, ..., 423 gives
// Question0423; any other number gives a null reference.
ole::ComPtr<ole::IDispatch> createQuestion(int32_t number);

// The identifiers of the question classes that the library's type library describes
// (Question0401 to Question0410); nothing for the internal ones and for other numbers.
struct QuestionIds {
  ole::Guid clsid;
  ole::Guid iid;  // the default interface _Question04NN
};
std::optional<QuestionIds> questionIds(int32_t number);

}  // namespace k72058
