#include "platform/word/app/document.h"

#include "platform/word/app/mail_merge.h"
#include "platform/word/app/window.h"
#include "platform/word/objects/document_content.h"
#include "platform/word/objects/range.h"

namespace eword {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

ole::Variant documentObject(const std::shared_ptr<WordInstance>& word,
                            const std::shared_ptr<OpenDocument>& doc) {
  return app::newObject<Document>(word, doc);
}

namespace {

// The name of the template a value names: a file name, or a path whose last part is one.
std::u16string templateName(const std::u16string& s) {
  auto cut = s.find_last_of(u"/\\");
  return cut == std::u16string::npos ? s : s.substr(cut + 1);
}

}  // namespace

const ole::MemberTable<Document>& Document::members() {
  using D = Document;
  static const ole::MemberTable<D> t{
      {"Name", 0, MemberKind::Get, [](D& d, Args&) { return Variant(d.doc().name); }},
      {"FullName", 1, MemberKind::Get,
       [](D& d, Args&) {
         // A document never saved has its name as full name, as in Word.
         return Variant(d.doc().fullName.empty() ? d.doc().name : d.doc().fullName);
       }},
      {"Path", 2, MemberKind::Get, [](D& d, Args&) { return Variant(d.doc().path); }},
      {"Application", 3, MemberKind::Get, [](D& d, Args&) { return app::applicationOf(d.word()); }},
      {"Parent", 4, MemberKind::Get, [](D& d, Args&) { return app::applicationOf(d.word()); }},
      {"Activate", 5, MemberKind::Method,
       [](D& d, Args&) {
         d.word().activate(d.docPtr());
         return Variant();
       }},
      {"Close",
       6,
       MemberKind::Method,
       [](D& d, Args& a) {
         d.word().closeDocument(d.docPtr(), app::saveOption(a[0]));
         return Variant();
       },
       {"SaveChanges", "OriginalFormat", "RouteDocument"}},
      {"Save", 7, MemberKind::Method,
       [](D& d, Args&) {
         d.word().saveDocument(d.docPtr());
         return Variant();
       }},
      {"SaveAs",
       8,
       MemberKind::Method,
       [](D& d, Args& a) {
         std::u16string name = a.has(0) ? a[0].toString() : std::u16string();
         d.word().saveDocumentAs(d.docPtr(), name, a[3]);
         return Variant();
       },
       {"FileName", "FileFormat", "LockComments", "Password", "AddToRecentFiles", "WritePassword",
        "ReadOnlyRecommended", "EmbedTrueTypeFonts", "SaveNativePictureFormat", "SaveFormsData",
        "SaveAsAOCELetter", "Encoding", "InsertLineBreaks", "AllowSubstitutions", "LineEnding",
        "AddBiDiMarks"}},
      {"Saved", 9, MemberKind::Get, [](D& d, Args&) { return Variant::boolean(d.doc().saved()); }},
      {"Saved", 9, MemberKind::Put,
       [](D& d, Args& a) {
         d.doc().setSaved(a.value().toBool());
         return Variant();
       }},
      // Password can be set, not read, as in Word.
      {"Password", 10, MemberKind::Put,
       [](D& d, Args& a) {
         d.doc().setPassword(a.value().toString());
         d.doc().touch();
         return Variant();
       }},
      {"HasPassword", 11, MemberKind::Get,
       [](D& d, Args&) { return Variant::boolean(d.doc().hasPassword()); }},
      {"MailMerge", 12, MemberKind::Get,
       [](D& d, Args&) { return app::newObject<MailMerge>(d.wordPtr(), d.docPtr()); }},
      {"AttachedTemplate", 13, MemberKind::Get,
       [](D& d, Args&) { return Variant(templateName(d.doc().attachedTemplate)); }},
      {"AttachedTemplate", 13, MemberKind::Put,
       [](D& d, Args& a) {
         std::u16string v = a.value().toString();
         // An empty name detaches the template: the document is based on Normal again.
         d.doc().attachedTemplate = v.empty() ? std::u16string(u"Normal.dot") : v;
         d.doc().touch();
         return Variant();
       }},
      {"ShowSpellingErrors", 14, MemberKind::Get,
       [](D& d, Args&) { return Variant::boolean(d.doc().showSpellingErrors); }},
      {"ShowSpellingErrors", 14, MemberKind::Put,
       [](D& d, Args& a) {
         d.doc().showSpellingErrors = a.value().toBool();
         return Variant();
       }},
      {"ShowGrammaticalErrors", 15, MemberKind::Get,
       [](D& d, Args&) { return Variant::boolean(d.doc().showGrammaticalErrors); }},
      {"ShowGrammaticalErrors", 15, MemberKind::Put,
       [](D& d, Args& a) {
         d.doc().showGrammaticalErrors = a.value().toBool();
         return Variant();
       }},
      {"ActiveWindow", 16, MemberKind::Get,
       [](D& d, Args&) { return app::newObject<Window>(d.wordPtr(), d.docPtr()); }},
      // The content, served by the content objects over the model.
      {"Bookmarks", 20, MemberKind::Get,
       [](D& d, Args&) { return content::bookmarks(d.docPtr()); }},
      {"Tables", 21, MemberKind::Get, [](D& d, Args&) { return content::tables(d.docPtr()); }},
      {"Styles", 40, MemberKind::Get, [](D& d, Args&) { return content::styles(d.docPtr()); }},
      {"Paragraphs", 22, MemberKind::Get,
       [](D& d, Args&) { return content::paragraphs(d.docPtr()); }},
      {"Characters", 29, MemberKind::Get,
       [](D& d, Args&) {
         Variant content = content::contentRange(d.docPtr());
         return ole::callMember(*content::Range::from(content), "Characters", MemberKind::Get);
       }},
      {"Content", 23, MemberKind::Get,
       [](D& d, Args&) { return content::contentRange(d.docPtr()); }},
      {"Range",
       24,
       MemberKind::Method,
       [](D& d, Args& a) { return content::range(d.docPtr(), a[0], a[1]); },
       {"Start", "End"}},
      {"Fields", 25, MemberKind::Get, [](D& d, Args&) { return content::fields(d.docPtr()); }},
      {"Sections", 26, MemberKind::Get, [](D& d, Args&) { return content::sections(d.docPtr()); }},
      {"Shapes", 27, MemberKind::Get, [](D& d, Args&) { return content::shapes(d.docPtr()); }},
      {"InlineShapes", 28, MemberKind::Get,
       [](D& d, Args&) { return content::inlineShapes(d.docPtr()); }},
  };
  return t;
}

}  // namespace eword
