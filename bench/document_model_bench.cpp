// How the cost of the reads the checks make grows with the size of the document: a document of
// n paragraphs followed by a table of n/10 rows of 2 columns, read through the model and through
// the automation objects (late-bound, as the component reads them).
#include <benchmark/benchmark.h>

#include "platform/automation/late.h"
#include "platform/machine/machine.h"
#include "platform/word/app/word_instance.h"
#include "platform/word/model/document.h"
#include "platform/word/objects/document_content.h"

namespace {

using namespace eword::model;

void fill(Document& d, int paragraphs) {
  std::u16string text;
  for (int i = 0; i < paragraphs; ++i) text += u"Destination et inscriptions\r";
  d.insertText(0, 0, text);
  d.addBookmark(u"e01", 0, 0, 27);
  Pos end = d.mainStory().size() - 1;
  TableId t = d.addTable(0, end, end, std::max(1, paragraphs / 10), 2);
  d.insertText(0, d.cellSpan({t, 1, 1}).start, u"14781");
  d.mainStory().layout();
}

struct Fixture {
  platform::Machine machine;
  std::shared_ptr<eword::WordInstance> word = eword::WordInstance::start();
  std::shared_ptr<eword::OpenDocument> doc = word->addDocument(ole::Variant::missing());
  explicit Fixture(int n) { fill(doc->model(), n); }
};

void BM_ParagraphsCount(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(ole::Late(eword::content::paragraphs(f.doc))["Count"].toLong());
  state.SetComplexityN(state.range(0));
}

void BM_TableRangeStart(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(
        ole::Late(eword::content::tables(f.doc)).call("Item", {1})["Range"]["Start"].toLong());
  state.SetComplexityN(state.range(0));
}

void BM_BookmarkRangeEnd(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(ole::Late(eword::content::bookmarks(f.doc))
                                 .call("Item", {u"e01"})["Range"]["End"]
                                 .toLong());
  state.SetComplexityN(state.range(0));
}

void BM_CellText(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(ole::Late(eword::content::tables(f.doc))
                                 .call("Item", {1})["Columns"]
                                 .call("Item", {2})["Cells"]
                                 .call("Item", {2})["Range"]["Text"]
                                 .toString());
  state.SetComplexityN(state.range(0));
}

// One edit followed by a read: the look-ups are rebuilt once after each change.
void BM_EditThenCount(benchmark::State& state) {
  Document d;
  fill(d, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    d.insertText(0, 0, u"x");
    benchmark::DoNotOptimize(d.mainStory().layout().marks.size());
    d.erase(0, 0, 1);
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_ParagraphsCount)->RangeMultiplier(10)->Range(100, 100000)->Complexity();
BENCHMARK(BM_TableRangeStart)->RangeMultiplier(10)->Range(100, 100000)->Complexity();
BENCHMARK(BM_BookmarkRangeEnd)->RangeMultiplier(10)->Range(100, 100000)->Complexity();
BENCHMARK(BM_CellText)->RangeMultiplier(10)->Range(100, 100000)->Complexity();
BENCHMARK(BM_EditThenCount)->RangeMultiplier(10)->Range(100, 100000)->Complexity();
