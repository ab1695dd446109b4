// Fault sweeps: a whole exercise as a host and a learner make it, with each automation call that
// reaches Word failing once, and with Word's process ending at each call in turn.
//
// The cycle: the learner works in Word on a letter of theirs, saved in a folder of its own and
// left open with a change not yet saved; the host, holding that Word, calls InitQuestion; the
// learner gives the model answer; the host calls TestePoint, reads the four getters, calls Fermer
// and Quitter. A clean cycle counts the calls it makes on the learner's Word (N); then for every
// k from 0 to N-1 the cycle runs again with call k failing once (Word's error 4198), and again
// with Word's process ending at call k (that call and every later one on it raise 462).
//
// Every run must end (a watchdog bounds it), never crash (the sweep runs under the sanitizers in
// CI), give the host at each call success or an error with a number, a description and a source
// that locates it ("DLL K72058 - CLASSE ...") or is Word's own; and leave the learner's letter
// as Word had saved it or as the close-down saved it, never lost or damaged.
//
// Every exercise is swept: its delivered document (data/exercises/072058NN.doc) and its model
// answer (data/answers/04NN-model.k7) must both be there, and a missing one fails its sweep.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include "cli/script/evaluator.h"
#include "cli/script/parser.h"
#include "platform/word/sim/sim.h"
#include "proof/proof_fixture.h"
#include "proof/sweep_support.h"

using namespace k7proof;
using k7test::Host;
using ole::Late;
using ole::Variant;

namespace {

struct Exercise {
  int32_t question = 0;
  std::string answer;   // the model answer's text
  std::string missing;  // the files of the exercise that are not there, if any
};
std::ostream& operator<<(std::ostream& o, const Exercise& e) {
  return o << e.question;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The 23 exercises in order, each with its model answer, or with the files it lacks.
std::vector<Exercise> sweptExercises() {
  std::vector<Exercise> out;
  fs::path data = fs::path(K72058_SOURCE_DIR) / "data";
  for (int q = 401; q <= 423; ++q) {
    std::string nn = std::to_string(q - 400 + 100).substr(1);
    fs::path doc = data / "exercises" / ("072058" + nn + ".doc");
    fs::path answer = data / "answers" / ("04" + nn + "-model.k7");
    Exercise e{q, {}, {}};
    for (const fs::path& p : {doc, answer})
      if (!fs::is_regular_file(p)) e.missing += p.string() + " ";
    if (e.missing.empty()) e.answer = readFile(answer);
    out.push_back(std::move(e));
  }
  return out;
}

struct RunResult {
  int64_t calls = 0;  // automation calls that reached the learner's Word
  std::vector<CallResult> host;
  std::u16string cause;
  bool erreurGenerale = false;
  std::u16string letterOnDisk;  // the learner's letter as its file holds it
  bool letterReadable = false;
};

class FaultSweep : public ProofMachine, public ::testing::WithParamInterface<Exercise> {
 protected:
  static constexpr const char16_t* kSaved = u"Lettre de motivation, version enregistrée";
  static constexpr const char16_t* kChanged = u"Lettre de motivation, version modifiée";

  // One cycle on a fresh machine; the fault, when there is one, is armed on the learner's Word
  // at call k.
  RunResult run(const Exercise& ex, Fault fault, int64_t k) {
    std::error_code ec;
    fs::remove_all(sandbox / "travail", ec);
    fs::remove_all(sandbox / "mes lettres", ec);
    startMachine();
    RunResult r;
    fs::path letterPath;
    {
      std::u16string work = workFolder("travail");
      deliver(ex.question, native(work));
      fs::path learnerFolder = sandbox / "mes lettres";
      fs::create_directories(learnerFolder);
      letterPath = learnerFolder / "Lettre.doc";

      std::shared_ptr<eword::WordInstance> learner = eword::sim::start();
      Late word(learner->application());
      Late letter = word["ActiveDocument"];
      letter.call("Range").put("Text", Variant(std::u16string(kSaved)));
      letter.call("SaveAs", {Variant(text::utf16(letterPath.string()))});
      letter.call("Range").put("Text", Variant(std::u16string(kChanged)));
      letter = Late();
      word = Late();

      Host host;
      host.application = learner->application();
      host.handle = learner->mainWindow();
      auto script = cli::script::parseScript(ex.answer);

      eword::sim::resetCallCount(*learner);
      if (fault == Fault::FailOnce) eword::sim::failAfter(*learner, k);
      if (fault == Fault::Kill) eword::sim::killAfter(*learner, k);

      auto record = [&](const char* call, ole::HRESULT h) {
        r.host.push_back(callResult(call, h, host.error));
      };
      record("InitQuestion", host.init(ex.question, work));
      // The learner gives the model answer in the Word the host holds; a statement Word
      // refuses is the learner's concern, and the learner goes on.
      cli::script::Evaluator learnerInWord([&] {
        if (!host.application) throw ole::Error(ole::vb::ObjectNotSet);
        return Late(host.application);
      });
      for (const auto& line : script) {
        if (!line.ok()) ADD_FAILURE() << "model answer line " << line.line << ": " << line.error;
        if (const auto* w = std::get_if<cli::script::WordStatement>(&*line.statement)) {
          try {
            learnerInWord.execute(*w);
          } catch (const ole::Error&) {
          }
        }
      }
      record("TestePoint", host.testePoint());
      int16_t b = 0;
      record("ErreurGenerale", host.record(host.module->get_ErreurGenerale(&b)));
      r.erreurGenerale = b != 0;
      ole::BStr cause;
      record("CauseErreur", host.record(host.module->get_CauseErreur(cause.out())));
      r.cause = cause.str();
      record("BravoNuance", host.record(host.module->get_BravoNuance(&b)));
      k90000::ComplementInfo* complement = nullptr;
      record("Complement", host.record(host.module->get_Complement(&complement)));
      if (complement) complement->Release();
      record("Fermer", host.fermer());
      record("Quitter", host.quitter());
      r.calls = eword::sim::callCount(*learner);
      eword::sim::clearFaults(*learner);
    }
    // Word may still be running (it is the learner's); the letter is judged by its file.
    if (auto onDisk = textOnDisk(letterPath)) {
      r.letterOnDisk = *onDisk;
      r.letterReadable = true;
    }
    machine.reset();
    return r;
  }

  // What every run must give; `where` names the run in messages.
  void expectSound(const RunResult& r, const std::string& where) {
    for (const auto& c : r.host) expectHostCallSound(c, where);
    EXPECT_TRUE(r.letterReadable) << where << ": the learner's letter is gone or damaged";
    if (r.letterReadable) {
      bool saved = r.letterOnDisk == std::u16string(kSaved) + u"\r";
      bool changed = r.letterOnDisk == std::u16string(kChanged) + u"\r";
      EXPECT_TRUE(saved || changed)
          << where << ": the letter holds \"" << text::utf8(r.letterOnDisk) << "\"";
    }
  }

  void sweep(Fault fault) {
    const Exercise& ex = GetParam();
    ASSERT_TRUE(ex.missing.empty())
        << "exercise " << ex.question << " cannot be swept: missing " << ex.missing;
    Watchdog dog;
    dog.arm("clean cycle of " + std::to_string(ex.question), std::chrono::seconds(120));
    RunResult clean = run(ex, Fault::None, 0);
    dog.disarm();
    const int64_t n = clean.calls;
    ASSERT_GT(n, 0);
    // The clean cycle is an exercise done right: every call succeeds, the model answer is judged
    // right, and the close-down saved the letter with its change.
    for (const auto& c : clean.host)
      EXPECT_TRUE(ole::succeeded(c.h))
          << c.call << ": error " << c.info.number << " " << text::utf8(c.info.description) << " ("
          << text::utf8(c.info.source) << ")";
    EXPECT_FALSE(clean.erreurGenerale);
    EXPECT_EQ(clean.cause, u"");
    EXPECT_EQ(clean.letterOnDisk, std::u16string(kChanged) + u"\r");

    std::map<std::string, int> outcomes;  // "call: kind" -> count
    std::map<Outcome, int> byKind;
    int runsWithError = 0;
    // K7_SWEEP_VERBOSE=1 prints the outcome of every host call of every run.
    const bool verbose = std::getenv("K7_SWEEP_VERBOSE") != nullptr;
    auto started = std::chrono::steady_clock::now();
    for (int64_t k = 0; k < n; ++k) {
      std::string where = std::string(faultName(fault)) + " at call " + std::to_string(k) + " of " +
                          std::to_string(n) + " (question " + std::to_string(ex.question) + ")";
      dog.arm(where, std::chrono::seconds(60));
      RunResult r = run(ex, fault, k);
      dog.disarm();
      expectSound(r, where);
      if (verbose) {
        std::string line = where + ":";
        for (const auto& c : r.host)
          line += " " + c.call + "=" +
                  (ole::succeeded(c.h) ? std::string("ok") : std::to_string(c.info.number));
        std::printf("%s\n", line.c_str());
      }
      bool anyError = false;
      for (const auto& c : r.host) {
        Outcome o = classify(c);
        ++byKind[o];
        if (o != Outcome::Ok) {
          anyError = true;
          ++outcomes[c.call + " " + outcomeName(o) + " " + std::to_string(c.info.number)];
        }
      }
      runsWithError += anyError;
      if (::testing::Test::HasFailure()) break;  // the first failing run says enough
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::ostringstream summary;
    summary << "question " << ex.question << ", " << faultName(fault) << ": N=" << n << ", runs "
            << n << ", runs with a host error " << runsWithError << ", host calls ok "
            << byKind[Outcome::Ok] << ", located " << byKind[Outcome::Located] << ", word "
            << byKind[Outcome::Word] << ", unlocated " << byKind[Outcome::Unlocated] << ", "
            << seconds << " s";
    for (const auto& [what, count] : outcomes) summary << "\n    " << what << ": " << count;
    std::printf("%s\n", summary.str().c_str());
    RecordProperty("N", static_cast<int>(n));
    RecordProperty("runsWithError", runsWithError);
  }
};

TEST_P(FaultSweep, EachCallFailingOnce) {
  sweep(Fault::FailOnce);
}
TEST_P(FaultSweep, WordsProcessEndingAtEachCall) {
  sweep(Fault::Kill);
}

INSTANTIATE_TEST_SUITE_P(Exercises, FaultSweep, ::testing::ValuesIn(sweptExercises()),
                         [](const auto& info) { return std::to_string(info.param.question); });

}  // namespace
