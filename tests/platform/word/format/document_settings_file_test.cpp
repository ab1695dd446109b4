#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"
#include "platform/word/format/document_file.h"
#include "support/error_of.h"

using namespace eword::model;
using k7test::errorOf;
using nlohmann::json;

namespace {

// A document whose settings all differ from a new document's.
std::unique_ptr<Document> withSettings() {
  auto d = std::make_unique<Document>();
  d->insertText(0, 0, u"Publipostage");
  DocumentSettings& s = d->settings();
  s.password = PasswordHash::of(u"Motdepassé", PasswordHash::kMinIterations);
  s.mailMergeMainDocumentType = 0;  // wdFormLetters
  s.attachedTemplate = u"Corvat Modèles/Lettre.dot";
  s.showSpellingErrors = false;
  s.showGrammaticalErrors = false;
  return d;
}

TEST(DocumentSettingsFile, EverySettingRoundTrips) {
  auto d = withSettings();
  auto back = eword::format::deserialize(eword::format::serialize(*d));
  const DocumentSettings& s = back->settings();
  ASSERT_TRUE(s.password.has_value());
  EXPECT_EQ(s.password->iterations(), d->settings().password->iterations());
  EXPECT_EQ(s.password->salt(), d->settings().password->salt());
  EXPECT_EQ(s.password->hash(), d->settings().password->hash());
  EXPECT_TRUE(s.password->matches(u"Motdepassé"));
  EXPECT_EQ(s.mailMergeMainDocumentType, 0);
  EXPECT_EQ(s.attachedTemplate, u"Corvat Modèles/Lettre.dot");
  EXPECT_FALSE(s.showSpellingErrors);
  EXPECT_FALSE(s.showGrammaticalErrors);
  // A document without a password has none after reading.
  Document plain;
  EXPECT_FALSE(eword::format::deserialize(eword::format::serialize(plain))->settings().password);
}

TEST(DocumentSettingsFile, ThePasswordIsNowhereInTheFile) {
  std::string file = eword::format::serialize(*withSettings());
  for (const std::string& form :
       {text::utf8(u"Motdepassé"), std::string("Motdepass"), std::string("motdepass")})
    EXPECT_EQ(file.find(form), std::string::npos) << form;
  json j = json::parse(file);
  EXPECT_EQ(j["settings"]["password"]["algorithm"], "pbkdf2-sha256");
}

TEST(DocumentSettingsFile, AVersionOneFileReadsWithANewDocumentsSettings) {
  // What this Word wrote before the settings were kept: version 1, no "settings".
  json j = json::parse(eword::format::serialize(*withSettings()));
  j["version"] = 1;
  j.erase("settings");
  auto old = eword::format::deserialize(j.dump());
  const DocumentSettings& s = old->settings();
  EXPECT_FALSE(s.password.has_value());
  EXPECT_EQ(s.mailMergeMainDocumentType, -1);
  EXPECT_EQ(s.attachedTemplate, u"Normal.dot");
  EXPECT_TRUE(s.showSpellingErrors);
  EXPECT_TRUE(s.showGrammaticalErrors);
  EXPECT_EQ(old->text(0, 0, old->mainStory().size(), false), u"Publipostage\r");
}

TEST(DocumentSettingsFile, DamagedSettingsAreACorruptedFile) {
  const json good = json::parse(eword::format::serialize(*withSettings()));
  struct Case {
    const char* what;
    std::function<void(json&)> damage;
  };
  const Case cases[] = {
      {"no settings in version 2", [](json& j) { j.erase("settings"); }},
      {"unknown algorithm", [](json& j) { j["settings"]["password"]["algorithm"] = "md5"; }},
      {"no salt", [](json& j) { j["settings"]["password"].erase("salt"); }},
      {"salt not hex", [](json& j) { j["settings"]["password"]["salt"] = "zz00zz00zz00zz00"; }},
      {"odd hex", [](json& j) { j["settings"]["password"]["hash"] = "abc"; }},
      {"short hash", [](json& j) { j["settings"]["password"]["hash"] = "00ff"; }},
      {"count that would hang Open",
       [](json& j) { j["settings"]["password"]["iterations"] = 4000000000u; }},
      {"count as text", [](json& j) { j["settings"]["password"]["iterations"] = "600000"; }},
      {"mail merge type", [](json& j) { j["settings"]["mailMergeMainDocumentType"] = 9; }},
      {"flag as number", [](json& j) { j["settings"]["showSpellingErrors"] = 1; }},
      {"template as number", [](json& j) { j["settings"]["attachedTemplate"] = 3; }},
  };
  for (const Case& c : cases) {
    json j = good;
    c.damage(j);
    EXPECT_EQ(errorOf([&] { eword::format::deserialize(j.dump()); }), 5792) << c.what;
  }
}

}  // namespace
