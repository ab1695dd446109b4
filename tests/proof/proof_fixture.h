#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/unicode/unicode.h"
#include "platform/word/app/word_home.h"
#include "platform/word/app/word_instance.h"
#include "word/word_fixture.h"

namespace k7proof {

namespace fs = std::filesystem;

// What a folder tree holds: every entry with its kind, size and time of last change.
struct TreeEntry {
  bool folder = false;
  uintmax_t size = 0;
  fs::file_time_type changed;
  bool operator==(const TreeEntry&) const = default;
};
using Tree = std::map<std::string, TreeEntry>;

// The tree under root, leaving out the folders in `skip` (and what they hold).
inline Tree snapshot(const fs::path& root, const std::vector<fs::path>& skip) {
  Tree t;
  std::error_code ec;
  auto skipped = [&](const fs::path& p) {
    for (const auto& s : skip) {
      auto rel = p.lexically_relative(s);
      if (!rel.empty() && *rel.begin() != "..") return true;
    }
    return false;
  };
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    const fs::path& p = it->path();
    if (skipped(p)) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    // A folder counts by what it holds (its entries are listed themselves), a file by its
    // size and time of last change.
    TreeEntry e;
    e.folder = it->is_directory();
    if (!e.folder) {
      e.size = it->file_size(ec);
      e.changed = it->last_write_time(ec);
    }
    t[p.lexically_relative(root).string()] = e;
  }
  return t;
}

// What differs between two snapshots, one line a path.
inline std::string differences(const Tree& before, const Tree& after) {
  std::string out;
  for (const auto& [p, e] : before) {
    auto it = after.find(p);
    if (it == after.end())
      out += "removed " + p + "\n";
    else if (!(it->second == e))
      out += "changed " + p + "\n";
  }
  for (const auto& [p, e] : after)
    if (!before.count(p)) out += "added " + p + "\n";
  return out;
}

// A machine of the test's own with the embedded Word installed, inside a sandbox folder that
// holds everything the run may touch: Word's user folders (templates, documents), the process's
// current folder, and the work folders the test makes. `untouched()` then tells whether anything
// outside the work and template folders changed.
class ProofMachine : public ::testing::Test {
 public:
  fs::path sandbox;
  fs::path home;  // Word's user folders
  fs::path cwd;   // the process's current folder during the test
  std::optional<platform::Machine> machine;
  std::vector<fs::path> allowed;  // the work and template folders
  Tree before;

  void SetUp() override { makeSandbox(); }
  // The sandbox, the process's current folder in it, and a machine.
  void makeSandbox() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (auto& c : name)
      if (c == '/') c = '_';
    // The process id keeps runs of the same test from two builds apart.
    sandbox = scratchRoot() / ("k7proof-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(sandbox);
    home = sandbox / "home";
    cwd = sandbox / "cwd";
    fs::create_directories(home);
    fs::create_directories(cwd);
    ::setenv("K72058_WORD_HOME", home.c_str(), 1);
    oldCwd_ = fs::current_path();
    fs::current_path(cwd);
    startMachine();
  }
  // A fresh machine in the sandbox (the one before it ends first).
  void startMachine() {
    machine.reset();
    machine.emplace();
    eword::installWord();
    // Word's user folders exist from here on, as they do on a machine where Word has run.
    templates = fs::path(text::utf8(eword::WordHome::current().userTemplates())) / "Corvat Modèles";
    (void)eword::WordHome::current().documents();
    allowed.push_back(templates);
    registry_ = registryState();
  }
  void TearDown() override {
    machine.reset();
    fs::current_path(oldCwd_);
    ::unsetenv("K72058_WORD_HOME");
    std::error_code ec;
    fs::permissions(sandbox, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(sandbox, ec); !ec && it != fs::end(it);
         it.increment(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(sandbox, ec);
  }

  // Where sandboxes go: a memory file system when the machine has one (the embedded Word flushes
  // every save to the disk, which a run of hundreds of cycles would otherwise wait for), else the
  // temporary folder.
  static fs::path scratchRoot() {
    std::error_code ec;
    fs::path shm = "/dev/shm";
    if (fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0) return shm;
    return fs::temp_directory_path();
  }

  // A work folder in the sandbox (made unless `make` is false), as the host gives it: with the
  // final separator.
  std::u16string workFolder(const std::string& name, bool make = true) {
    fs::path p = sandbox / name;
    if (make) fs::create_directories(p);
    allowed.push_back(p);
    return text::utf16(p.string()) + u"/";
  }
  // The shipped exercise file of a question, copied into a folder under its source name.
  static void deliver(int32_t question, const fs::path& folder) {
    std::string n = std::to_string(question - 400);
    if (n.size() == 1) n = "0" + n;
    fs::path src = fs::path(K72058_SOURCE_DIR) / "data/exercises" / ("072058" + n + ".doc");
    fs::copy_file(src, folder / src.filename(), fs::copy_options::overwrite_existing);
    if (question == 420)
      fs::copy_file(fs::path(K72058_SOURCE_DIR) / "data/exercises/07205820.jpg",
                    folder / "07205820.jpg", fs::copy_options::overwrite_existing);
  }
  static fs::path native(const std::u16string& folder) { return fs::path(text::utf8(folder)); }

  // Starts watching: what is there now may not change, outside the allowed folders.
  void watch() { before = snapshot(sandbox, allowed); }
  // Empty when nothing outside the work and template folders changed since watch().
  std::string touched() const {
    std::string d = differences(before, snapshot(sandbox, allowed));
    if (registryState() != registry_) d += "changed the class registry file\n";
    return d;
  }

  fs::path templates;

 private:
  static std::optional<TreeEntry> registryState() {
    const char* r = std::getenv("K72058_REGISTRY");
    std::error_code ec;
    if (!r || !fs::exists(r, ec)) return std::nullopt;
    return TreeEntry{false, fs::file_size(r, ec), fs::last_write_time(r, ec)};
  }
  fs::path oldCwd_;
  std::optional<TreeEntry> registry_;
};

}  // namespace k7proof
