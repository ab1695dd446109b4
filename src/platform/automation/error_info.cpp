// The thread's error information of the platform's own automation layer: one record a thread.
#include "platform/automation/error.h"

namespace ole {

namespace {
thread_local std::optional<ErrorInfo> tErrorInfo;
}

void setErrorInfo(std::optional<ErrorInfo> info) {
  tErrorInfo = std::move(info);
}

void clearErrorInfo() {
  if (tErrorInfo) tErrorInfo.reset();
}

std::optional<ErrorInfo> takeErrorInfo() {
  auto out = std::move(tErrorInfo);
  tErrorInfo.reset();
  return out;
}

}  // namespace ole
