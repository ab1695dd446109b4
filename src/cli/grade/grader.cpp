#include "cli/grade/grader.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include "cli/exercise_catalogue.h"
#include "cli/host/exercise_files.h"
#include "cli/host/host_setup.h"
#include "cli/host/utf8_path.h"
#include "cli/output/output.h"
#include "cli/show/document_view.h"
#include "platform/automation/activation.h"
#include "platform/automation/error.h"
#include "platform/automation/late.h"
#include "platform/machine/scratch_folders.h"
#include "platform/unicode/unicode.h"
#include "platform/word/word_errors.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

constexpr const char* kWordProgId = "Word.Application.11";
constexpr int32_t kWrongPassword = static_cast<int32_t>(eword::WordError::WrongPassword);
constexpr int32_t kFileCorrupted = static_cast<int32_t>(eword::WordError::FileCorrupted);

Json notJudged(const std::string& file, const Json& error, const std::string& why) {
  return notJudgedRecord(file, error, why);
}

Json toolError(int32_t number, const std::string& description) {
  return toolErrorJson(number, description);
}

bool hasError(const Json& j) {
  return j.is_object() && j.contains("error");
}

// Why the component could not take the file as the exercise document, in the trainer's words.
std::string initFailure(const Json& error, bool passwordGiven) {
  int32_t n = error.value("number", 0);
  if (n == kWrongPassword)
    return passwordGiven ? "the file is protected and the password given does not open it"
                         : "the file is protected by a password (give it with --password)";
  if (n == kFileCorrupted) return "not a Word document: " + humanError(error);
  return "the exercise could not be prepared with it: " + humanError(error);
}

}  // namespace

Json notJudgedRecord(const std::string& file, const Json& error, const std::string& why) {
  Json j = Json::object();
  j["file"] = file;
  j["ok"] = false;
  j["error"] = error;
  j["explanation"] = "not judged — " + why;
  return j;
}

Json toolErrorJson(int32_t number, const std::string& description) {
  ole::ErrorInfo e;
  e.number = number;
  e.source = u"k72058";
  e.description = text::utf16(description);
  return errorJson(e);
}

std::string verdictExplanation(int question, const Json& record) {
  bool general = record["ErreurGenerale"] == true;
  std::string cause = record["CauseErreur"].get<std::string>();
  if (general || cause.empty()) return explainVerdict(question, general, cause);
  auto meaning = questionCause(question, cause);
  return "wrong " + cause + " — " +
         (meaning ? *meaning : "a code question " + std::to_string(question) + " does not have");
}

Grader::Grader(int question, std::optional<std::string> password, bool look)
    : question_(question), password_(std::move(password)), look_(look) {}

Grader::~Grader() {
  if (setup_) {
    setup_->host.quitter();
    setup_->host.release();
  }
  if (!workRoot_.empty()) platform::removeScratchFolder(workRoot_.substr(0, workRoot_.size() - 1));
}

const std::string& Grader::workRoot() {
  if (workRoot_.empty()) {
    std::string made = platform::makeScratchFolder("k72058-grade-");
    if (made.empty()) return setup().run.workFolder();
    workRoot_ = made + "/";
  }
  return workRoot_;
}

// Windows has no folder in memory of its own: the user's temporary folder is used as it is.
ScratchInMemory::ScratchInMemory() {
#ifndef _WIN32
  const char* tmpdir = std::getenv("TMPDIR");
  std::error_code ec;
  if ((!tmpdir || !*tmpdir) && fs::is_directory("/dev/shm", ec) &&
      ::access("/dev/shm", W_OK | X_OK) == 0)
    set_ = ::setenv("TMPDIR", "/dev/shm", 1) == 0;
#endif
}

ScratchInMemory::~ScratchInMemory() {
#ifndef _WIN32
  if (set_) ::unsetenv("TMPDIR");
#endif
}

HostSetup& Grader::setup() {
  if (!setup_) setup_ = std::make_unique<HostSetup>();
  return *setup_;
}

void Grader::restart() {
  if (!setup_) return;
  setup_->host.quitter();
  setup_->host.release();
  setup_.reset();
}

void Grader::place(const std::string& file, const std::string& target) {
  std::error_code ec;
  if (!password_) {
    fs::copy_file(pathFromUtf8(file), pathFromUtf8(target), fs::copy_options::overwrite_existing,
                  ec);
    if (ec)
      throw ole::Error(
          ole::vb::PathFileAccessError, u"k72058",
          text::utf16("the file cannot be copied into the work folder: " + ec.message()));
    return;
  }
  // The trainer opens the file with its password in Word and saves it without the protection
  // under the exercise's name: the component then opens it as it opens any exercise document.
  // The Word that the component holds does it between two questions; before the first, a Word
  // started for this alone.
  ole::ComPtr<ole::IDispatch> held = setup().host.application();
  bool own = !held;
  ole::Late word(own ? ole::createObject(kWordProgId) : held);
  auto quitOwn = [&] {
    if (own) {
      try {
        word.call("Quit", {ole::Named{"SaveChanges", 0}});
      } catch (const ole::Error&) {
      }
    }
  };
  try {
    // Word finds a name without a folder in its own current folder, not in the tool's.
    std::string absolute = utf8Path(fs::absolute(pathFromUtf8(file), ec));
    ole::Late doc =
        word["Documents"].call("Open", {ole::Named{"FileName", text::utf16(absolute)},
                                        ole::Named{"PasswordDocument", text::utf16(*password_)}});
    if (doc["HasPassword"].toBool()) {
      doc.put("Password", u"");
      doc.call("SaveAs", {ole::Named{"FileName", text::utf16(target)}});
      doc.call("Close", {ole::Named{"SaveChanges", 0}});
    } else {
      doc.call("Close", {ole::Named{"SaveChanges", 0}});
      fs::copy_file(pathFromUtf8(file), pathFromUtf8(target), fs::copy_options::overwrite_existing,
                    ec);
      if (ec)
        throw ole::Error(
            ole::vb::PathFileAccessError, u"k72058",
            text::utf16("the file cannot be copied into the work folder: " + ec.message()));
    }
  } catch (...) {
    quitOwn();
    throw;
  }
  quitOwn();
}

Json Grader::judge(const std::string& file) {
  auto start = std::chrono::steady_clock::now();
  Json record;
  std::error_code ec;
  if (!fs::exists(pathFromUtf8(file), ec)) {
    record = notJudged(file, toolError(ole::vb::FileNotFound, "File not found"),
                       "the file does not exist");
  } else if (!fs::is_regular_file(pathFromUtf8(file), ec)) {
    record = notJudged(file, toolError(ole::vb::PathFileAccessError, "Path/File access error"),
                       "it is not a file");
  } else {
    std::string folder = setup().run.workFolder() + "grade-" + std::to_string(++folders_) + "/";
    record = judgeIn(file, folder);
    fs::remove_all(pathFromUtf8(folder), ec);
  }
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  record["ms"] = std::round(ms * 10) / 10;
  return record;
}

Json Grader::judgeIn(const std::string& file, const std::string& folder) {
  HostCalls* host = &setup().host;
  try {
    // The learner's file stands for the exercise document; the question's other work files (the
    // picture of 420) are delivered as shipped.
    std::vector<std::string> sources = workFileSources(question_);
    std::error_code ec;
    fs::create_directories(pathFromUtf8(folder), ec);
    place(file, folder + sources.front());
    for (size_t i = 1; i < sources.size(); ++i) {
      fs::path from = pathFromUtf8(dataFolder()) / "exercises" / pathFromUtf8(sources[i]);
      if (!fs::copy_file(from, pathFromUtf8(folder + sources[i]),
                         fs::copy_options::overwrite_existing, ec))
        throw ole::Error(ole::vb::PathFileAccessError, u"k72058",
                         text::utf16("the exercise file " + sources[i] +
                                     " cannot be delivered: " + ec.message()));
    }
  } catch (const ole::Error& e) {
    Json error = errorJson(e.info());
    restart();
    if (e.number() == kWrongPassword || e.number() == kFileCorrupted)
      return notJudged(file, error, initFailure(error, password_.has_value()));
    return notJudged(file, error, "the file cannot be placed: " + humanError(error));
  }
  Json init = host->initQuestion(question_, folder, true, std::nullopt);
  if (!init.value("ok", false)) {
    Json r = notJudged(file, init["error"], initFailure(init["error"], password_.has_value()));
    host->fermer();
    restart();
    return r;
  }
  Json test = host->testePoint();
  if (!test.value("ok", false)) {
    Json r = notJudged(file, test["error"], "TestePoint failed: " + humanError(test["error"]));
    host->fermer();
    restart();
    return r;
  }
  Json verdict = host->verdict();
  verdict.erase("op");
  for (auto& [name, value] : verdict.items()) {
    if (!hasError(value)) continue;
    Json r = notJudged(file, value["error"], name + " failed: " + humanError(value["error"]));
    host->fermer();
    restart();
    return r;
  }
  Json record = Json::object();
  record["file"] = file;
  record["ok"] = true;
  for (auto& [name, value] : verdict.items()) record[name] = value;
  record["explanation"] = verdictExplanation(question_, record);
  // What the checks read, while the document is still open as they saw it.
  if (look_ && host->application()) {
    try {
      record["look"] = describeDocument(ole::Late(host->application()));
    } catch (const ole::Error& e) {
      record["look"] = Json::object();
      record["look"]["error"] = errorJson(e.info());
    }
  }
  // A close-down that fails does not change the verdict; the next file gets a fresh Word.
  if (!host->fermer().value("ok", false)) restart();
  return record;
}

}  // namespace cli
