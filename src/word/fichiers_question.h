#pragma once
#include "contract/fichier.h"
#include "platform/automation/late.h"

namespace k72058 {

// The question's FichiersDeTravail, read by member name (91 without a question).
inline ole::Late fichiersDuQuestion(const ole::Late& question) {
  return question["FichiersDeTravail"];
}

// Item(index) of that list: a Fichier record handed back by value.
inline Fichier fichierNumero(const ole::Late& fichiers, const ole::Variant& index) {
  return Fichier::fromVariant(fichiers.call("Item", {index}).variant());
}

}  // namespace k72058
