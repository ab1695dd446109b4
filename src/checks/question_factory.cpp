#include "checks/question_factory.h"

#include "checks/questions.h"
#include "contract/question_ids.h"

namespace k72058 {

namespace {

using Maker = ole::ComPtr<ole::IDispatch> (*)();

constexpr Maker kMakers[] = {
    newQuestion0401, newQuestion0402, newQuestion0403, newQuestion0404, newQuestion0405,
    newQuestion0406, newQuestion0407, newQuestion0408, newQuestion0409, newQuestion0410,
    newQuestion0411, newQuestion0412, newQuestion0413, newQuestion0414, newQuestion0415,
    newQuestion0416, newQuestion0417, newQuestion0418, newQuestion0419, newQuestion0420,
    newQuestion0421, newQuestion0422, newQuestion0423,
};

}  // namespace

ole::ComPtr<ole::IDispatch> createQuestion(int32_t number) {
  if (number < 401 || number > 423) return {};
  return kMakers[number - 401]();
}

std::optional<ole::Guid> iidQuestion(int32_t number) {
  if (auto ids = questionIds(number)) return ids->iid;
  return std::nullopt;
}

}  // namespace k72058
