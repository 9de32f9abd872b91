/*
 * Cuts an expression text into tokens in one pass from left to right. run() skips blanks, notes
 * the position and has next() choose a reader by the first one or two characters; what is no
 * number, name, quoted text or word between points is looked up among the symbols. The readers
 * share pos_: each finds it on the first character of its token and leaves it just behind the
 * last, or ends the run through fail().
 */
#include "rt/expr/internal/lexer.h"

#include <cstdlib>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/expr/internal/failure.h"

namespace rt::expr {

namespace {

using namespace rt::literals;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Only ASCII letters count, whatever the locale. An umlaut outside quotes therefore ends a name
// and is then reported as an unexpected character.
bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }

struct DottedWord {
  std::string_view word;
  TokenKind kind;
  bool logical;
};

// The words written between points: .T. .AND. and their kin.
constexpr DottedWord kDottedWords[] = {
    {"T", TokenKind::Logical, true},  {"Y", TokenKind::Logical, true}, {"F", TokenKind::Logical, false},
    {"N", TokenKind::Logical, false}, {"AND", TokenKind::And, false},  {"OR", TokenKind::Or, false},
    {"NOT", TokenKind::Not, false},
};

class Lexer {
 public:
  explicit Lexer(std::string_view source) : source_(source) {}

  std::vector<Token> run() {
    std::vector<Token> tokens;
    for (;;) {
      while (pos_ < source_.size() &&
             (source_[pos_] == ' ' || source_[pos_] == '\t' || source_[pos_] == '\r' || source_[pos_] == '\n'))
        ++pos_;
      Token token;
      token.position = pos_;
      if (pos_ >= source_.size()) {
        tokens.push_back(token);
        return tokens;
      }
      next(token);
      tokens.push_back(std::move(token));
    }
  }

 private:
  // Beyond the end this gives a zero byte, which is neither digit nor letter, so the reading loops
  // stop there without a bounds test of their own.
  char peek(std::size_t ahead = 0) const { return pos_ + ahead < source_.size() ? source_[pos_ + ahead] : '\0'; }

  void next(Token& token) {
    char c = peek();
    // Must be tested before the words between points: ".5" is a number, while ".T." goes on to
    // dotted().
    if (isDigit(c) || (c == '.' && isDigit(peek(1)))) return number(token);
    if (isNameStart(c)) return name(token);
    if (c == '"' || c == '\'') return text(token, c);
    if (c == '.') return dotted(token);
    struct Symbol {
      std::string_view text;
      TokenKind kind;
    };
    // Longer symbols first, so that "==" is not read as two "=".
    static constexpr Symbol kSymbols[] = {
        {"**", TokenKind::Power},     {"==", TokenKind::ExactEqual}, {"!=", TokenKind::NotEqual},
        {"<>", TokenKind::NotEqual},  {"<=", TokenKind::LessEqual},  {">=", TokenKind::GreaterEqual},
        {"->", TokenKind::Arrow},     {":=", TokenKind::Assign},     {"+", TokenKind::Plus},
        {"-", TokenKind::Minus},      {"*", TokenKind::Star},        {"/", TokenKind::Slash},
        {"%", TokenKind::Percent},    {"^", TokenKind::Power},       {"=", TokenKind::Equal},
        {"#", TokenKind::NotEqual},   {"<", TokenKind::Less},        {">", TokenKind::Greater},
        {"$", TokenKind::Contains},   {"!", TokenKind::Not},         {"(", TokenKind::LeftParen},
        {")", TokenKind::RightParen}, {",", TokenKind::Comma},       {"&", TokenKind::Macro},
    };
    for (const Symbol& symbol : kSymbols) {
      // substr shortens itself at the end of the text, so a symbol of two characters cannot match
      // on the last one.
      if (source_.substr(pos_, symbol.text.size()) == symbol.text) {
        token.kind = symbol.kind;
        pos_ += symbol.text.size();
        return;
      }
    }
    fail(Error::Kind::Syntax, source_, pos_, "Unerwartetes Zeichen '" + std::string(1, c) + "'");
  }

  void number(Token& token) {
    std::size_t start = pos_;
    while (isDigit(peek())) ++pos_;
    // "1.and." keeps its point for the operator.
    if (peek() == '.' && !isNameStart(peek(1))) {
      ++pos_;
      std::size_t fraction = pos_;
      while (isDigit(peek())) ++pos_;
      // "12.50" gives the number 12.5 with 2 decimals, "5." gives 5 with none.
      token.decimals = static_cast<int>(pos_ - fraction);
    }
    token.kind = TokenKind::Number;
    // strtod needs a terminated text, which a view does not promise, hence the copy.
    token.number = std::strtod(std::string(source_.substr(start, pos_ - start)).c_str(), nullptr);
  }

  void name(Token& token) {
    std::size_t start = pos_;
    while (isNameChar(peek())) ++pos_;
    // Upper case makes "Str" and "STR" the same name, as findBuiltin expects it.
    token.text = upper(source_.substr(start, pos_ - start));
    token.kind = token.text == "NIL" ? TokenKind::Nil : TokenKind::Name;
  }

  // There is no escape character: a text ends at the next quote of the kind that opened it, but
  // may contain the other kind, as in "it's".
  void text(Token& token, char quote) {
    std::size_t end = source_.find(quote, pos_ + 1);
    if (end == std::string_view::npos)
      fail(Error::Kind::Syntax, source_, pos_, "Text ohne schließendes Anführungszeichen"_cp850);
    token.kind = TokenKind::Text;
    token.text = std::string(source_.substr(pos_ + 1, end - pos_ - 1));
    pos_ = end + 1;
  }

  void dotted(Token& token) {
    for (const DottedWord& word : kDottedWords) {
      std::size_t length = word.word.size();
      // The 2 stands for the two points: ".AND." takes 3 + 2 bytes and its closing point is at
      // offset 4. The length is tested first so that the index stays inside the text.
      if (pos_ + length + 2 > source_.size() || source_[pos_ + length + 1] != '.') continue;
      if (upper(source_.substr(pos_ + 1, length)) != word.word) continue;
      token.kind = word.kind;
      token.logical = word.logical;
      pos_ += length + 2;
      return;
    }
    fail(Error::Kind::Syntax, source_, pos_, "Unerwartetes Zeichen '.'");
  }

  // Only a view, so the text must outlive the lexer; the tokens hold copies and do not depend on
  // it.
  std::string_view source_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<Token> tokenize(std::string_view source) { return Lexer(source).run(); }

}  // namespace rt::expr
