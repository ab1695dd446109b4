#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/dispatch.h"
#include "platform/automation/variant.h"
#include "platform/unicode/unicode.h"

namespace k7test {

// One late-bound call that went through a RecordingDispatch: the member as it was named, the
// kind of call, and the arguments in the caller's order (rgvarg holds them last first).
struct RecordedCall {
  std::string member;
  uint16_t flags = 0;
  std::vector<ole::Variant> args;  // positional arguments, first first (values, not slots)
  uint32_t named = 0;              // how many of the arguments came by name

  bool isPut() const { return (flags & ole::DISPATCH_PROPERTYPUT) != 0; }
};

struct CallLog {
  std::vector<RecordedCall> calls;

  // The index of the first call of `member` at or after `from`; calls.size() when none.
  size_t find(const std::string& member, size_t from = 0) const {
    for (size_t i = from; i < calls.size(); ++i)
      if (text::lcase(text::utf16(calls[i].member)) == text::lcase(text::utf16(member))) return i;
    return calls.size();
  }
  std::vector<std::string> membersFrom(size_t from, size_t count) const {
    std::vector<std::string> out;
    for (size_t i = from; i < calls.size() && out.size() < count; ++i)
      out.push_back(calls[i].member);
    return out;
  }
};

// A stand-in in front of an automation object that writes down every call made through it and
// puts itself in front of every object the calls return, so that a whole walk from Word's
// Application is seen. Its identity (IUnknown) is that of the object behind it, so identity
// tests treat it as that object.
class RecordingDispatch final : public ole::IDispatch {
 public:
  static ole::ComPtr<ole::IDispatch> wrap(const ole::ComPtr<ole::IDispatch>& inner,
                                          std::shared_ptr<CallLog> log) {
    if (!inner) return {};
    return ole::ComPtr<ole::IDispatch>(new RecordingDispatch(inner, std::move(log)));
  }

  ole::HRESULT K7_STDMETHODCALLTYPE QueryInterface(const ole::Guid& iid, void** out) override {
    if (!out) return ole::E_POINTER;
    if (iid == ole::IID_IDispatch) {
      *out = static_cast<ole::IDispatch*>(this);
      AddRef();
      return ole::S_OK;
    }
    return inner_->QueryInterface(iid, out);
  }
  ole::ULONG K7_STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ole::ULONG K7_STDMETHODCALLTYPE Release() override {
    uint32_t n = --refs_;
    if (n == 0) delete this;
    return n;
  }
  ole::HRESULT K7_STDMETHODCALLTYPE GetTypeInfoCount(uint32_t* count) override {
    return inner_->GetTypeInfoCount(count);
  }
  ole::HRESULT K7_STDMETHODCALLTYPE GetTypeInfo(uint32_t index, ole::LCID lcid,
                                                void** info) override {
    return inner_->GetTypeInfo(index, lcid, info);
  }
  ole::HRESULT K7_STDMETHODCALLTYPE GetIDsOfNames(const ole::Guid& riid,
                                                  const char16_t* const* names, uint32_t count,
                                                  ole::LCID lcid, ole::DISPID* ids) override {
    ole::HRESULT h = inner_->GetIDsOfNames(riid, names, count, lcid, ids);
    if (ole::succeeded(h) && count > 0 && names[0]) names_[ids[0]] = text::utf8(names[0]);
    return h;
  }
  ole::HRESULT K7_STDMETHODCALLTYPE Invoke(ole::DISPID id, const ole::Guid& riid, ole::LCID lcid,
                                           uint16_t flags, ole::DispParams* params,
                                           ole::Variant* result, ole::ExcepInfo* excep,
                                           uint32_t* argErr) override {
    RecordedCall call;
    auto name = names_.find(id);
    call.member = name != names_.end() ? name->second : "#" + std::to_string(id);
    call.flags = flags;
    if (params) {
      call.named = params->cNamedArgs;
      for (uint32_t i = params->cArgs; i > 0; --i) call.args.push_back(params->rgvarg[i - 1]);
    }
    log_->calls.push_back(std::move(call));
    ole::HRESULT h = inner_->Invoke(id, riid, lcid, flags, params, result, excep, argErr);
    if (ole::succeeded(h) && result && result->type() == ole::VarType::Dispatch &&
        result->rawObject())
      *result = ole::Variant(wrap(result->rawObject(), log_));
    return h;
  }

 private:
  RecordingDispatch(ole::ComPtr<ole::IDispatch> inner, std::shared_ptr<CallLog> log)
      : inner_(std::move(inner)), log_(std::move(log)) {}
  ~RecordingDispatch() = default;

  ole::ComPtr<ole::IDispatch> inner_;
  std::shared_ptr<CallLog> log_;
  std::map<ole::DISPID, std::string> names_;
  std::atomic<uint32_t> refs_{0};
};

}  // namespace k7test
