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
  size_t line = 0;  // 1-based
  std::optional<Statement> statement;
  std::string error;  // set when the line could not be parsed
  bool ok() const { return error.empty(); }
};

// One statement. Returns nothing for a blank line or a comment (`#` first); raises SyntaxError.
std::optional<Statement> parseStatement(std::string_view line);

// The VBA-like expression of `?` (the whole text must be one expression); raises SyntaxError.
ExprPtr parseExpression(std::string_view text);

// Every line of a script, blank lines and comments left out. A line that cannot be parsed is kept
// with its error, so that the other statements still run.
std::vector<ScriptLine> parseScript(std::string_view text);

}  // namespace cli::script
