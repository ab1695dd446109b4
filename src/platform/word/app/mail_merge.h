#pragma once
#include "platform/word/app/app_object.h"

namespace eword {

// The mail-merge settings of a document.
class MailMerge : public app::DocumentObject<MailMerge> {
 public:
  using DocumentObject::DocumentObject;
  std::u16string className() const override { return u"MailMerge"; }
  static const ole::MemberTable<MailMerge>& members();
};

}  // namespace eword
