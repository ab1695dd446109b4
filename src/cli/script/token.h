#pragma once
#include <cstdint>
#include <string>

namespace cli::script {

enum class TokenKind {
  Identifier,
  Integer,
  Decimal,
  String,
  Plus,
  Minus,
  Star,
  Slash,
  Ampersand,
  LeftParen,
  RightParen,
  Comma,
  Dot,
  Equals,
  NotEqual,      // <>
  Less,          // <
  Greater,       // >
  LessEqual,     // <=
  GreaterEqual,  // >=
  NamedAssign,   // :=
  Colon,         // between two statements on one line
  Question,
  End,
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;   // identifier as written; string contents (UTF-8, "" already undone)
  double number = 0;  // Integer and Decimal
  char suffix = 0;    // a number's type character as written: '%', '&', '!', '#' (0: none)
  size_t column = 0;  // 1-based, for messages
  bool spaceBefore = false;
};

const char* describe(TokenKind k);

}  // namespace cli::script
