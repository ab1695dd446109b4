#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "platform/automation/activation.h"
#include "platform/automation/late.h"
#include "platform/machine/machine.h"
#include "platform/unicode/unicode.h"
#include "platform/word/app/word_instance.h"
#include "support/error_of.h"

using k7test::errorOf;

namespace eword::testing {

// A fresh machine with the embedded Word installed, a registry file of its own and a scratch
// folder for documents.
class WordTest : public ::testing::Test {
 protected:
  platform::Machine machine;
  std::filesystem::path scratch;

  void SetUp() override {
    scratch = std::filesystem::temp_directory_path() /
              ("k7word-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    ole::ClassRegistry::current().useFile((scratch / "registry.json").string());
    installWord();
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
  }

  // A path in the scratch folder (the folder itself, without a separator, for "").
  std::u16string path(const std::string& name) const {
    return text::utf16(name.empty() ? scratch.string() : (scratch / name).string());
  }
  ole::Late startWord() { return ole::Late(ole::createObject("Word.Application.11")); }
};

}  // namespace eword::testing
