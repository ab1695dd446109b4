#pragma once
#include <string>

#include "platform/automation/guid.h"
#include "platform/automation/variant.h"

namespace k72058 {

// The record Fichier as the C struct of the type library: what _FichiersDeTravail.Item gives
// through its slot and what a VT_RECORD Variant of Fichier points at. Its BSTRs belong to whoever
// holds it: clear() frees them.
struct FichierData {
  ole::BSTR NomSource = nullptr;
  ole::BSTR NomDest = nullptr;
  ole::VARIANT_BOOL Modele = ole::VARIANT_FALSE;
  void clear();
};

// The record type Fichier of the library (type GUID_Fichier): one work file.
struct Fichier {
  std::u16string NomSource;  // name of the file as delivered in the work folder
  std::u16string NomDest;    // name under which it is placed for the learner
  bool Modele = false;       // placed in the template folder instead of the work folder

  // The record as it travels by value through automation: a Variant of type Record (VT_RECORD)
  // whose data is laid out as the C struct {BSTR NomSource; BSTR NomDest; VARIANT_BOOL Modele;}
  // and whose IRecordInfo describes Fichier from the type library. A new record each time.
  ole::Variant toVariant() const;
  // Reads a Fichier record back; a Variant that is not one raises the type-mismatch error (13).
  static Fichier fromVariant(const ole::Variant& v);
  // The C struct with new BSTRs (std::bad_alloc when memory runs out), and back.
  FichierData toData() const;
  static Fichier fromData(const FichierData& d);
  // The description of the record type (one for the process).
  static ole::IRecordInfo* recordInfo();

  friend bool operator==(const Fichier&, const Fichier&) = default;
};

}  // namespace k72058
