#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/automation/activation.h"
#include "platform/machine/machine.h"

namespace k7test {

// A fresh machine whose class registry is a file in a temporary folder of its own, so that no
// test reads or writes the user's registry.
class TempRegistry : public ::testing::Test {
 protected:
  TempRegistry() {
    static std::atomic<int> serial{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("k72058-registry-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "registry.json").string();
    ole::ClassRegistry::current().useFile(path_);
  }
  ~TempRegistry() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  const std::string& path() const { return path_; }
  std::string dir() const { return dir_.string(); }
  bool fileExists() const { return std::filesystem::exists(path_); }
  std::string fileText() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void writeFile(const std::string& text) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << text;
  }
  ole::ClassRegistry& registry() { return ole::ClassRegistry::current(); }

 private:
  platform::Machine machine_;
  std::filesystem::path dir_;
  std::string path_;
};

}  // namespace k7test
