#pragma once
#include "platform/automation/unknown.h"

namespace k72058 {

// Makes a new Module, the library's only creatable class, and hands out its IDispatch (the
// default interface `_Module`); the class factory queries it for what the host asks.
ole::ComPtr<ole::IDispatch> createModule();

}  // namespace k72058
