// The embedded Word's application layer: a late-bound property read (target: well under 1 µs)
// and the open + save of a small document.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/automation/activation.h"
#include "platform/automation/late.h"
#include "platform/machine/machine.h"
#include "platform/unicode/unicode.h"
#include "platform/word/app/word_instance.h"
#include "platform/word/model/document.h"

namespace {

struct Fixture {
  platform::Machine machine;
  std::filesystem::path dir;
  ole::Late app;
  Fixture() {
    dir = std::filesystem::temp_directory_path() / ("k7bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ole::ClassRegistry::current().useFile((dir / "registry.json").string());
    eword::installWord();
    app = ole::Late(ole::createObject("Word.Application.11"));
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_LateBoundPropertyRead(benchmark::State& state) {
  Fixture f;
  ole::Late docs = f.app["Documents"];
  for (auto _ : state) benchmark::DoNotOptimize(docs["Count"].toLong());
}
BENCHMARK(BM_LateBoundPropertyRead);

void BM_LateBoundChainRead(benchmark::State& state) {
  Fixture f;
  f.app["Documents"].call("Add");
  for (auto _ : state) benchmark::DoNotOptimize(f.app["ActiveWindow"]["View"]["ShowAll"].toBool());
}
BENCHMARK(BM_LateBoundChainRead);

void BM_OpenAndSaveSmallDocument(benchmark::State& state) {
  Fixture f;
  std::u16string file = text::utf16((f.dir / "small.doc").string());
  ole::Late doc = f.app["Documents"].call("Add");
  auto word = eword::WordInstance::running().front();
  auto& model = word->activeDocument()->model();
  for (int i = 0; i < 20; ++i) model.insertText(0, 0, u"Une ligne de texte du document.\r");
  doc.call("SaveAs", {file});
  doc.call("Close", {0});
  ole::Late docs = f.app["Documents"];
  for (auto _ : state) {
    ole::Late d = docs.call("Open", {file});
    d.put("Saved", ole::Variant::boolean(false));
    d.call("Save");
    d.call("Close", {0});
  }
}
BENCHMARK(BM_OpenAndSaveSmallDocument);

}  // namespace
