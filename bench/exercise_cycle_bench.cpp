// One exercise as the host drives it, per exercise and per size of its document:
//   ExerciseCycle/Q/F   InitQuestion + TestePoint + Fermer on the delivered document (target:
//                       median <= 1 ms at F = 1)
//   TestePoint/Q/F      TestePoint alone, after the learner gave the model answer (<= 50 us)
//   ExerciseCycleByFormat/Q/json   the cycle of the delivered document as a .docx package (0, as
//                       shipped) and as the JSON text of earlier versions (1), in the same run
//                       (target: median <= 1.5 ms for the package)
// F is the size of the document: 1 is the delivered document; 10 and 100 have their text grown
// to F times its paragraphs (and, for the questions on shapes, F times their shapes), added after
// the exercise's own content so that every check reads what it reads on the delivered one
// (target: F = 100 costs at most 150 times F = 1).
// The learner's Word runs and the host holds it, as between two exercises.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <variant>

#include "cli/script/evaluator.h"
#include "cli/script/parser.h"
#include "contract/host_interfaces.h"
#include "host/module_factory.h"
#include "platform/automation/activation.h"
#include "platform/automation/late.h"
#include "platform/machine/machine.h"
#include "platform/unicode/unicode.h"
#include "platform/word/app/word_instance.h"
#include "platform/word/format/document_file.h"
#include "platform/word/sim/sim.h"

namespace {

namespace fs = std::filesystem;
using ole::Late;
using ole::Variant;

std::string nn(int q) {
  return std::to_string(q - 400 + 100).substr(1);
}
fs::path dataDir() {
  return fs::path(K72058_SOURCE_DIR) / "data";
}
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A machine with Word installed and the learner's Word running, a work folder and a folder of
// grown documents, on a memory file system when there is one.
struct Bench {
  platform::Machine machine;
  fs::path dir;
  std::shared_ptr<eword::WordInstance> learner;
  ole::ComPtr<k90000::AbstractModule> module;
  ole::IDispatch* app = nullptr;  // the host's in/out Word reference
  int32_t handle = -1;

  Bench() {
    fs::path root = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    dir = root / ("k7cycle-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "work");
    fs::create_directories(dir / "grown");
    ole::ClassRegistry::current().useFile((dir / "registry.json").string());
    eword::installWord();
    learner = eword::sim::start();
    module = k72058::createModule().as<k90000::AbstractModule>(k90000::IID_AbstractModule);
    app = learner->application().detach();
    handle = learner->mainWindow();
  }
  ~Bench() {
    if (app) app->Release();
    module = {};
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::u16string work() const { return text::utf16((dir / "work").string()) + u"/"; }

  // The exercise's document at factor f (made once), the source of its work file.
  fs::path document(int q, int f) {
    fs::path shipped = dataDir() / "exercises" / ("072058" + nn(q) + ".doc");
    if (f == 1) return shipped;
    fs::path grown = dir / "grown" / (nn(q) + "x" + std::to_string(f) + ".doc");
    if (fs::exists(grown)) return grown;
    Late word(ole::createObject("Word.Application.11"));  // a Word of the author's
    Late doc = word["Documents"].call("Open", {Variant(text::utf16(shipped.string()))});
    int32_t paragraphs = doc["Paragraphs"]["Count"].toLong();
    std::u16string filler;
    for (int32_t i = 0; i < paragraphs * (f - 1); ++i)
      filler += u"\rUn paragraphe de plus, pour que le document soit plus long.";
    doc["Content"].call("InsertAfter", {Variant(filler)});
    int32_t shapes = doc["Shapes"]["Count"].toLong();
    for (int32_t i = 0; i < shapes * (f - 1); ++i)
      doc["Shapes"].call("AddShape", {Variant(int32_t{1}), Variant(10.0f + float(i % 50)),
                                      Variant(400.0f), Variant(20.0f), Variant(10.0f)});
    doc.call("SaveAs", {Variant(text::utf16(grown.string()))});
    word.call("Quit", {Variant(int32_t{0})});
    return grown;
  }
  // The delivered document as the JSON text of earlier versions (made once).
  fs::path jsonDocument(int q) {
    fs::path shipped = dataDir() / "exercises" / ("072058" + nn(q) + ".doc");
    fs::path json = dir / "grown" / (nn(q) + "-json.doc");
    if (!fs::exists(json))
      std::ofstream(json, std::ios::binary)
          << eword::format::serialize(*eword::format::loadDocument(shipped.string()));
    return json;
  }
  void deliver(int q, int f, bool json = false) {
    fs::copy_file(json ? jsonDocument(q) : document(q, f),
                  dir / "work" / ("072058" + nn(q) + ".doc"), fs::copy_options::overwrite_existing);
    if (q == 420)
      fs::copy_file(dataDir() / "exercises" / "07205820.jpg", dir / "work" / "07205820.jpg",
                    fs::copy_options::overwrite_existing);
  }

  bool ok(ole::HRESULT h, benchmark::State& state, const char* call) {
    if (ole::succeeded(h)) return true;
    auto info = ole::takeErrorInfo();
    state.SkipWithError((std::string(call) +
                         " failed: " + (info ? text::utf8(info->description) : std::string("?")))
                            .c_str());
    return false;
  }
  bool init(int q, benchmark::State& state) {
    ole::BStr folder(work()), modele(u"");
    return ok(module->InitQuestion(q, folder.get(), &app, &handle, modele.get()), state,
              "InitQuestion");
  }
  // The learner's model answer, in the Word the host holds.
  void modelAnswer(int q) {
    cli::script::Evaluator ev([this] { return Late(ole::ComPtr<ole::IDispatch>(app)); });
    for (const auto& line :
         cli::script::parseScript(readFile(dataDir() / "answers" / ("04" + nn(q) + "-model.k7"))))
      if (line.ok())
        if (const auto* w = std::get_if<cli::script::WordStatement>(&*line.statement))
          ev.execute(*w);
  }
};

bool delivered(int q) {
  return fs::exists(dataDir() / "exercises" / ("072058" + nn(q) + ".doc")) &&
         fs::exists(dataDir() / "answers" / ("04" + nn(q) + "-model.k7"));
}

void ExerciseCycle(benchmark::State& state) {
  int q = static_cast<int>(state.range(0)), f = static_cast<int>(state.range(1));
  if (!delivered(q)) return state.SkipWithError("no document or model answer yet");
  Bench b;
  for (auto _ : state) {
    state.PauseTiming();
    b.deliver(q, f);
    state.ResumeTiming();
    if (!b.init(q, state)) break;
    if (!b.ok(b.module->TestePoint(), state, "TestePoint")) break;
    if (!b.ok(b.module->Fermer(), state, "Fermer")) break;
  }
}

void ExerciseCycleByFormat(benchmark::State& state) {
  int q = static_cast<int>(state.range(0));
  bool json = state.range(1) != 0;
  if (!delivered(q)) return state.SkipWithError("no document or model answer yet");
  Bench b;
  for (auto _ : state) {
    state.PauseTiming();
    b.deliver(q, 1, json);
    state.ResumeTiming();
    if (!b.init(q, state)) break;
    if (!b.ok(b.module->TestePoint(), state, "TestePoint")) break;
    if (!b.ok(b.module->Fermer(), state, "Fermer")) break;
  }
  state.SetLabel(json ? "JSON" : "docx");
}

void TestePoint(benchmark::State& state) {
  int q = static_cast<int>(state.range(0)), f = static_cast<int>(state.range(1));
  if (!delivered(q)) return state.SkipWithError("no document or model answer yet");
  Bench b;
  b.deliver(q, f);
  if (!b.init(q, state)) return;
  b.modelAnswer(q);
  std::u16string cause;
  auto word = eword::sim::instanceOf(ole::ComPtr<ole::IDispatch>(b.app));
  if (word) eword::sim::resetCallCount(*word);
  for (auto _ : state) {
    if (!b.ok(b.module->TestePoint(), state, "TestePoint")) break;
  }
  // The automation calls one evaluation makes on Word.
  if (word && state.iterations() > 0)
    state.counters["wordCalls"] =
        static_cast<double>(eword::sim::callCount(*word)) / static_cast<double>(state.iterations());
  int16_t general = 0;
  b.module->get_ErreurGenerale(&general);
  ole::BStr held;
  b.module->get_CauseErreur(held.out());
  cause = held.str();
  // The verdict the timing belongs to: right ("") unless the grown document changed it.
  state.SetLabel(general         ? "general error " + text::utf8(cause)
                 : cause.empty() ? "right"
                                 : "cause " + text::utf8(cause));
}

void Exercises(benchmark::internal::Benchmark* b) {
  for (int q = 401; q <= 423; ++q)
    for (int f : {1, 10, 100}) b->Args({q, f});
  b->ArgNames({"q", "size"});
}

BENCHMARK(ExerciseCycle)->Apply(Exercises)->Unit(benchmark::kMicrosecond);
BENCHMARK(TestePoint)->Apply(Exercises)->Unit(benchmark::kMicrosecond);
BENCHMARK(ExerciseCycleByFormat)
    ->ArgsProduct({benchmark::CreateDenseRange(401, 423, 1), {0, 1}})
    ->ArgNames({"q", "json"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
