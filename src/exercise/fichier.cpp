#include "exercise/fichier.h"

#include <memory>

#include "host/type_library.h"

namespace k72058 {

ole::Variant Fichier::toVariant() const {
  auto r = std::make_shared<ole::Record>();
  r->type = GUID_Fichier;
  r->typeName = u"Fichier";
  r->fields.emplace_back(u"NomSource", ole::Variant(NomSource));
  r->fields.emplace_back(u"NomDest", ole::Variant(NomDest));
  r->fields.emplace_back(u"Modele", ole::Variant::boolean(Modele));
  return ole::Variant(std::shared_ptr<const ole::Record>(std::move(r)));
}

Fichier Fichier::fromVariant(const ole::Variant& v) {
  const ole::Variant& d = v.deref();
  if (d.type() != ole::VarType::Record || !d.rawRecord() || d.rawRecord()->type != GUID_Fichier)
    throw ole::Error(ole::vb::TypeMismatch);
  const ole::Record& r = *d.rawRecord();
  Fichier f;
  if (auto* s = r.field(u"NomSource")) f.NomSource = s->toString();
  if (auto* s = r.field(u"NomDest")) f.NomDest = s->toString();
  if (auto* b = r.field(u"Modele")) f.Modele = b->toBool();
  return f;
}

}  // namespace k72058
