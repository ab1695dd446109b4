#pragma once
#include <functional>

#include "cli/output/json_values.h"
#include "cli/script/ast.h"
#include "platform/automation/unknown.h"

namespace cli {

// `sim ...`: what a learner or an accident does to the held Word, through the embedded Word's sim
// controls. Answers with the statement's JSON ({"op":"sim","ok":true,...}); raises ole::Error.
class SimActions {
 public:
  // The Word reference the host holds (empty when none).
  using HeldReference = std::function<ole::ComPtr<ole::IDispatch>()>;
  explicit SimActions(HeldReference held) : held_(std::move(held)) {}
  Json run(const script::SimStatement& s);

 private:
  HeldReference held_;
};

}  // namespace cli
