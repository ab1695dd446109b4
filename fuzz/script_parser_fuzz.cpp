// Fuzz target of the host tool's session-script parser: any text, as a file or a line typed at the
// REPL. A line the parser cannot read must come back as that line's error (a SyntaxError with a
// message), never as another exception or a crash; the expressions it reads must evaluate to a
// value or to a Visual Basic error, without a Word to ask (a PATH then fails with 429), and so
// must the statements of `word` lines and macros.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "cli/script/evaluator.h"
#include "cli/script/parser.h"
#include "platform/automation/error.h"

namespace {

using namespace cli::script;

[[noreturn]] void fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "script parser: %s %s\n", what, detail.c_str());
  std::abort();
}

ole::Late noWord() {
  throw ole::Error(429, u"k72058", u"ActiveX component can't create object");
}

template <class F>
void numbered(F&& f) {
  try {
    f();
  } catch (const ole::Error& err) {
    if (err.number() == 0) fail("an evaluation error without a number");
  }
}

void evaluate(const ExprPtr& e) {
  Evaluator ev(noWord);
  try {
    (void)ev.evaluate(*e);
  } catch (const ole::Error& err) {
    if (err.number() == 0) fail("an evaluation error without a number");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto lines = parseScript(text);
  Evaluator statements(noWord);
  for (const ScriptLine& line : lines) {
    if (line.line == 0) fail("a line numbered 0");
    if (line.ok() != line.statement.has_value()) fail("a line both read and refused");
    if (!line.ok()) continue;
    if (const auto* eval = std::get_if<EvalStatement>(&*line.statement)) evaluate(eval->value);
    if (const auto* m = std::get_if<MacroDefinition>(&*line.statement)) statements.define(*m);
  }
  for (const ScriptLine& line : lines) {
    if (!line.ok()) continue;
    if (const auto* w = std::get_if<WordStatement>(&*line.statement))
      numbered([&] { statements.execute(*w); });
    if (const auto* m = std::get_if<MacroStatement>(&*line.statement))
      numbered([&] { statements.runMacro(m->name); });
  }
  // The REPL reads one line at a time, and `?` reads one expression.
  std::string_view first = text.substr(0, text.find('\n'));
  try {
    (void)parseStatement(first);
  } catch (const SyntaxError& e) {
    if (std::string_view(e.what()).empty()) fail("a syntax error without a message");
  }
  try {
    evaluate(parseExpression(first));
  } catch (const SyntaxError&) {
  }
  return 0;
}
