// Fuzz target of the embedded Word's document loader: the bytes of a file as Word reads them, a
// .docx package (zip and XML) or a JSON document of earlier versions. A file Word cannot read
// must end in Word's "file appears to be corrupted" error (5792) and nothing else; a file it
// reads must give a document whose every story, format and table can be walked, that takes an
// edit, and that saves and reads back to the same package.
//
// A package's parts are deflated, and their checksums refuse almost every change made to the
// archive's bytes, so the XML inside would hardly be reached. An input beginning with kParts is
// therefore the parts themselves, in the clear, which the target puts into a zip before reading:
//   kParts, then for each part: kPartStart, its name, a line feed, its bytes
// (fuzz/make_part_seeds.py makes such seeds from packages).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <zip.h>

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

constexpr std::string_view kParts = "K7PARTS\n";
constexpr std::string_view kPartStart = "\n@@part ";

// The parts of the clear form as a zip, stored uncompressed, in their order; a part whose name
// comes twice, or that libzip refuses, is left out (that the reader refuses such archives is
// the other form's concern).
std::string zipOfParts(std::string_view text) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!out) fail("zip_source_buffer_create");
  zip_source_keep(out);
  zip_t* zip = zip_open_from_source(out, ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  if (!zip) fail("zip_open_from_source");
  size_t at = text.find(kPartStart);
  while (at != std::string_view::npos) {
    size_t nameStart = at + kPartStart.size();
    size_t eol = text.find('\n', nameStart);
    if (eol == std::string_view::npos) break;
    size_t next = text.find(kPartStart, eol);
    std::string name(text.substr(nameStart, eol - nameStart));
    std::string_view bytes =
        text.substr(eol + 1, next == std::string_view::npos ? next : next - eol - 1);
    // The buffer stays with the caller until zip_close, which reads it.
    if (zip_source_t* s = zip_source_buffer(zip, bytes.data(), bytes.size(), 0)) {
      zip_int64_t i = name.empty() ? -1 : zip_file_add(zip, name.c_str(), s, ZIP_FL_ENC_UTF_8);
      if (i < 0)
        zip_source_free(s);
      else
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    }
    at = next;
  }
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    zip_source_free(out);
    return {};
  }
  std::string bytes;
  zip_stat_t st;
  if (zip_source_stat(out, &st) == 0 && zip_source_open(out) == 0) {
    bytes.resize(st.size);
    zip_int64_t n = zip_source_read(out, bytes.data(), st.size);
    bytes.resize(n < 0 ? 0 : static_cast<size_t>(n));
    zip_source_close(out);
  }
  zip_source_free(out);
  return bytes;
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
  if (bytes.starts_with(kParts)) {
    bytes = zipOfParts(std::string_view(bytes).substr(kParts.size()));
    if (bytes.empty()) return 0;
  }
  std::unique_ptr<Document> doc = load(bytes);
  if (!doc) return 0;
  walk(*doc);
  const std::string once = eword::format::writeDocx(*doc);
  std::unique_ptr<Document> again = load(once);
  if (!again) fail("a document it read and wrote no longer reads");
  if (std::string twice = eword::format::writeDocx(*again); twice != once) {
    // K72058_FUZZ_DUMP=DIR keeps both saves (once.docx, twice.docx) to compare them.
    if (const char* dir = std::getenv("K72058_FUZZ_DUMP")) {
      std::ofstream(std::string(dir) + "/once.docx", std::ios::binary) << once;
      std::ofstream(std::string(dir) + "/twice.docx", std::ios::binary) << twice;
    }
    fail("the round trip is not lossless");
  }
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
