#include "platform/word/app/word_home.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/machine/machine.h"
#include "platform/machine/scratch_folders.h"
#include "platform/unicode/unicode.h"

namespace fs = std::filesystem;

namespace eword {

WordHome::WordHome() = default;

WordHome::~WordHome() {
  if (temporary_ && !base_.empty()) platform::removeScratchFolder(text::utf8(base_));
}

WordHome& WordHome::current() {
  return platform::Machine::current().service<WordHome>();
}

const std::u16string& WordHome::base() {
  if (!base_.empty()) return base_;
  if (const char* env = std::getenv("K72058_WORD_HOME"); env && *env) {
    std::error_code ec;
    fs::create_directories(env, ec);
    base_ = text::utf16(fs::absolute(env, ec).lexically_normal().string());
    while (base_.size() > 1 && base_.back() == u'/') base_.pop_back();
    return base_;
  }
  std::string made = platform::makeScratchFolder("k72058-word-");
  if (!made.empty()) {
    base_ = text::utf16(made);
    temporary_ = true;
  } else {
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    base_ = text::utf16(ec ? std::string("/tmp") : tmp.string());
  }
  return base_;
}

std::u16string WordHome::folder(const char* relative) {
  std::u16string p = base() + u"/" + text::utf16(relative);
  std::error_code ec;
  fs::create_directories(fs::path(p), ec);  // from UTF-16: the folder's name whatever the system
  return p;
}

std::u16string WordHome::userTemplates() {
  return folder("Application Data/Microsoft/Modèles");
}
std::u16string WordHome::documents() {
  return folder("Mes documents");
}
std::u16string WordHome::startup() {
  return folder("Application Data/Microsoft/Word/DEMARRAGE");
}

}  // namespace eword
