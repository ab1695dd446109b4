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

ole::HRESULT ComplementInfo::add(const std::u16string& soChaine, int32_t) {
  try {
    addChaine(soChaine);
    return ole::S_OK;
  } catch (const ole::Error& e) {
    return ole::reportError(e);
  }
}

ole::HRESULT ComplementInfo::count(int32_t* result) {
  if (!result) return ole::E_POINTER;
  *result = nombre();
  return ole::S_OK;
}

ole::HRESULT ComplementInfo::item(int32_t noItem, std::u16string* result) {
  if (!result) return ole::E_POINTER;
  try {
    *result = chaine(noItem);
    return ole::S_OK;
  } catch (const ole::Error& e) {
    return ole::reportError(e);
  }
}

void* ComplementInfo::interfaceFor(const ole::Guid& iid) {
  if (iid == k90000::IID_ComplementInfo) return static_cast<k90000::ComplementInfo*>(this);
  // The class's own default interface, _ComplementInfo, has no members of its own.
  if (iid == IID__ComplementInfo) return static_cast<ole::IDispatch*>(this);
  return nullptr;
}

}  // namespace k72058
