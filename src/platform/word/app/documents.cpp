#include "platform/word/app/documents.h"

#include "platform/unicode/unicode.h"
#include "platform/word/app/app_object.h"
#include "platform/word/app/document.h"

namespace eword {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

namespace {

// Documents(Index): a number from 1, or a document's name or full name (without regard to case).
std::shared_ptr<OpenDocument> item(WordInstance& word, const Variant& index) {
  const auto& docs = word.documents();
  if (index.isString()) {
    std::u16string key = text::lcase(index.rawString());
    for (const auto& d : docs)
      if (text::lcase(d->name) == key || (!d->fullName.empty() && text::lcase(d->fullName) == key))
        return d;
    raiseWordError(WordError::MemberNotFound);
  }
  return docs[app::collectionIndex(index, docs.size())];
}

}  // namespace

const ole::MemberTable<Documents>& Documents::members() {
  using D = Documents;
  static const ole::MemberTable<D> t{
      {"Item",
       0,
       MemberKind::Method,
       [](D& d, Args& a) { return documentObject(d.wordPtr(), item(d.word(), a[0])); },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](D& d, Args&) { return Variant(static_cast<int32_t>(d.word().documents().size())); }},
      {"Application", 2, MemberKind::Get, [](D& d, Args&) { return app::applicationOf(d.word()); }},
      {"Parent", 3, MemberKind::Get, [](D& d, Args&) { return app::applicationOf(d.word()); }},
      {"Add",
       4,
       MemberKind::Method,
       [](D& d, Args& a) { return documentObject(d.wordPtr(), d.word().addDocument(a[0])); },
       {"Template", "NewTemplate", "DocumentType", "Visible"}},
      {"Open",
       5,
       MemberKind::Method,
       [](D& d, Args& a) {
         return documentObject(d.wordPtr(), d.word().openDocument(a[0].toString(), a[4]));
       },
       {"FileName", "ConfirmConversions", "ReadOnly", "AddToRecentFiles", "PasswordDocument",
        "PasswordTemplate", "Revert", "WritePasswordDocument", "WritePasswordTemplate", "Format",
        "Encoding", "Visible", "OpenAndRepair", "DocumentDirection", "NoEncodingDialog",
        "XMLTransform"},
       1},
      {"Close",
       6,
       MemberKind::Method,
       [](D& d, Args& a) {
         int32_t save = app::saveOption(a[0]);
         // Closes every document, newest first; a refused question stops there.
         auto docs = d.word().documents();
         for (auto& doc : docs)
           if (doc->isOpen()) d.word().closeDocument(doc, save);
         return Variant();
       },
       {"SaveChanges", "OriginalFormat", "RouteDocument"}},
  };
  return t;
}

}  // namespace eword
