#pragma once
#include <cstdint>
#include <string>

#include "contract/host_interfaces.h"
#include "contract/type_library.h"
#include "exercise/growing_array.h"
#include "exercise/server_lifetime.h"
#include "platform/automation/dispatch.h"

namespace k72058 {

// The complementary strings of one evaluation, numbered from 1, handed to the host through its
// interface ComplementInfo. It only grows; a question wanting an empty list makes a new one.
// Nothing is trapped: the overflow (6) of add and the subscript error (9) of item reach the
// caller as they are.
class ComplementInfo : public ole::Dispatchable<ComplementInfo, k90000::ComplementInfo> {
 public:
  static constexpr ole::DISPID DISPID_add = 0x60030000;
  static constexpr ole::DISPID DISPID_count = 0x60030001;
  static constexpr ole::DISPID DISPID_item = ole::DISPID_VALUE;

  std::u16string className() const override { return u"ComplementInfo"; }
  const ole::Guid* describedBy() const override { return &IID__ComplementInfo; }
  static const ole::MemberTable<ComplementInfo>& members();

  // The members, for callers inside the component. The position given to add is ignored.
  void addChaine(const std::u16string& soChaine) { mTableau.add(soChaine); }
  int32_t nombre() const { return mTableau.count(); }
  std::u16string chaine(int32_t noItem) const { return mTableau.at(noItem); }

  // The host's ComplementInfo
  ole::HRESULT K7_STDMETHODCALLTYPE add(ole::BSTR soChaine, ole::LONG noItem) override;
  ole::HRESULT K7_STDMETHODCALLTYPE count(ole::LONG* result) override;
  ole::HRESULT K7_STDMETHODCALLTYPE item(ole::LONG noItem, ole::BSTR* result) override;

  // This list as the host interface.
  ole::ComPtr<k90000::ComplementInfo> hostInterface() {
    return ole::ComPtr<k90000::ComplementInfo>(static_cast<k90000::ComplementInfo*>(this));
  }

 protected:
  void* interfaceFor(const ole::Guid& iid) override;

 private:
  GrowingArray<std::u16string> mTableau;
  LiveObject alive_;
};

}  // namespace k72058
