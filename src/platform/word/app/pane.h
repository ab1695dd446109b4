#pragma once
#include "platform/word/app/app_object.h"

namespace eword {

// The pane of a document's window.
class Pane : public app::DocumentObject<Pane> {
 public:
  using DocumentObject::DocumentObject;
  std::u16string className() const override { return u"Pane"; }
  static const ole::MemberTable<Pane>& members();
};

}  // namespace eword
