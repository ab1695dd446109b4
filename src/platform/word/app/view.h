#pragma once
#include "platform/word/app/app_object.h"

namespace eword {

// The view of a document's window: its type, what it shows, the story it shows.
class View : public app::DocumentObject<View> {
 public:
  using DocumentObject::DocumentObject;
  std::u16string className() const override { return u"View"; }
  static const ole::MemberTable<View>& members();
};

}  // namespace eword
