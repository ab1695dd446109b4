#include <chrono>
#include <cstdio>
#include <iostream>

#include "cli/commands.h"
#include "cli/demo/demo_runner.h"
#include "cli/host/exercise_files.h"
#include "cli/host/host_setup.h"

namespace cli {

namespace {

class NoOutput : public Output {
 public:
  void result(const Json&, const StatementContext&) override {}
};

// A table cell: the text cut (UTF-8 aware, the cut marked) to leave one blank before the next
// column, then padded to the width.
std::string fit(const std::string& s, size_t cellWidth) {
  size_t width = cellWidth - 1;
  size_t chars = 0, i = 0;
  std::string out;
  while (i < s.size()) {
    size_t len = 1;
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0xF0)
      len = 4;
    else if (c >= 0xE0)
      len = 3;
    else if (c >= 0xC0)
      len = 2;
    if (chars + 1 == width && i + len < s.size()) {
      out += "…";
      ++chars;
      break;
    }
    out += s.substr(i, len);
    i += len;
    ++chars;
  }
  while (chars++ < cellWidth) out += ' ';
  return out;
}

std::string milliseconds(double ms) {
  char buf[32];
  std::snprintf(buf, sizeof buf, ms < 10000 ? "%.0f ms" : "%.1f s", ms < 10000 ? ms : ms / 1000);
  return buf;
}

Json rowJson(const DemoRow& r) {
  Json j = Json::object();
  j["op"] = "demo";
  j["question"] = r.exercise->question;
  j["asks"] = r.exercise->asks;
  j["untouched"] = r.untouched.json;
  j["model"] = r.model.json;
  j["mistake"] = r.mistake.json;
  j["recorded"] = r.recorded.json;
  if (!r.exercise->recordedMistakeFile.empty()) j["recordedMistake"] = r.recordedMistake.json;
  j["ms"] = static_cast<int64_t>(r.milliseconds + 0.5);
  j["ok"] = r.ok();
  j["problems"] = r.problems;
  return j;
}

// The recorded answer's verdict, and the recorded mistake's after it when there is one.
std::string recordedCell(const DemoRow& r) {
  std::string s = r.recorded.cell();
  if (!r.exercise->recordedMistakeFile.empty()) s += ", " + r.recordedMistake.cell();
  return s;
}

}  // namespace

int demoCommand(bool json) {
  auto start = std::chrono::steady_clock::now();
  std::vector<DemoExercise> plan;
  try {
    plan = loadDemoPlan(dataFolder() + "/answers");
  } catch (const std::exception& e) {
    std::cerr << "k72058: " << e.what() << '\n';
    return 2;
  }
  HostSetup setup;
  RunFolder& run = setup.run;
  HostCalls& host = setup.host;
  NoOutput none;
  std::vector<DemoRow> rows;
  std::optional<std::string> quitError;
  {
    Session session(none, host, run);
    DemoRunner runner(session);
    if (!json)
      std::cout << fit("Q", 5) << fit("What the exercise asks", 48) << fit("Untouched", 12)
                << fit("Model", 12) << fit("Mistake", 12) << fit("Recorded", 20) << "Time\n";
    for (const auto& x : plan) {
      rows.push_back(runner.run(x));
      const DemoRow& r = rows.back();
      if (json) {
        std::cout << dumpLine(rowJson(r)) << '\n';
      } else {
        std::cout << fit(std::to_string(x.question), 5) << fit(x.asks, 48)
                  << fit(r.untouched.cell(), 12) << fit(r.model.cell(), 12)
                  << fit(r.mistake.cell(), 12) << fit(recordedCell(r), 20)
                  << milliseconds(r.milliseconds) << '\n';
      }
      std::cout.flush();
    }
    quitError = runner.finish();
  }
  host.release();
  double total =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  std::vector<int> missing, failing;
  for (const auto& r : rows) {
    if (!r.exercise->missing.empty()) {
      missing.push_back(r.exercise->question);
    } else if (!r.ok()) {
      failing.push_back(r.exercise->question);
    }
  }
  bool ok = missing.empty() && failing.empty() && !quitError;
  if (json) {
    Json s = Json::object();
    s["op"] = "demo-summary";
    s["ok"] = ok;
    s["exercises"] = rows.size();
    s["passed"] = rows.size() - missing.size() - failing.size();
    s["missing"] = missing;
    s["failing"] = failing;
    if (quitError) s["quit"] = *quitError;
    s["ms"] = static_cast<int64_t>(total + 0.5);
    std::cout << dumpLine(s) << '\n';
  } else {
    bool header = false;
    for (const auto& r : rows) {
      if (r.ok()) continue;
      if (!header) std::cout << "\n";
      header = true;
      std::cout << r.exercise->question << ":";
      for (size_t i = 0; i < r.problems.size(); ++i)
        std::cout << (i ? ";" : "") << " " << r.problems[i];
      std::cout << '\n';
    }
    if (quitError) std::cout << "Quitter: " << *quitError << '\n';
    std::cout << '\n' << rows.size() << " exercises in " << milliseconds(total) << ": ";
    if (ok) {
      std::cout << "every model answer and every recorded answer judged right, every untouched "
                   "document and every mistake judged wrong.\n";
    } else {
      std::cout << rows.size() - missing.size() - failing.size() << " demonstrated";
      if (!failing.empty()) {
        std::cout << ", " << failing.size() << " failing (";
        for (size_t i = 0; i < failing.size(); ++i) std::cout << (i ? " " : "") << failing[i];
        std::cout << ")";
      }
      if (!missing.empty()) {
        std::cout << ", " << missing.size() << " missing (";
        for (size_t i = 0; i < missing.size(); ++i) std::cout << (i ? " " : "") << missing[i];
        std::cout << ")";
      }
      std::cout << ".\n";
    }
  }
  return ok ? 0 : 1;
}

}  // namespace cli
