// Opening an exercise document as the embedded Word reads it from its file:
//   OpenDocument/Q/json   loadDocument of the shipped .docx package (json = 0) and of the same
//                         document as the JSON text of earlier versions (json = 1)
//   SaveDocument/Q/json   the content a save writes, as a package and as JSON
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/word/format/document_file.h"
#include "platform/word/format/docx.h"

namespace {

namespace fs = std::filesystem;

fs::path shipped(int q) {
  return fs::path(K72058_SOURCE_DIR) / "data/exercises" /
         ("072058" + std::to_string(q - 400 + 100).substr(1) + ".doc");
}

// The file of question q in the format asked, made once in the temporary folder.
std::string file(int q, bool json) {
  if (!json) return shipped(q).string();
  fs::path p = fs::temp_directory_path() /
               ("k7format-bench-" + std::to_string(::getpid()) + "-" + std::to_string(q) + ".doc");
  if (!fs::exists(p))
    std::ofstream(p, std::ios::binary)
        << eword::format::serialize(*eword::format::loadDocument(shipped(q).string()));
  return p.string();
}

void OpenDocument(benchmark::State& state) {
  int q = static_cast<int>(state.range(0));
  bool json = state.range(1) != 0;
  std::string path = file(q, json);
  for (auto _ : state) benchmark::DoNotOptimize(eword::format::loadDocument(path));
  state.SetLabel(json ? "JSON" : "docx");
  if (json) fs::remove(path);
}

void SaveDocument(benchmark::State& state) {
  int q = static_cast<int>(state.range(0));
  bool json = state.range(1) != 0;
  auto doc = eword::format::loadDocument(shipped(q).string());
  for (auto _ : state)
    benchmark::DoNotOptimize(json ? eword::format::serialize(*doc)
                                  : eword::format::writeDocx(*doc));
  state.SetLabel(json ? "JSON" : "docx");
}

BENCHMARK(OpenDocument)
    ->ArgsProduct({benchmark::CreateDenseRange(401, 423, 1), {0, 1}})
    ->ArgNames({"q", "json"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveDocument)
    ->ArgsProduct({{401, 412, 421}, {0, 1}})
    ->ArgNames({"q", "json"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
