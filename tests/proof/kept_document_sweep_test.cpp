// A fault sweep across two questions with a learner's report kept open in the component's own
// Word: the host holds no Word, so InitQuestion starts one; the learner writes a report there,
// saves it once in a folder of their own and changes it; the host calls Fermer; the learner
// changes the report again; the host calls InitQuestion for the next question; the learner
// changes it once more; the host calls Quitter, which quits that Word.
//
// A clean cycle counts the automation calls that Fermer, the second InitQuestion and Quitter make
// on that Word; then for every k the cycle runs again with the k-th of those calls failing once
// (Word's error 4198), and again with Word's process ending at it. The learner's own calls are
// never faulted. Every run must end, give the host sound errors only, and lose nothing of the
// report: with a failure, its last text is in its file or still open in the running Word; with
// Word's process ended, its file holds one of the texts it was given (what was not saved died
// with the process).
#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include "platform/word/sim/sim.h"
#include "proof/proof_fixture.h"
#include "proof/sweep_support.h"

using namespace k7proof;
using k7test::Host;
using ole::Late;
using ole::Variant;

namespace {

// The report's texts: saved once, then each change the learner makes.
const std::array<std::u16string, 4> kTexts = {
    u"Rapport de stage, première version", u"Rapport de stage, changé pendant 401",
    u"Rapport de stage, changé après Fermer", u"Rapport de stage, changé pendant 402"};

// The host calls swept, in their order.
constexpr int kSegments = 3;
const char* const kSegmentNames[kSegments] = {"Fermer", "InitQuestion", "Quitter"};

struct CycleResult {
  std::array<int64_t, kSegments> calls{};  // calls of each swept host call on the Word
  std::vector<CallResult> host;
  std::u16string last;    // the report's last text the learner gave
  std::u16string onDisk;  // what its file holds
  bool readable = false;
  bool wordAlive = false;
  std::u16string open;  // its text in the running Word, when open there
  bool isOpen = false;
};

class KeptDocumentSweep : public ProofMachine, public ::testing::WithParamInterface<Fault> {
 protected:
  // One cycle on a fresh machine; the fault, when there is one, strikes the call `k` counted
  // over the swept host calls, whose lengths `lengths` the clean cycle gave.
  CycleResult run(Fault fault, int64_t k, const std::array<int64_t, kSegments>& lengths) {
    std::error_code ec;
    fs::remove_all(sandbox / "travail", ec);
    fs::remove_all(sandbox / "mes rapports", ec);
    startMachine();
    CycleResult r;
    std::u16string work = workFolder("travail");
    deliver(401, native(work));
    deliver(402, native(work));
    fs::create_directories(sandbox / "mes rapports");
    fs::path reportPath = sandbox / "mes rapports" / "rapport.doc";
    const std::u16string report = text::utf16(reportPath.string());
    {
      Host host;  // no Word: the component starts its own
      auto record = [&](const char* call, ole::HRESULT h) {
        r.host.push_back(callResult(call, h, host.error));
      };
      record("InitQuestion 401", host.init(401, work));
      std::shared_ptr<eword::WordInstance> word = eword::sim::instanceOf(host.application);
      if (!word) {
        ADD_FAILURE() << "the first InitQuestion gave no Word of its own";
        return r;
      }
      // The learner's own hands on that Word: open the report again if it is not open, give it
      // a text. A refused call is the learner's concern; the text is then not given.
      auto edit = [&](const std::u16string& t) {
        try {
          Late w(word->application());
          bool open = false;
          for (auto& d : word->documents()) open = open || d->name == u"rapport.doc";
          if (!open) w["Documents"].call("Open", {Variant(report)});
          w["Documents"]
              .call("Item", {Variant(u"rapport.doc")})
              .call("Range")
              .put("Text", Variant(t));
          r.last = t;
        } catch (const ole::Error&) {
        }
      };
      {
        Late w(word->application());
        Late doc = w["Documents"].call("Add");
        doc.call("Range").put("Text", Variant(kTexts[0]));
        doc.call("SaveAs", {Variant(report)});
      }
      edit(kTexts[1]);

      int64_t start = 0;
      auto swept = [&](int s, const std::function<ole::HRESULT()>& call) {
        int64_t local = k - start;
        if (fault != Fault::None && local >= 0 && local < lengths[s]) {
          if (fault == Fault::FailOnce) eword::sim::failAfter(*word, local);
          if (fault == Fault::Kill) eword::sim::killAfter(*word, local);
        }
        int64_t before = eword::sim::callCount(*word);
        record(kSegmentNames[s], call());
        r.calls[s] = eword::sim::callCount(*word) - before;
        eword::sim::clearFaults(*word);
        start += lengths[s];
      };
      swept(0, [&] { return host.fermer(); });
      edit(kTexts[2]);
      swept(1, [&] { return host.init(402, work); });
      edit(kTexts[3]);
      swept(2, [&] { return host.quitter(); });

      r.wordAlive = word->alive();
      if (r.wordAlive) {
        for (auto& d : word->documents())
          if (d->name == u"rapport.doc") {
            r.isOpen = true;
            r.open = Late(word->application())["Documents"]
                         .call("Item", {Variant(u"rapport.doc")})
                         .call("Range")["Text"]
                         .toString();
          }
      }
    }
    if (auto onDisk = textOnDisk(reportPath)) {
      r.onDisk = *onDisk;
      r.readable = true;
    }
    machine.reset();
    return r;
  }

  void expectNothingLost(const CycleResult& r, Fault fault, const std::string& where) {
    for (const auto& c : r.host) expectHostCallSound(c, where);
    ASSERT_TRUE(r.readable) << where << ": the report's file is gone or damaged";
    if (fault == Fault::Kill) {
      bool known = false;
      for (const auto& t : kTexts) known = known || r.onDisk == t + u"\r";
      EXPECT_TRUE(known) << where << ": the report holds \"" << text::utf8(r.onDisk) << "\"";
      return;
    }
    bool kept = r.onDisk == r.last + u"\r" || (r.isOpen && r.open == r.last + u"\r");
    EXPECT_TRUE(kept) << where << ": the report's last text \"" << text::utf8(r.last)
                      << "\" is lost; its file holds \"" << text::utf8(r.onDisk) << "\""
                      << (r.wordAlive ? (r.isOpen ? ", Word holds \"" + text::utf8(r.open) + "\""
                                                  : ", Word runs without it")
                                      : ", Word is gone");
  }
};

TEST_P(KeptDocumentSweep, NothingOfTheReportIsLost) {
  const Fault fault = GetParam();
  Watchdog dog;
  dog.arm("clean cycle", std::chrono::seconds(120));
  CycleResult clean = run(Fault::None, 0, {});
  dog.disarm();
  for (const auto& c : clean.host)
    ASSERT_TRUE(ole::succeeded(c.h))
        << c.call << ": error " << c.info.number << " " << text::utf8(c.info.description);
  // Done right: the report was saved by Quitter with its last change, and Word is gone.
  EXPECT_EQ(clean.onDisk, kTexts[3] + u"\r");
  EXPECT_FALSE(clean.wordAlive);
  int64_t n = 0;
  for (int64_t c : clean.calls) {
    ASSERT_GT(c, 0);
    n += c;
  }

  int runsWithError = 0;
  auto started = std::chrono::steady_clock::now();
  for (int64_t k = 0; k < n; ++k) {
    std::string where = std::string(faultName(fault)) + " at call " + std::to_string(k) + " of " +
                        std::to_string(n);
    dog.arm(where, std::chrono::seconds(60));
    CycleResult r = run(fault, k, clean.calls);
    dog.disarm();
    expectNothingLost(r, fault, where);
    bool anyError = false;
    for (const auto& c : r.host) anyError = anyError || ole::failed(c.h);
    runsWithError += anyError;
    if (::testing::Test::HasFailure()) break;  // the first failing run says enough
  }
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "%s: Fermer %lld, InitQuestion %lld, Quitter %lld calls; %lld runs, %d with a host "
      "error, %.1f s\n",
      faultName(fault), static_cast<long long>(clean.calls[0]),
      static_cast<long long>(clean.calls[1]), static_cast<long long>(clean.calls[2]),
      static_cast<long long>(n), runsWithError, seconds);
}

INSTANTIATE_TEST_SUITE_P(Faults, KeptDocumentSweep, ::testing::Values(Fault::FailOnce, Fault::Kill),
                         [](const auto& info) {
                           return std::string(info.param == Fault::Kill ? "Kill" : "FailOnce");
                         });

}  // namespace
