#pragma once
#include "platform/word/app/app_object.h"

namespace eword {

// A document open in Word: its file, its state, its window, and (through the content rooms)
// its text, tables and drawing.
class Document : public app::DocumentObject<Document> {
 public:
  using DocumentObject::DocumentObject;
  std::u16string className() const override { return u"Document"; }
  static const ole::MemberTable<Document>& members();
};

// The Document object of an open document.
ole::Variant documentObject(const std::shared_ptr<WordInstance>& word,
                            const std::shared_ptr<OpenDocument>& doc);

}  // namespace eword
