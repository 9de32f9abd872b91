#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rt::expr {

enum class TokenKind {
  Number,
  Text,
  Logical,
  Name,
  Nil,
  Plus,
  Minus,
  Star,
  Slash,
  Percent,
  Power,
  Equal,       // =
  ExactEqual,  // ==
  NotEqual,    // != <> #
  Less,
  LessEqual,
  Greater,
  GreaterEqual,
  Contains,  // $
  And,
  Or,
  Not,  // .NOT. !
  LeftParen,
  RightParen,
  Comma,
  Arrow,   // ->
  Assign,  // :=
  Macro,   // &
  End,
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::size_t position = 0;  // byte offset in the text
  std::string text;          // names (upper case) and text literals
  double number = 0;
  int decimals = 0;  // digits after the point, as written
  bool logical = false;
};

// The tokens of an expression text, ending with End; a Syntax error for a
// character that starts no token or a text literal without its closing quote.
std::vector<Token> tokenize(std::string_view source);

}  // namespace rt::expr
