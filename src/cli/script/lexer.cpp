#include "cli/script/lexer.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "cli/script/syntax_error.h"

namespace cli::script {

const char* describe(TokenKind k) {
  switch (k) {
    case TokenKind::Identifier:
      return "a name";
    case TokenKind::Integer:
      return "a number";
    case TokenKind::Decimal:
      return "a number";
    case TokenKind::String:
      return "a string";
    case TokenKind::Plus:
      return "'+'";
    case TokenKind::Minus:
      return "'-'";
    case TokenKind::Star:
      return "'*'";
    case TokenKind::Slash:
      return "'/'";
    case TokenKind::Ampersand:
      return "'&'";
    case TokenKind::LeftParen:
      return "'('";
    case TokenKind::RightParen:
      return "')'";
    case TokenKind::Comma:
      return "','";
    case TokenKind::Dot:
      return "'.'";
    case TokenKind::Equals:
      return "'='";
    case TokenKind::NotEqual:
      return "'<>'";
    case TokenKind::Less:
      return "'<'";
    case TokenKind::Greater:
      return "'>'";
    case TokenKind::LessEqual:
      return "'<='";
    case TokenKind::GreaterEqual:
      return "'>='";
    case TokenKind::NamedAssign:
      return "':='";
    case TokenKind::Colon:
      return "':'";
    case TokenKind::Question:
      return "'?'";
    case TokenKind::End:
      return "the end of the line";
  }
  return "?";
}

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isNameStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isNameChar(char c) {
  return isNameStart(c) || isDigit(c);
}

// A number from position i: digits [. digits] [E [+-] digits], or . digits, then the type
// character of Visual Basic that may follow it: % Integer, & Long, ! Single, # Double.
Token lexNumber(std::string_view s, size_t& i) {
  size_t start = i;
  bool decimal = false;
  while (i < s.size() && isDigit(s[i])) ++i;
  if (i < s.size() && s[i] == '.' && i + 1 < s.size() && isDigit(s[i + 1])) {
    decimal = true;
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && isDigit(s[j])) {
      decimal = true;
      i = j;
      while (i < s.size() && isDigit(s[i])) ++i;
    }
  }
  std::string text(s.substr(start, i - start));
  Token t;
  t.number = std::strtod(text.c_str(), nullptr);
  auto malformed = [&] {
    return SyntaxError("malformed number '" + std::string(s.substr(start, i - start + 1)) + "'");
  };
  if (i < s.size()) {
    char c = s[i];
    // `&` right after the digits is the Long type character unless an operand follows it:
    // `1&` is a Long, `1&"x"` and `1&x` concatenate.
    bool longSuffix = c == '&' && (i + 1 >= s.size() ||
                                   !(isNameChar(s[i + 1]) || s[i + 1] == '"' || s[i + 1] == '('));
    if (c == '#' || c == '!' || c == '%' || longSuffix) {
      if ((c == '%' || c == '&') && decimal) throw malformed();
      t.suffix = c;
      ++i;
    }
  }
  if (i < s.size() && isNameChar(s[i])) throw malformed();
  t.text = std::string(s.substr(start, i - start));
  switch (t.suffix) {
    case '%':
      if (t.number > std::numeric_limits<int16_t>::max())
        throw SyntaxError("'" + t.text + "' is too large for an Integer");
      t.kind = TokenKind::Integer;
      break;
    case '&':
      if (t.number > std::numeric_limits<int32_t>::max())
        throw SyntaxError("'" + t.text + "' is too large for a Long");
      t.kind = TokenKind::Integer;
      break;
    case '!':
    case '#':
      t.kind = TokenKind::Decimal;
      break;
    default:
      // Like VBA, an integer literal too large for a Long is a Double.
      t.kind = decimal || t.number > std::numeric_limits<int32_t>::max() ? TokenKind::Decimal
                                                                         : TokenKind::Integer;
  }
  return t;
}

// The character that starts at i, whole: all the bytes of a UTF-8 sequence, so that a message
// quoting it stays valid UTF-8 (a stray byte stands alone).
std::string characterAt(std::string_view s, size_t i) {
  auto lead = static_cast<unsigned char>(s[i]);
  size_t len = lead >= 0xF0 && lead < 0xF8   ? 4
               : lead >= 0xE0 && lead < 0xF0 ? 3
               : lead >= 0xC0 && lead < 0xE0 ? 2
                                             : 1;
  if (i + len > s.size()) len = 1;
  for (size_t k = 1; k < len; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) len = 1;
  return std::string(s.substr(i, len));
}

}  // namespace

std::vector<Token> tokenize(std::string_view s, size_t firstColumn) {
  std::vector<Token> out;
  size_t i = 0;
  bool space = false;
  auto single = [&](TokenKind k, size_t len) {
    Token t;
    t.kind = k;
    t.text = std::string(s.substr(i, len));
    t.column = firstColumn + i;
    t.spaceBefore = space;
    out.push_back(std::move(t));
    i += len;
  };
  while (i < s.size()) {
    char c = s[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      space = true;
      ++i;
      continue;
    }
    if (c == '\'') break;  // a VBA comment
    size_t column = firstColumn + i;
    if (isDigit(c) || (c == '.' && i + 1 < s.size() && isDigit(s[i + 1]) &&
                       (out.empty() || (out.back().kind != TokenKind::Identifier &&
                                        out.back().kind != TokenKind::RightParen)))) {
      Token t = lexNumber(s, i);
      t.column = column;
      t.spaceBefore = space;
      out.push_back(std::move(t));
    } else if (isNameStart(c)) {
      size_t start = i;
      while (i < s.size() && isNameChar(s[i])) ++i;
      Token t;
      t.kind = TokenKind::Identifier;
      t.text = std::string(s.substr(start, i - start));
      t.column = column;
      t.spaceBefore = space;
      out.push_back(std::move(t));
    } else if (c == '"') {
      std::string value;
      size_t j = i + 1;
      for (;;) {
        if (j >= s.size()) throw SyntaxError("string without its closing quote");
        if (s[j] == '"') {
          if (j + 1 < s.size() && s[j + 1] == '"') {
            value += '"';
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        value += s[j++];
      }
      Token t;
      t.kind = TokenKind::String;
      t.text = std::move(value);
      t.column = column;
      t.spaceBefore = space;
      out.push_back(std::move(t));
      i = j;
    } else if (c == ':') {
      if (i + 1 < s.size() && s[i + 1] == '=')
        single(TokenKind::NamedAssign, 2);
      else
        single(TokenKind::Colon, 1);
    } else if (c == '<') {
      if (i + 1 < s.size() && s[i + 1] == '>')
        single(TokenKind::NotEqual, 2);
      else if (i + 1 < s.size() && s[i + 1] == '=')
        single(TokenKind::LessEqual, 2);
      else
        single(TokenKind::Less, 1);
    } else if (c == '>') {
      if (i + 1 < s.size() && s[i + 1] == '=')
        single(TokenKind::GreaterEqual, 2);
      else
        single(TokenKind::Greater, 1);
    } else {
      TokenKind k;
      switch (c) {
        case '+':
          k = TokenKind::Plus;
          break;
        case '-':
          k = TokenKind::Minus;
          break;
        case '*':
          k = TokenKind::Star;
          break;
        case '/':
          k = TokenKind::Slash;
          break;
        case '&':
          k = TokenKind::Ampersand;
          break;
        case '(':
          k = TokenKind::LeftParen;
          break;
        case ')':
          k = TokenKind::RightParen;
          break;
        case ',':
          k = TokenKind::Comma;
          break;
        case '.':
          k = TokenKind::Dot;
          break;
        case '=':
          k = TokenKind::Equals;
          break;
        case '?':
          k = TokenKind::Question;
          break;
        default:
          throw SyntaxError("unexpected character '" + characterAt(s, i) + "' at column " +
                            std::to_string(column));
      }
      single(k, 1);
    }
    space = false;
  }
  Token end;
  end.kind = TokenKind::End;
  end.column = firstColumn + s.size();
  end.spaceBefore = space;
  out.push_back(end);
  return out;
}

}  // namespace cli::script
