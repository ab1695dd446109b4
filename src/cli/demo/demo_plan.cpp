#include "cli/demo/demo_plan.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "cli/exercise_catalogue.h"
#include "cli/host/exercise_files.h"
#include "cli/host/utf8_path.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

bool readFile(const fs::path& p, std::string* text) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream buf;
  buf << in.rdbuf();
  *text = buf.str();
  return true;
}

// Loads one answer script; an absent script, or one without statements, is not written yet.
void loadAnswer(const fs::path& folder, const std::string& name, const char* what,
                std::vector<script::ScriptLine>* lines, std::vector<std::string>* missing) {
  std::string text;
  if (name.empty() || !readFile(folder / pathFromUtf8(name), &text)) {
    missing->push_back(std::string(what) + " " + (name.empty() ? "(not named)" : name) +
                       " not found");
    return;
  }
  *lines = script::parseScript(text);
  if (lines->empty()) missing->push_back(std::string(what) + " " + name + " not written yet");
}

}  // namespace

std::optional<std::string> notAnAnswerStatement(const script::Statement& s) {
  if (std::holds_alternative<script::WordStatement>(s) ||
      std::holds_alternative<script::SimStatement>(s) ||
      std::holds_alternative<script::EvalStatement>(s) ||
      std::holds_alternative<script::MacroDefinition>(s) ||
      std::holds_alternative<script::MacroStatement>(s))
    return std::nullopt;
  return "an answer script acts as the learner: only word, sim, ?, Sub and macro statements";
}

std::vector<DemoExercise> loadDemoPlan(const std::string& answersFolder) {
  const fs::path folder = pathFromUtf8(answersFolder);
  std::string text;
  if (!readFile(folder / "demo.json", &text))
    throw std::runtime_error("cannot read " + utf8Path(folder / "demo.json"));
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    throw std::runtime_error(utf8Path(folder / "demo.json") + ": " + e.what());
  }
  std::map<int, nlohmann::json> described;
  for (const auto& e : j.value("exercises", nlohmann::json::array()))
    if (e.is_object() && e.contains("question") && e["question"].is_number_integer())
      described[e["question"].get<int>()] = e;

  std::vector<DemoExercise> plan;
  for (int q = 401; q <= 423; ++q) {
    DemoExercise x;
    x.question = q;
    auto it = described.find(q);
    if (it == described.end()) {
      x.missing.push_back("not described in demo.json");
      plan.push_back(std::move(x));
      continue;
    }
    const auto& e = it->second;
    if (const Exercise* ex = exercise(q)) x.asks = ex->statement;
    x.modelFile = e.value("model", "");
    x.mistakeFile = e.value("mistake", "");
    if (e.contains("mistakeCause") && e["mistakeCause"].is_string())
      x.mistakeCause = e["mistakeCause"].get<std::string>();
    x.recordedFile = e.value("recorded", "");
    x.recordedMistakeFile = e.value("recordedMistake", "");
    if (e.contains("recordedMistakeCause") && e["recordedMistakeCause"].is_string())
      x.recordedMistakeCause = e["recordedMistakeCause"].get<std::string>();
    for (const auto& name : workFileSources(q)) {
      std::error_code ec;
      if (!fs::is_regular_file(pathFromUtf8(dataFolder()) / "exercises" / pathFromUtf8(name), ec))
        x.missing.push_back("exercise file " + name + " not shipped");
    }
    loadAnswer(folder, x.modelFile, "model answer", &x.model, &x.missing);
    loadAnswer(folder, x.mistakeFile, "mistake", &x.mistake, &x.missing);
    loadAnswer(folder, x.recordedFile, "recorded answer", &x.recorded, &x.missing);
    if (!x.recordedMistakeFile.empty())
      loadAnswer(folder, x.recordedMistakeFile, "recorded mistake", &x.recordedMistake, &x.missing);
    plan.push_back(std::move(x));
  }
  return plan;
}

}  // namespace cli
