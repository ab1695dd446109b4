#include "contract/fichier.h"

#include <new>
#include <utility>

#include "contract/type_library.h"
#include "platform/automation/record_info.h"

namespace k72058 {

namespace {
// The description of Fichier from the type library: a VB host reads Item(i).NomSource through it.
const ole::ComPtr<ole::IRecordInfo>& fichierType() {
  static const ole::ComPtr<ole::IRecordInfo> info =
      ole::recordInfoFor(*typeLibrary().findRecord("Fichier"));
  return info;
}

void put(ole::IRecordInfo* info, void* data, const char16_t* name, ole::Variant value) {
  if (ole::HRESULT h = info->PutField(0, data, name, &value); ole::failed(h))
    throw ole::errorFromHresult(h);
}
}  // namespace

void FichierData::clear() {
  ole::SysFreeString(std::exchange(NomSource, nullptr));
  ole::SysFreeString(std::exchange(NomDest, nullptr));
  Modele = ole::VARIANT_FALSE;
}

FichierData Fichier::toData() const {
  ole::BStr source(NomSource), dest(NomDest);
  return FichierData{source.release(), dest.release(), ole::toVariantBool(Modele)};
}

Fichier Fichier::fromData(const FichierData& d) {
  return Fichier{std::u16string(ole::bstrView(d.NomSource)),
                 std::u16string(ole::bstrView(d.NomDest)), d.Modele != 0};
}

ole::IRecordInfo* Fichier::recordInfo() {
  return fichierType().get();
}

ole::Variant Fichier::toVariant() const {
  const auto& info = fichierType();
  ole::Variant v(info, info->RecordCreate());
  if (!v.recordData()) throw std::bad_alloc();
  // The fields by name through the description, as a caller that knows no C struct writes them.
  put(info.get(), v.recordData(), u"NomSource", ole::Variant(NomSource));
  put(info.get(), v.recordData(), u"NomDest", ole::Variant(NomDest));
  put(info.get(), v.recordData(), u"Modele", ole::Variant::boolean(Modele));
  return v;
}

Fichier Fichier::fromVariant(const ole::Variant& v) {
  ole::IRecordInfo* info = v.recordInfo();
  if (!info || !v.recordData() || !info->IsMatchingType(fichierType().get()))
    throw ole::Error(ole::vb::TypeMismatch);
  Fichier f;
  f.NomSource = v.field(u"NomSource").toString();
  f.NomDest = v.field(u"NomDest").toString();
  f.Modele = v.field(u"Modele").toBool();
  return f;
}

}  // namespace k72058
