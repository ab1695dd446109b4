// The drawing collections walked the way the checks walk them: Item(i) for i = 1 to Count, on a
// long document. The inline shapes' positions are found once per change of the text, so the walk
// grows with the number of shapes and not with their number times the length of the text.
#include <benchmark/benchmark.h>

#include "platform/automation/late.h"
#include "platform/machine/machine.h"
#include "platform/unicode/unicode.h"
#include "platform/word/app/word_instance.h"
#include "platform/word/model/document.h"
#include "platform/word/model/shapes/shape_editing.h"
#include "platform/word/objects/document_content.h"

namespace {

namespace m = eword::model;

void InlineShapesItemWalk(benchmark::State& state) {
  platform::Machine machine;
  auto word = eword::WordInstance::start();
  auto doc = word->addDocument(ole::Variant::missing());
  auto& model = doc->model();
  const int n = static_cast<int>(state.range(0));
  std::u16string paragraph(200, u'x');
  paragraph += u'\r';
  for (int i = 0; i < n; ++i) {
    m::Pos end = model.mainStory().size() - 1;
    model.insertText(m::kMainStory, end, paragraph);
    m::shapes::addHorizontalLine(model, m::kMainStory, end, end);
  }
  for (auto _ : state) {
    ole::Late shapes(eword::content::inlineShapes(doc));
    int32_t count = shapes["Count"].toLong();
    int64_t sum = 0;
    for (int32_t i = 1; i <= count; ++i) sum += shapes.call("Item", {i})["Type"].toLong();
    benchmark::DoNotOptimize(sum);
  }
  state.SetComplexityN(n);
}
BENCHMARK(InlineShapesItemWalk)->RangeMultiplier(4)->Range(16, 1024)->Complexity();

void ShapesItemWalk(benchmark::State& state) {
  platform::Machine machine;
  auto word = eword::WordInstance::start();
  auto doc = word->addDocument(ole::Variant::missing());
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) m::shapes::addAutoShape(doc->model(), {}, 1, 0, 0, 10, 10);
  for (auto _ : state) {
    ole::Late shapes(eword::content::shapes(doc));
    int32_t count = shapes["Count"].toLong();
    double sum = 0;
    for (int32_t i = 1; i <= count; ++i) sum += shapes.call("Item", {i})["Width"].toDouble();
    benchmark::DoNotOptimize(sum);
  }
  state.SetComplexityN(n);
}
BENCHMARK(ShapesItemWalk)->RangeMultiplier(4)->Range(4, 256)->Complexity();

}  // namespace
