#include "exercise/complement_info.h"

namespace k72058 {

const ole::MemberTable<ComplementInfo>& ComplementInfo::members() {
  using ole::Args;
  using ole::MemberKind;
  using ole::Variant;
  static const ole::MemberTable<ComplementInfo> table{
      {"add",
       DISPID_add,
       MemberKind::Method,
       [](ComplementInfo& self, Args& a) {
         std::u16string s = a[0].toString();
         (void)a[1].toLong();  // the position is converted as the parameter asks, then ignored
         self.addChaine(s);
         return Variant();
       },
       {"soChaine", "noItem"},
       2},
      {"count", DISPID_count, MemberKind::Method,
       [](ComplementInfo& self, Args&) { return Variant(self.nombre()); }},
      {"item",
       DISPID_item,
       MemberKind::Method,
       [](ComplementInfo& self, Args& a) { return Variant(self.chaine(a[0].toLong())); },
       {"noItem"},
       1},
  };
  return table;
}

ole::HRESULT K7_STDMETHODCALLTYPE ComplementInfo::add(ole::BSTR soChaine, ole::LONG) {
  try {
    addChaine(std::u16string(ole::bstrView(soChaine)));
    return ole::S_OK;
  } catch (const ole::Error& e) {
    return ole::reportError(e);
  } catch (const std::bad_alloc&) {
    return ole::E_OUTOFMEMORY;
  }
}

ole::HRESULT K7_STDMETHODCALLTYPE ComplementInfo::count(ole::LONG* result) {
  if (!result) return ole::E_POINTER;
  *result = nombre();
  return ole::S_OK;
}

ole::HRESULT K7_STDMETHODCALLTYPE ComplementInfo::item(ole::LONG noItem, ole::BSTR* result) {
  if (!result) return ole::E_POINTER;
  *result = nullptr;
  try {
    *result = ole::allocBstr(chaine(noItem));
    return ole::S_OK;
  } catch (const ole::Error& e) {
    return ole::reportError(e);
  } catch (const std::bad_alloc&) {
    return ole::E_OUTOFMEMORY;
  }
}

void* ComplementInfo::interfaceFor(const ole::Guid& iid) {
  if (iid == k90000::IID_ComplementInfo) return static_cast<k90000::ComplementInfo*>(this);
  // The class's own default interface, _ComplementInfo, has no members of its own.
  if (iid == IID__ComplementInfo) return static_cast<ole::IDispatch*>(this);
  return nullptr;
}

}  // namespace k72058
