#pragma once
#include <string_view>
#include <vector>

#include "cli/script/token.h"

namespace cli::script {

// Splits the VBA-like part of a statement into tokens. A `'` outside a string starts a comment
// that runs to the end of the line, as in VBA. Raises SyntaxError on a character it does not know
// or a string without its closing quote.
std::vector<Token> tokenize(std::string_view text, size_t firstColumn = 1);

}  // namespace cli::script
