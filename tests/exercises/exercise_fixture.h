#pragma once
// Runs exercises end to end as a host and a learner do: the shipped exercise file delivered into
// a work folder, InitQuestion through AbstractModule (the component starts the embedded Word),
// the learner's actions in that Word through automation, TestePoint, then the verdict the host
// reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "word/word_fixture.h"

namespace exercises_test {

namespace fs = std::filesystem;
using ole::Late;
using ole::Named;
using ole::Variant;

// What the learner does in Word, reaching it through automation from the Application the host
// was handed.
struct Learner {
  Late word;

  Late doc() const { return word["ActiveDocument"]; }
  Late table(int32_t i = 1) const { return doc()["Tables"].call("Item", {i}); }
  Late cell(int32_t row, int32_t column, int32_t t = 1) const {
    return table(t).call("Cell", {row, column});
  }
  Late paragraph(int32_t i) const { return doc()["Paragraphs"].call("Item", {i})["Range"]; }
  Late range(int32_t start, int32_t end) const { return doc().call("Range", {start, end}); }
  // Types a text over the content of a cell.
  void type(int32_t row, int32_t column, const std::u16string& text, int32_t t = 1) const {
    cell(row, column, t)["Range"].put("Text", Variant(text));
  }
  void deleteBookmark(const char16_t* name) const {
    doc()["Bookmarks"].call("Item", {name}).call("Delete");
  }
  // The next `times` calls of a Word member fail with Word's error `number`.
  void fail(const std::string& member, int32_t number = 5941, int32_t times = 1) const {
    eword::sim::failMember(*eword::sim::instanceOf(word.object()), member, times, number);
  }
};

using Action = std::function<void(const Learner&)>;

// `first` (often the model answer), then `second`.
inline Action then(const Action& first, const Action& second) {
  return [=](const Learner& l) {
    first(l);
    second(l);
  };
}

// One case of an exercise: what the learner does, and the verdict the host then reads.
struct Case {
  const char* name;
  Action act;
  std::u16string cause;
  std::vector<std::u16string> complement = {};
  bool general = false;  // a general error: `cause` is then the general code
};

// A Word error that leaves the question's TestePoint: the host receives its number with the
// question's located source; CauseErreur holds what was written before it.
struct ErrorCase {
  const char* name;
  Action act;
  int32_t number;
  std::u16string causeLeft = u"";
};

inline void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}
inline void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.name;
}

struct Verdict {
  bool general = false;
  std::u16string cause;
  bool bravo = true;
  std::optional<std::vector<std::u16string>> complement;  // none: a null reference
};

class ExerciseTest : public k7test::WordMachine {
 protected:
  k7test::Host host;

  void TearDown() override {
    if (host.application) host.quitter();
    host.module.reset();
    WordMachine::TearDown();
  }

  // A fresh copy of the shipped exercise file of the question in the work folder, then
  // InitQuestion.
  void init(int32_t question) {
    const fs::path from =
        fs::path(K72058_SOURCE_DIR) / "data/exercises" / text::utf8(exerciseSource(question));
    fs::copy_file(from, dir / from.filename(), fs::copy_options::overwrite_existing);
    ASSERT_EQ(host.init(question, work), ole::S_OK) << text::utf8(host.source());
  }
  Learner learner() const { return Learner{host.word()}; }

  Verdict verdict() {
    Verdict v;
    v.general = host.erreurGenerale();
    v.cause = host.cause();
    int16_t bravo = 0;
    EXPECT_EQ(host.module->get_BravoNuance(&bravo), ole::S_OK);
    v.bravo = bravo != 0;
    k90000::ComplementInfo* list = nullptr;
    EXPECT_EQ(host.module->get_Complement(&list), ole::S_OK);
    if (list) {
      auto held = ole::ComPtr<k90000::ComplementInfo>::adopt(list);
      int32_t n = 0;
      EXPECT_EQ(held->count(&n), ole::S_OK);
      std::vector<std::u16string> items;
      for (int32_t i = 1; i <= n; ++i) {
        ole::BStr s;
        EXPECT_EQ(held->item(i, s.out()), ole::S_OK);
        items.push_back(s.str());
      }
      v.complement = items;
    }
    return v;
  }

  // Evaluates and compares the whole verdict with the case.
  void expectJudged(const Case& c) {
    ASSERT_EQ(host.testePoint(), ole::S_OK) << text::utf8(host.source());
    Verdict v = verdict();
    EXPECT_EQ(v.general, c.general);
    EXPECT_EQ(text::utf8(v.cause), text::utf8(c.cause));
    EXPECT_FALSE(v.bravo);
    // A general error stops before the question has made a list: on a first evaluation the
    // host then receives a null reference.
    if (c.general) {
      EXPECT_FALSE(v.complement.has_value());
      return;
    }
    ASSERT_TRUE(v.complement.has_value());
    std::vector<std::string> got, want;
    for (const auto& s : *v.complement) got.push_back("[" + text::utf8(s) + "]");
    for (const auto& s : c.complement) want.push_back("[" + text::utf8(s) + "]");
    EXPECT_EQ(got, want);
  }

  void runCase(int32_t question, const Case& c) {
    init(question);
    if (HasFatalFailure()) return;
    c.act(learner());
    expectJudged(c);
  }

  void runErrorCase(int32_t question, const ErrorCase& c) {
    init(question);
    if (HasFatalFailure()) return;
    c.act(learner());
    ASSERT_TRUE(ole::failed(host.testePoint())) << "TestePoint raised no error";
    EXPECT_EQ(host.number(), c.number);
    const std::u16string cls = u"Question0" + text::utf16(std::to_string(question));
    EXPECT_EQ(text::utf8(host.source()),
              text::utf8(k7test::located(cls, u"TestePoint", u"Microsoft Word")));
    EXPECT_FALSE(host.erreurGenerale());
    EXPECT_EQ(text::utf8(host.cause()), text::utf8(c.causeLeft));
  }

  // A first evaluation fails; the learner then does the exercise right: the second evaluation
  // still reports the earlier code. A fresh InitQuestion judges the same answer right.
  // `fix` mends what `before` did; `model` is the whole answer on a fresh document.
  void runSecondEvaluation(int32_t question, const Action& before, const std::u16string& first,
                           const Action& fix, const Action& model) {
    init(question);
    if (HasFatalFailure()) return;
    before(learner());
    ASSERT_EQ(host.testePoint(), ole::S_OK) << text::utf8(host.source());
    EXPECT_EQ(text::utf8(host.cause()), text::utf8(first));
    fix(learner());
    ASSERT_EQ(host.testePoint(), ole::S_OK) << text::utf8(host.source());
    Verdict again = verdict();
    EXPECT_FALSE(again.general);
    EXPECT_EQ(text::utf8(again.cause), text::utf8(first));
    ASSERT_TRUE(again.complement.has_value());
    EXPECT_TRUE(again.complement->empty());

    init(question);
    if (HasFatalFailure()) return;
    model(learner());
    expectJudged({"fresh", model, u""});
  }
  void runSecondEvaluation(int32_t question, const Action& before, const std::u16string& first,
                           const Action& model) {
    runSecondEvaluation(question, before, first, model, model);
  }
};

// The cases of one question, as a parameterised suite.
template <int Question>
class ExerciseCases : public ExerciseTest, public ::testing::WithParamInterface<Case> {
 protected:
  void run() { runCase(Question, GetParam()); }
};

template <int Question>
class ExerciseErrors : public ExerciseTest, public ::testing::WithParamInterface<ErrorCase> {
 protected:
  void run() { runErrorCase(Question, GetParam()); }
};

template <class C>
std::string caseName(const ::testing::TestParamInfo<C>& info) {
  return info.param.name;
}

}  // namespace exercises_test
