/*
 * Renders the exercise catalogue as JSON, plain text or Markdown and prints the form asked for on
 * standard output. The builders walk exercises() in catalogue order and return a whole value, so
 * the writing is left to exercisesCommand. The JSON and Markdown forms also ask validityRules for
 * the rules of the exercise at hand; the plain text leaves them out.
 */
#include "cli/exercises_command.h"

#include <iostream>

#include "cli/exercise_catalogue.h"

namespace cli {

// Nested lists are filled as local arrays and then moved into the exercise's object, so an
// exercise without files still carries an empty array, not a missing member.
Json exercisesJson() {
  Json all = Json::array();
  for (const auto& e : exercises()) {
    Json j = Json::object();
    j["question"] = e.question;
    j["statement"] = e.statement;
    Json files = Json::array();
    for (const auto& f : e.files) {
      Json file = Json::object();
      file["source"] = f.source;
      file["name"] = f.name;
      files.push_back(std::move(file));
    }
    j["files"] = std::move(files);
    Json causes = Json::array();
    for (const auto& c : e.causes) {
      Json cause = Json::object();
      cause["code"] = c.code;
      cause["meaning"] = c.meaning;
      causes.push_back(std::move(cause));
    }
    j["causes"] = std::move(causes);
    Json rules = Json::array();
    for (const auto& r : validityRules(e)) {
      Json rule = Json::object();
      rule["code"] = r.code;
      rule["rule"] = r.rule;
      rules.push_back(std::move(rule));
    }
    j["validity"] = std::move(rules);
    all.push_back(std::move(j));
  }
  return all;
}

namespace {

// The quote goes on both sides of each name: a backtick for Markdown, an empty string for plain
// text, where one file reads: 07205801.doc as Inscriptions.doc.
std::string filesText(const Exercise& e, const char* quote) {
  std::string s;
  for (const auto& f : e.files)
    s += (s.empty() ? "" : ", ") + std::string(quote) + f.source + quote + " as " + quote + f.name +
         quote;
  return s;
}

// A text in a Markdown table cell: its bars escaped.
std::string cell(const std::string& s) {
  // An unescaped bar would end the cell and start another column: a|b comes out as a\|b.
  std::string out;
  for (char c : s) {
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

std::string exercisesText() {
  std::string out;
  for (const auto& e : exercises()) {
    out += std::to_string(e.question) + "  " + e.statement + "\n";
    out += "     files: " + filesText(e, "") + "\n";
    for (const auto& c : e.causes) out += "     " + c.code + "  " + c.meaning + "\n";
  }
  // The caller adds the closing newline, so the last one goes; pop_back on an empty string would
  // be undefined.
  if (!out.empty()) out.pop_back();
  return out;
}

std::string exercisesMarkdown() {
  // The number of exercises and their range are fixed words here, not taken from the catalogue, so
  // they must be changed by hand with it.
  std::string out =
      "# The exercises\n"
      "\n"
      "<!-- Made by `k72058 exercises --markdown` from src/cli/exercise_catalogue.cpp; the test\n"
      "     exercises.doc-current fails when this page and the catalogue differ. Change the\n"
      "     catalogue, then: build/k72058 exercises --markdown > docs/exercises.md -->\n"
      "\n"
      "The component holds 23 exercises, 401 to 423. Each works on the exercise document\n"
      "`Inscriptions.doc`, delivered into the work folder from its own file. Before a question's\n"
      "checks run, the general validity check holds the document to the rules listed with the\n"
      "exercise; the first one that fails is a general error (`ErreurGenerale` True) with its\n"
      "code. Otherwise the question's checks run in the order of its cause codes, and the first\n"
      "that fails leaves its code in `CauseErreur`; an empty code means the answer is right.\n"
      "\n"
      "General codes of every exercise, before the document is read: `AM` Word has no main "
      "window;\n"
      "`%AL` a dialog box is open over Word, or Word does not answer; `AN` Word failed while the\n"
      "document was being checked.\n";
  for (const auto& e : exercises()) {
    out += "\n## " + std::to_string(e.question) + "\n\n" + e.statement + ".\n\n";
    out += "Files: " + filesText(e, "`") + ".\n\n";
    out += "Validity (general codes):\n\n";
    // A rule must be worded as the condition that holds, since the line reads "code unless rule".
    for (const auto& r : validityRules(e)) out += "- `" + r.code + "` unless " + r.rule + "\n";
    out += "\n| Code | Meaning |\n|---|---|\n";
    for (const auto& c : e.causes) out += "| `" + c.code + "` | " + cell(c.meaning) + " |\n";
  }
  return out;
}

int exercisesCommand(ExercisesForm form) {
  switch (form) {
    case ExercisesForm::Json:
      std::cout << dumpLine(exercisesJson()) << '\n';
      break;
    // The page already ends with a newline, so none is added and the output can be redirected into
    // the page unchanged.
    case ExercisesForm::Markdown:
      std::cout << exercisesMarkdown();
      break;
    case ExercisesForm::Text:
      std::cout << exercisesText() << '\n';
      break;
  }
  return 0;
}

}  // namespace cli
