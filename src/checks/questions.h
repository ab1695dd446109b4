#pragma once
#include <cstdint>
#include <optional>

#include "platform/automation/guid.h"
#include "platform/automation/unknown.h"

// The makers of the 23 question classes, one in each class's own file, and what the factory
// and the classes share.
namespace k72058 {

// The default interface of a question class that the type library describes (401 to 410).
std::optional<ole::Guid> iidQuestion(int32_t number);

ole::ComPtr<ole::IDispatch> newQuestion0401();
ole::ComPtr<ole::IDispatch> newQuestion0402();
ole::ComPtr<ole::IDispatch> newQuestion0403();
ole::ComPtr<ole::IDispatch> newQuestion0404();
ole::ComPtr<ole::IDispatch> newQuestion0405();
ole::ComPtr<ole::IDispatch> newQuestion0406();
ole::ComPtr<ole::IDispatch> newQuestion0407();
ole::ComPtr<ole::IDispatch> newQuestion0408();
ole::ComPtr<ole::IDispatch> newQuestion0409();
ole::ComPtr<ole::IDispatch> newQuestion0410();
ole::ComPtr<ole::IDispatch> newQuestion0411();
ole::ComPtr<ole::IDispatch> newQuestion0412();
ole::ComPtr<ole::IDispatch> newQuestion0413();
ole::ComPtr<ole::IDispatch> newQuestion0414();
ole::ComPtr<ole::IDispatch> newQuestion0415();
ole::ComPtr<ole::IDispatch> newQuestion0416();
ole::ComPtr<ole::IDispatch> newQuestion0417();
ole::ComPtr<ole::IDispatch> newQuestion0418();
ole::ComPtr<ole::IDispatch> newQuestion0419();
ole::ComPtr<ole::IDispatch> newQuestion0420();
ole::ComPtr<ole::IDispatch> newQuestion0421();
ole::ComPtr<ole::IDispatch> newQuestion0422();
ole::ComPtr<ole::IDispatch> newQuestion0423();

}  // namespace k72058
