#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "platform/automation/guid.h"

namespace k72058 {

// A question class that the library's type library describes (Question0401 to Question0410),
// with its class id and the id of its default interface _Question04NN. The internal classes
// 0411 to 0423 have none.
struct PublicQuestion {
  int32_t number;
  const char* clsid;
  const char* iid;
};

// The public question classes in the order the type library lists them.
std::span<const PublicQuestion> publicQuestions();

struct QuestionIds {
  ole::Guid clsid;
  ole::Guid iid;  // the default interface _Question04NN
};

// The identifiers of a public question class; nothing for the internal ones and for other
// numbers.
std::optional<QuestionIds> questionIds(int32_t number);

}  // namespace k72058
