#pragma once
#include "platform/word/app/app_object.h"

namespace eword {

// A pane of a document's window: 1 the main one, 2 the second one of a split window.
class Pane : public app::DocumentObject<Pane> {
 public:
  Pane(std::shared_ptr<WordInstance> word, std::shared_ptr<OpenDocument> doc, int32_t index = 1)
      : DocumentObject(std::move(word), std::move(doc)), index_(index) {}
  std::u16string className() const override { return u"Pane"; }
  static const ole::MemberTable<Pane>& members();
  int32_t index() const { return index_; }

 private:
  int32_t index_;
};

// The panes of a document's window (two while it is split).
class Panes : public app::DocumentObject<Panes> {
 public:
  using DocumentObject::DocumentObject;
  std::u16string className() const override { return u"Panes"; }
  static const ole::MemberTable<Panes>& members();
};

}  // namespace eword
