#include "cli/show/document_view.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The readable form of a document of one paragraph with this text.
std::string describedParagraph(const std::string& text) {
  cli::Json d = cli::Json::parse(R"({"document":"Lettre.doc","unit":{"name":"cm","points":28.35},
    "paragraphs":[],"tables":[],"shapes":[],"inlineShapes":[],"headerShapes":[],
    "bookmarks":[],"fields":[]})");
  d["paragraphs"].push_back({{"text", text}, {"alignment", 0}});
  return cli::describeText(d);
}

// A text stays on its one line, and reads back as it was: what would break the line or the
// quotes is escaped, the rest kept as it is.
TEST(DocumentView, TextsAreQuotedOnOneLine) {
  struct Case {
    std::string text, shown;
  } cases[] = {
      {"Tunis", R"("Tunis")"},
      {"été", R"("été")"},
      {"a\rb\n", R"("a\rb\n")"},
      {"col\tcol", R"("col\tcol")"},
      {"say \"yes\"", R"("say \"yes\"")"},
      {"C:\\rapport", R"("C:\\rapport")"},
      {std::string("\x01\x1f", 2), R"("\x01\x1F")"},
  };
  for (const auto& c : cases) {
    const std::string out = describedParagraph(c.text);
    EXPECT_NE(out.find("\n  1 " + c.shown + "\n"), std::string::npos) << c.text << "\n" << out;
  }
}

}  // namespace
