#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/automation/late.h"
#include "platform/automation/variant.h"
#include "platform/unicode/unicode.h"

namespace make_exercises {

// Word's constants every exercise document's author uses.
constexpr int32_t wdAlignParagraphCenter = 1;
constexpr int32_t wdColorDarkBlue = 8388608;
constexpr int32_t wdDoNotSaveChanges = 0;

// One exercise document being written in Word: its paragraphs typed, the first one made the
// title (larger, bold, dark blue, centred), then the author's own steps, then saved and closed.
class ExerciseDocument {
 public:
  ExerciseDocument(const ole::Late& app, const std::vector<std::u16string>& paragraphs) {
    doc_ = app["Documents"].call("Add");
    std::u16string all;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
      if (i) all += u'\r';
      all += paragraphs[i];
    }
    // A new document holds one empty paragraph: the text goes before its mark.
    doc_["Content"].call("InsertAfter", {all});
    ole::Late title = paragraph(1);
    title["Font"].put("Size", 16);
    title["Font"].put("Bold", ole::Variant::boolean(true));
    title["Font"].put("Color", wdColorDarkBlue);
    title["ParagraphFormat"].put("Alignment", wdAlignParagraphCenter);
  }

  const ole::Late& doc() const { return doc_; }

  // The range of paragraph i (from 1).
  ole::Late paragraph(int32_t i) const { return doc_["Paragraphs"].call("Item", {i})["Range"]; }

  // The range of the first paragraph whose text starts with `start`.
  ole::Late paragraphStarting(const std::u16string& start) const {
    const int32_t n = doc_["Paragraphs"]["Count"].toLong();
    for (int32_t i = 1; i <= n; ++i) {
      ole::Late p = paragraph(i);
      if (p["Text"].toString().rfind(start, 0) == 0) return p;
    }
    throw std::runtime_error("no paragraph starts with " + text::utf8(start));
  }

  // The range of the words `what` inside the range `within` (a paragraph or a cell).
  ole::Late words(const ole::Late& within, const std::u16string& what) const {
    const size_t at = within["Text"].toString().find(what);
    if (at == std::u16string::npos) throw std::runtime_error("no " + text::utf8(what));
    const int32_t start = within["Start"].toLong() + static_cast<int32_t>(at);
    return doc_.call("Range", {start, start + static_cast<int32_t>(what.size())});
  }

  void bookmark(const char16_t* name, const ole::Late& range) const {
    doc_["Bookmarks"].call(
        "Add", {ole::Named{"Name", ole::Variant(name)}, ole::Named{"Range", range.variant()}});
  }

  void saveAs(const std::filesystem::path& folder, const char* name) const {
    doc_.call("SaveAs",
              {ole::Named{"FileName", ole::Variant(text::utf16((folder / name).string()))}});
    doc_.call("Close", {ole::Named{"SaveChanges", wdDoNotSaveChanges}});
  }

 private:
  ole::Late doc_;
};

}  // namespace make_exercises
