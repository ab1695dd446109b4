// Fuzz target of the embedded Word's document loader: the bytes of a file as Word reads them, a
// .docx package (zip and XML) or a JSON document of earlier versions. A file Word cannot read
// must end in Word's "file appears to be corrupted" error (5792) and nothing else; a file it
// reads must give a document whose every story, format and table can be walked, that takes an
// edit, and that saves and reads back to the same package.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"
#include "platform/word/format/document_file.h"
#include "platform/word/format/docx.h"
#include "platform/word/format/package.h"
#include "platform/word/model/document.h"

namespace {

using eword::model::Document;

[[noreturn]] void fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "document loader: %s %s\n", what, detail.c_str());
  std::abort();
}

// Reads everything a check of the component might read.
void walk(const Document& doc) {
  for (auto id : doc.storyIds()) {
    const auto& st = doc.story(id);
    for (const auto& u : st.units()) {
      (void)doc.charFormat(u.font);
      (void)doc.paraFormat(u.para);
    }
    (void)doc.text(id, 0, st.size(), false);
    (void)doc.text(id, 0, st.size(), true);
    for (size_t i = 0; i < doc.tableCount(id); ++i) {
      auto t = doc.tableAtIndex(id, i);
      const auto& g = doc.geometry(t);
      (void)g;
      const auto& span = doc.tableSpan(t);
      for (auto p = span.start; p < span.end; ++p) {
        if (auto c = doc.cellAt(id, p)) {
          (void)doc.cellSpan(*c);
          (void)doc.verticalSpan(*c);
          (void)doc.cellLeft(*c);
        }
        (void)doc.rowAt(t, p);
      }
    }
  }
  for (const auto* b : doc.bookmarksByName()) (void)doc.text(b->story, b->start, b->end, false);
}

// Loads, or checks that the refusal is Word's; null when refused.
std::unique_ptr<Document> load(const std::string& bytes) {
  try {
    if (eword::format::looksLikeZip(bytes)) return eword::format::readDocx(bytes);
    return eword::format::deserialize(bytes);
  } catch (const ole::Error& e) {
    if (e.number() != 5792)
      fail("refused with an error other than 5792:", std::to_string(e.number()));
    if (e.description().empty()) fail("refused without a description");
    return nullptr;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<Document> doc = load(bytes);
  if (!doc) return 0;
  walk(*doc);
  const std::string once = eword::format::writeDocx(*doc);
  std::unique_ptr<Document> again = load(once);
  if (!again) fail("a document it read and wrote no longer reads");
  if (eword::format::writeDocx(*again) != once) fail("the round trip is not lossless");
  // An edit of the text as a learner makes it: typing in the middle of the main text, then
  // deleting everything; Word may refuse either with its own error.
  try {
    auto& main = doc->mainStory();
    doc->insertText(eword::model::kMainStory, main.size() / 2, u"x\ry");
    walk(*doc);
    doc->erase(eword::model::kMainStory, 0, doc->mainStory().size());
    walk(*doc);
    (void)eword::format::writeDocx(*doc);
  } catch (const ole::Error&) {
  }
  return 0;
}
