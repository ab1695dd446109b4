#pragma once
// Drives one question's TestePoint against a scripted Word: a base answer for a right
// document, the case's changes on top, then the verdict as the host reads it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "checks/question_factory.h"
#include "checks/scripted_word.h"
#include "contract/remonte_erreur.h"
#include "platform/automation/late.h"
#include "platform/unicode/unicode.h"

namespace checks_test {

using Values = std::map<std::string, ole::Variant>;
using Errors = std::map<std::string, int32_t>;

struct Case {
  const char* name;
  Values changes;
  std::u16string cause;
  std::vector<std::u16string> complement = {};
  Errors errors = {};
};

inline void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

struct Verdict {
  std::u16string cause;
  std::vector<std::u16string> complement;
  bool bravo = true;
};

class CheckRun {
 public:
  explicit CheckRun(int32_t number) : number_(number), q_(k72058::createQuestion(number)) {
    ole::Variant app(word.app);
    q_.call("Prepare", {ole::Variant::byRef(&app), u"C:\\Travail\\"});
    word.state->log.clear();
  }
  void given(const Values& values, const Errors& errors = {}) {
    for (auto& [k, v] : values) word.set(k, v);
    for (auto& [k, n] : errors) word.fail(k, n);
  }
  void run() { q_.call("TestePoint"); }
  // Runs and returns the error that left TestePoint.
  ole::Error runFailing() {
    try {
      run();
    } catch (const ole::Error& e) {
      return e;
    }
    ADD_FAILURE() << "TestePoint raised no error";
    return ole::Error(0);
  }
  Verdict verdict() const {
    Verdict v;
    v.cause = q_["CauseErreur"].toString();
    v.bravo = q_["BravoNuance"].toBool();
    ole::Late list = q_["ComplementInfo"];
    int32_t n = list.call("count").toLong();
    for (int32_t i = 1; i <= n; ++i) v.complement.push_back(list.call("item", {i}).toString());
    return v;
  }
  std::u16string reportedSource(const std::u16string& wordSource = u"Microsoft Word") const {
    return k72058::locatedSource(text::utf16("Question0" + std::to_string(number_)), u"TestePoint",
                                 wordSource);
  }
  const scripted::State& st() const { return *word.state; }

  scripted::Word word;

 private:
  int32_t number_;
  ole::Late q_;
};

// Runs a case over the base answer and checks code, complement and BravoNuance.
inline void expectCase(int32_t number, const Values& base, const Case& c) {
  CheckRun r(number);
  r.given(base);
  r.given(c.changes, c.errors);
  r.run();
  Verdict v = r.verdict();
  EXPECT_EQ(text::utf8(v.cause), text::utf8(c.cause));
  std::vector<std::string> got, want;
  for (auto& s : v.complement) got.push_back(text::utf8(s));
  for (auto& s : c.complement) want.push_back(text::utf8(s));
  EXPECT_EQ(got, want);
  EXPECT_FALSE(v.bravo);
}

}  // namespace checks_test
