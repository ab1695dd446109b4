#pragma once
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "contract/host_interfaces.h"
#include "host/module_factory.h"
#include "platform/automation/activation.h"
#include "platform/automation/error.h"
#include "platform/automation/late.h"
#include "platform/machine/machine.h"
#include "platform/unicode/unicode.h"
#include "platform/windows/files.h"
#include "platform/windows/window_system.h"
#include "platform/word/app/word_instance.h"
#include "platform/word/sim/sim.h"
#include "support/error_of.h"

using k7test::errorOf;

namespace k7test {

namespace fs = std::filesystem;

// A fresh machine with the embedded Word installed and a work folder of the test's own.
class WordMachine : public ::testing::Test {
 protected:
  platform::Machine machine;
  fs::path dir;
  std::u16string work;  // the work folder, ending with a separator as the host gives it

  void SetUp() override {
    eword::installWord();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps runs of the same test from two builds apart.
    dir = fs::temp_directory_path() / ("k7lifecycle-" + std::to_string(::getpid()) + "-" +
                                       info->test_suite_name() + "-" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    work = text::utf16(dir.string()) + u"/";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // A Word of its own makes a document, `build` fills it, it is saved under `name` in the work
  // folder (with a password when one is given) and that Word quits.
  void makeFile(const std::u16string& name, const std::function<void(const ole::Late&)>& build,
                const std::u16string& password = u"") {
    ole::Late word(ole::createObject("Word.application.11"));
    ole::Late doc = word["Documents"].call("Add");
    build(doc);
    if (password.empty())
      doc.call("SaveAs", {ole::Variant(work + name)});
    else
      doc.call("SaveAs", {ole::Named{"FileName", ole::Variant(work + name)},
                          ole::Named{"Password", ole::Variant(password)}});
    word.call("Quit", {ole::Variant(int32_t{0})});
  }

  // The exercise file of a question: a few paragraphs and the bookmark "e01".
  void makeExercise(int32_t question) {
    makeFile(exerciseSource(question), [](const ole::Late& doc) {
      doc.call("Range").put("Text", ole::Variant(u"Inscriptions\rNom\rPrénom"));
      doc["Bookmarks"].call("Add", {ole::Variant(u"e01"), doc.call("Range", {0, 0}).variant()});
    });
  }
  static std::u16string exerciseSource(int32_t question) {
    std::string n = std::to_string(question - 400);
    if (n.size() == 1) n = "0" + n;
    return u"072058" + text::utf16(n) + u".doc";
  }

  bool exists(const std::u16string& name) const { return win::fileExists(work + name); }
  static std::shared_ptr<eword::WordInstance> wordOf(const ole::ComPtr<ole::IDispatch>& app) {
    return eword::sim::instanceOf(app);
  }
};

// The host's side of AbstractModule: one Module, the Word reference and window handle the
// host keeps, and the error information of the last failing call.
struct Host {
  ole::ComPtr<k90000::AbstractModule> module;
  ole::ComPtr<ole::IDispatch> application;
  int32_t handle = -1;
  std::optional<ole::ErrorInfo> error;

  Host() {
    auto d = k72058::createModule();
    module = d.as<k90000::AbstractModule>(k90000::IID_AbstractModule);
  }

  ole::HRESULT record(ole::HRESULT h) {
    error.reset();
    if (ole::failed(h)) error = ole::takeErrorInfo();
    return h;
  }
  ole::HRESULT init(int32_t question, const std::u16string& work) {
    ole::IDispatch* raw = application.detach();
    ole::BStr folder(work), modele(u"");
    ole::HRESULT h = module->InitQuestion(question, folder.get(), &raw, &handle, modele.get());
    application = ole::ComPtr<ole::IDispatch>::adopt(raw);
    return record(h);
  }
  ole::HRESULT quitter() {
    ole::IDispatch* raw = application.detach();
    ole::HRESULT h = module->Quitter(&raw, &handle);
    application = ole::ComPtr<ole::IDispatch>::adopt(raw);
    return record(h);
  }
  ole::HRESULT testePoint() { return record(module->TestePoint()); }
  ole::HRESULT fermer() { return record(module->Fermer()); }
  bool erreurGenerale() {
    int16_t b = 0;
    record(module->get_ErreurGenerale(&b));
    return b != 0;
  }
  std::u16string cause() {
    ole::BStr s;
    record(module->get_CauseErreur(s.out()));
    return s.str();
  }
  int32_t number() const { return error ? error->number : 0; }
  std::u16string source() const { return error ? error->source : u""; }
  ole::Late word() const { return ole::Late(application); }
};

// The located source text a host receives: "DLL K72058 - CLASSE " class LF CR " - SERVICE "
// procedure " - OBJET " and what came before.
inline std::u16string located(const std::u16string& cls, const std::u16string& proc,
                              const std::u16string& tail) {
  return u"DLL K72058 - CLASSE " + cls + u"\n\r - SERVICE " + proc + u" - OBJET " + tail;
}

// A Word the learner started (visible, with a blank document), which the host holds: its
// Application and its main window; the exercise file of question 401 in the work folder.
class LearnersWord : public WordMachine {
 protected:
  Host host;
  std::shared_ptr<eword::WordInstance> learner;

  void SetUp() override {
    WordMachine::SetUp();
    makeExercise(401);
    learner = eword::sim::start();
    host.application = learner->application();
    host.handle = learner->mainWindow();
  }
  win::WindowSystem& ws() { return win::WindowSystem::current(); }
};

}  // namespace k7test
