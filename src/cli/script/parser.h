#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/script/ast.h"
#include "cli/script/syntax_error.h"

namespace cli::script {

// One line of a script as read: its statement, or why it could not be parsed.
struct ScriptLine {
  size_t line = 0;   // 1-based; a continued line counts from its first line
  std::string text;  // the line as written (continued lines joined)
  std::optional<Statement> statement;
  std::string error;  // set when the line could not be parsed
  bool ok() const { return error.empty(); }
};

// One statement. Returns nothing for a blank line or a comment (`#` first); raises SyntaxError.
std::optional<Statement> parseStatement(std::string_view line);

// The VBA-like expression of `?` (the whole text must be one expression); raises SyntaxError.
ExprPtr parseExpression(std::string_view text);

// Every line of a script, blank lines and comments left out; lines ending in " _" continue on the
// next. A `Sub NAME()` ... `End Sub` is one MacroDefinition at the line of its Sub. A line that
// cannot be parsed is kept with its error, so that the other statements still run. `firstLine`
// is the number of the text's first line.
std::vector<ScriptLine> parseScript(std::string_view text, size_t firstLine = 1);

// Whether the text stops inside a statement: its last line ends in " _", or a Sub has no End Sub
// yet (the REPL then reads on).
bool needsMoreLines(std::string_view text);

}  // namespace cli::script
