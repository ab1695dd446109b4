#pragma once
#include "platform/word/app/app_object.h"

namespace eword {

// The window of a document.
class Window : public app::DocumentObject<Window> {
 public:
  using DocumentObject::DocumentObject;
  std::u16string className() const override { return u"Window"; }
  static const ole::MemberTable<Window>& members();
};

}  // namespace eword
