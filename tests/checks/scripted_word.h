#pragma once
// A scripted stand-in for Word's object model, for driving the checks without the embedded Word.
// Every late-bound call is answered by path: "ActiveDocument.Tables.Item(1).Range.Start".
// A path found in `values` answers that value, a path found in `errors` raises that Word error,
// any other path answers a new object for that path. Puts store into `values`. Every call is
// logged in order ("get <path>", "put <path>=<value>"), so that tests can see which reads were
// made, in which order, and what the check changed.
// The default member of an object (dispatch id 0, no arguments) answers values[path + "#"].
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/dispatch.h"
#include "platform/automation/variant.h"
#include "platform/unicode/unicode.h"

namespace scripted {

struct State {
  std::map<std::string, ole::Variant> values;
  std::map<std::string, int32_t> errors;
  std::vector<std::string> log;
  // Called with each path reached by a get, before the answer is chosen (may change values).
  std::function<void(const std::string&)> onGet;
  std::vector<std::string> names;

  int count(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
  bool logged(const std::string& entry) const { return count(entry) > 0; }
  // Position of the first entry containing `part`, or -1.
  int indexOf(const std::string& part) const {
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i].find(part) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
};

inline std::string show(const ole::Variant& v) {
  const ole::Variant& d = v.deref();
  switch (d.type()) {
    case ole::VarType::BStr:
      return "\"" + text::utf8(d.rawString()) + "\"";
    case ole::VarType::Error:
      return "";
    case ole::VarType::Bool:
      return d.toBool() ? "True" : "False";
    case ole::VarType::Dispatch:
      return "<object>";
    default:
      return text::utf8(d.toString());
  }
}

class Node : public ole::RefCounted<ole::IDispatch>, public ole::ObjectInfo {
 public:
  Node(std::shared_ptr<State> st, std::string path) : st_(std::move(st)), path_(std::move(path)) {}
  std::u16string className() const override { return u"Scripted"; }

  ole::HRESULT K7_STDMETHODCALLTYPE QueryInterface(const ole::Guid& iid, void** out) override {
    if (iid == ole::IID_IUnknown || iid == ole::IID_IDispatch) {
      *out = static_cast<ole::IDispatch*>(this);
      AddRef();
      return ole::S_OK;
    }
    *out = nullptr;
    return ole::E_NOINTERFACE;
  }
  ole::HRESULT K7_STDMETHODCALLTYPE GetTypeInfoCount(uint32_t* n) override {
    *n = 0;
    return ole::S_OK;
  }
  ole::HRESULT K7_STDMETHODCALLTYPE GetTypeInfo(uint32_t, ole::LCID, void**) override {
    return ole::E_NOTIMPL;
  }
  ole::HRESULT K7_STDMETHODCALLTYPE GetIDsOfNames(const ole::Guid&, const char16_t* const* names,
                                                  uint32_t count, ole::LCID,
                                                  ole::DISPID* ids) override {
    std::string n = text::utf8(names[0]);
    auto it = std::find(st_->names.begin(), st_->names.end(), n);
    if (it == st_->names.end()) it = st_->names.insert(st_->names.end(), n);
    ids[0] = static_cast<ole::DISPID>(it - st_->names.begin()) + 1;
    for (uint32_t i = 1; i < count; ++i) ids[i] = ole::DISPID_UNKNOWN;
    return count > 1 ? ole::DISP_E_UNKNOWNNAME : ole::S_OK;
  }
  ole::HRESULT K7_STDMETHODCALLTYPE Invoke(ole::DISPID id, const ole::Guid&, ole::LCID,
                                           uint16_t flags, ole::DispParams* p, ole::Variant* result,
                                           ole::ExcepInfo* excep, uint32_t*) override {
    const bool put = (flags & ole::DISPATCH_PROPERTYPUT) != 0;
    std::vector<ole::Variant> args;
    ole::Variant value;
    uint32_t named = p ? p->cNamedArgs : 0;
    for (uint32_t j = 0; j < named; ++j)
      if (p->rgdispidNamedArgs[j] == ole::DISPID_PROPERTYPUT) value = p->rgvarg[j];
    if (p)
      for (uint32_t i = p->cArgs; i > named; --i) args.push_back(p->rgvarg[i - 1]);
    std::string path = path_;
    if (id != ole::DISPID_VALUE)
      path += (path.empty() ? "" : ".") + st_->names[static_cast<size_t>(id - 1)];
    if (!args.empty()) {
      path += "(";
      for (size_t i = 0; i < args.size(); ++i) path += (i ? "," : "") + show(args[i]);
      path += ")";
    } else if (id == ole::DISPID_VALUE) {
      path += "#";
    }
    try {
      if (put) {
        st_->log.push_back("put " + path + "=" + show(value));
        if (auto e = st_->errors.find(path); e != st_->errors.end())
          throw ole::Error(e->second, u"Microsoft Word");
        st_->values[path] = value.deref();
        return ole::S_OK;
      }
      st_->log.push_back("get " + path);
      if (st_->onGet) st_->onGet(path);
      if (auto e = st_->errors.find(path); e != st_->errors.end())
        throw ole::Error(e->second, u"Microsoft Word");
      if (auto v = st_->values.find(path); v != st_->values.end()) {
        if (result) *result = v->second;
      } else if (id == ole::DISPID_VALUE && args.empty()) {
        return ole::DISP_E_MEMBERNOTFOUND;
      } else if (result) {
        *result = ole::Variant(ole::ComPtr<ole::IDispatch>(new Node(st_, path)));
      }
      return ole::S_OK;
    } catch (const ole::Error& e) {
      if (excep) {
        excep->fill(e.info());
      }
      return ole::DISP_E_EXCEPTION;
    }
  }

 private:
  std::shared_ptr<State> st_;
  std::string path_;
};

// One scripted Word: its Application object and what it answers.
struct Word {
  std::shared_ptr<State> state = std::make_shared<State>();
  ole::ComPtr<ole::IDispatch> app{new Node(state, "")};

  void set(const std::string& path, ole::Variant v) { state->values[path] = std::move(v); }
  void fail(const std::string& path, int32_t number) { state->errors[path] = number; }
  const std::vector<std::string>& log() const { return state->log; }
};

}  // namespace scripted
