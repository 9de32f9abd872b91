/*
 * Turns the text of an expression into a tree of nodes by recursive descent. The text is split
 * into tokens once, then run() goes down one method per precedence level, from expression(), which
 * binds loosest, to primary(), looking one token ahead. The levels for binary operators parse the
 * next tighter level first and wrap the result for as long as their own operators follow. The
 * token index and the counters for depth and operators are shared by the levels, so one Parser
 * reads one text. Faults leave through fail() with the position of the token concerned.
 */
#include "rt/expr/internal/parser.h"

#include <vector>

#include "rt/core/codepage.h"
#include "rt/expr/conversions.h"
#include "rt/expr/internal/failure.h"
#include "rt/expr/internal/lexer.h"
#include "rt/expr/internal/nodes.h"

namespace rt::expr {

namespace {

using namespace rt::literals;

// Deeper nesting or longer chains of operators than this are no stored text
// but an attack on the stack, which evaluates them recursively.
constexpr int kMaxDepth = 200;
// Counted over the whole text, inside parentheses and arguments too: the 2001st operator is
// refused. Commas, arrows and calls do not count.
constexpr int kMaxOperators = 2000;

// source_ is only a view, so the text must outlive the parser. Nothing changes tokens_ after
// construction, which is why the methods may hold a reference to one token while they take further
// ones.
class Parser {
 public:
  Parser(std::string_view source, bool stored) : source_(source), tokens_(tokenize(source)), stored_(stored) {}

  NodePtr run() {
    NodePtr root = expression();
    // The text must be one expression to its end: in "a b" the descent stops after a, and the
    // error points at b.
    if (peek().kind != TokenKind::End) syntax(peek(), "Operator erwartet");
    return root;
  }

 private:
  const Token& peek() const { return tokens_[next_]; }
  // Stays on the last token once it is reached, so a peek() afterwards still finds a token. The
  // list must not be empty, or size() - 1 would wrap around.
  const Token& take() { return tokens_[next_ < tokens_.size() - 1 ? next_++ : next_]; }
  bool accept(TokenKind kind) {
    if (peek().kind != kind) return false;
    take();
    return true;
  }
  void expect(TokenKind kind, std::string_view what) {
    if (!accept(kind)) syntax(peek(), std::string(what) + " erwartet");
  }
  const Token& takeOperator() {
    // Checked before the operator is taken, so the error points at the one that is too many.
    if (++operators_ > kMaxOperators) syntax(peek(), "Ausdruck zu lang");
    return take();
  }
  [[noreturn]] void syntax(const Token& at, std::string_view message) const {
    fail(Error::Kind::Syntax, source_, at.position, message);
  }

  // Holds one level for as long as it lives; a return and an exception both give it back through
  // the destructor. A pair of parentheses costs two levels, one in parenthesised() and one in the
  // expression() within: 99 nested pairs around a name reach 199, and the hundredth fails.
  class Nesting {
   public:
    explicit Nesting(Parser& parser) : parser_(parser) {
      if (++parser_.depth_ > kMaxDepth) parser_.syntax(parser_.peek(), "Ausdruck zu tief verschachtelt");
    }
    ~Nesting() { --parser_.depth_; }

   private:
    Parser& parser_;
  };

  // Assignments group from the right: the recursive call reads the rest of a chain as the value
  // for the first target. The left side is parsed as any operand would be, and only the operator
  // behind it shows that it must be assignable.
  NodePtr expression() {
    Nesting nesting(*this);
    NodePtr target = disjunction();
    if (peek().kind != TokenKind::Assign) return target;
    const Token& op = takeOperator();
    // Tested before the value is parsed, so a stored text is refused at its first assignment,
    // whatever follows it.
    if (stored_) syntax(op, "Keine Zuweisung in gespeicherten Texten");
    if (!target->assignable()) syntax(op, "Hier kann nichts zugewiesen werden");
    return assignment(op.position, std::move(target), expression());
  }

  // Groups from the left: with a, b and c joined by Or, the second turn wraps the finished node of
  // a and b together with c.
  NodePtr disjunction() {
    NodePtr left = conjunction();
    while (peek().kind == TokenKind::Or) {
      const Token& op = takeOperator();
      left = logical(op.position, op.kind, std::move(left), conjunction());
    }
    return left;
  }

  NodePtr conjunction() {
    NodePtr left = negation();
    while (peek().kind == TokenKind::And) {
      const Token& op = takeOperator();
      left = logical(op.position, op.kind, std::move(left), negation());
    }
    return left;
  }

  // Binds looser than a comparison, so Not applies to the whole comparison behind it. A chain of
  // Nots recurses here without passing through expression(), hence the Nesting of its own.
  NodePtr negation() {
    if (peek().kind != TokenKind::Not) return comparison();
    Nesting nesting(*this);
    const Token& op = takeOperator();
    return unary(op.position, op.kind, negation());
  }

  static bool isComparison(TokenKind kind) {
    switch (kind) {
      case TokenKind::Equal:
      case TokenKind::ExactEqual:
      case TokenKind::NotEqual:
      case TokenKind::Less:
      case TokenKind::LessEqual:
      case TokenKind::Greater:
      case TokenKind::GreaterEqual:
      case TokenKind::Contains: return true;
      default: return false;
    }
  }

  // Comparisons chain from the left as well: a < b < c compares the result of a < b with c.
  NodePtr comparison() {
    NodePtr left = sum();
    while (isComparison(peek().kind)) {
      const Token& op = takeOperator();
      left = binary(op.position, op.kind, std::move(left), sum());
    }
    return left;
  }

  // In 1 + 2 * 3 the right operand comes from product(), which takes 2 * 3 whole before the sum is
  // built.
  NodePtr sum() {
    NodePtr left = product();
    while (peek().kind == TokenKind::Plus || peek().kind == TokenKind::Minus) {
      const Token& op = takeOperator();
      left = binary(op.position, op.kind, std::move(left), product());
    }
    return left;
  }

  NodePtr product() {
    NodePtr left = exponent();
    while (peek().kind == TokenKind::Star || peek().kind == TokenKind::Slash || peek().kind == TokenKind::Percent) {
      const Token& op = takeOperator();
      left = binary(op.position, op.kind, std::move(left), exponent());
    }
    return left;
  }

  // The operands come from sign(), so a sign binds tighter than the power: -2 ** 2 is (-2) ** 2,
  // and 2 ** -1 needs no parentheses. Chains group from the left: 2 ** 3 ** 2 is 8 ** 2, not 2 **
  // 9.
  NodePtr exponent() {
    NodePtr left = sign();
    while (peek().kind == TokenKind::Power) {
      const Token& op = takeOperator();
      left = binary(op.position, op.kind, std::move(left), sign());
    }
    return left;
  }

  // Stacked signs recurse here: - - 5 becomes two unary nodes and costs two levels and two
  // operators.
  NodePtr sign() {
    if (peek().kind != TokenKind::Minus && peek().kind != TokenKind::Plus) return primary();
    Nesting nesting(*this);
    const Token& op = takeOperator();
    return unary(op.position, op.kind, sign());
  }

  NodePtr primary() {
    const Token& token = take();
    switch (token.kind) {
      case TokenKind::Number:
        // A number directly before an arrow is no constant but a work area, as in 5->NAME.
        if (peek().kind == TokenKind::Arrow) return areaField(token);
        return constant(token.position, Value::number(token.number, 0, token.decimals));
      case TokenKind::Text: return constant(token.position, Value(token.text));
      case TokenKind::Logical: return constant(token.position, Value(token.logical));
      case TokenKind::Nil: return constant(token.position, Value());
      case TokenKind::Name: return named(token);
      case TokenKind::Macro: return macroOperand(token);
      case TokenKind::LeftParen: return parenthesised(token);
      // The end of the text in an operand's place means that it broke off, say after an operator
      // or an opening parenthesis, or was empty.
      default: syntax(token, token.kind == TokenKind::End ? "Ausdruck unvollständig"_cp850 : "Operand erwartet");
    }
  }

  // Called with the opening parenthesis already taken. A single item is returned without a node of
  // its own; several become a sequence. An empty pair fails in primary(), since an operand must
  // come first.
  NodePtr parenthesised(const Token& open) {
    Nesting nesting(*this);
    std::vector<NodePtr> items;
    items.push_back(expression());
    while (accept(TokenKind::Comma)) items.push_back(expression());
    expect(TokenKind::RightParen, "')'");
    if (items.size() == 1) return std::move(items.front());
    return sequence(open.position, std::move(items));
  }

  NodePtr macroOperand(const Token& ampersand) {
    if (peek().kind == TokenKind::LeftParen) {
      const Token& open = take();
      return macro(ampersand.position, parenthesised(open));
    }
    const Token& variable = take();
    if (variable.kind != TokenKind::Name) syntax(variable, "Name nach '&' erwartet");
    return macro(ampersand.position, namedValue(variable.position, variable.text));
  }

  std::string fieldAfterArrow() {
    const Token& field = take();
    if (field.kind != TokenKind::Name) syntax(field, "Feldname nach '->' erwartet");
    return field.text;
  }

  // primary() has only seen the arrow, so it is taken here. 1.5->NAME and 0->NAME are refused,
  // with the error at the number.
  NodePtr areaField(const Token& number) {
    take();
    int area = toInt(number.number);
    if (number.decimals > 0 || area < 1) syntax(number, "Arbeitsbereich erwartet");
    return numberedField(number.position, area, fieldAfterArrow());
  }

  // What follows the name decides: an arrow makes it an alias, an opening parenthesis a call,
  // anything else a plain name. Calls are looked up as IIF, then built-ins, then routines, so a
  // routine under a built-in's name is not reached from an expression.
  NodePtr named(const Token& token) {
    if (accept(TokenKind::Arrow)) {
      std::string field = fieldAfterArrow();
      if (token.text == "M" || token.text == "MEMVAR") return namedValue(token.position, std::move(field));
      if (token.text == "FIELD" || token.text == "_FIELD") return currentField(token.position, std::move(field));
      return aliasedField(token.position, token.text, std::move(field));
    }
    if (peek().kind != TokenKind::LeftParen) return name(token.position, token.text);
    take();
    std::vector<NodePtr> arguments = argumentList();
    if (token.text == "IIF" || token.text == "IF") {
      // Omitted arguments count too: IIF(a, b, ) has three, the last one nil.
      if (arguments.size() != 3) fail(Error::Kind::Argument, source_, token.position, "IIF braucht drei Argumente");
      return choice(token.position, std::move(arguments[0]), std::move(arguments[1]), std::move(arguments[2]));
    }
    if (const Builtin* builtin = findBuiltin(token.text)) {
      int count = static_cast<int>(arguments.size());
      if (count < builtin->minArguments || count > builtin->maxArguments)
        fail(Error::Kind::Argument, source_, token.position,
             std::string("Falsche Anzahl Argumente für "_cp850) + std::string(builtin->name));
      return builtinCall(token.position, *builtin, std::move(arguments));
    }
    // The node keeps the shared entry instead of the routine, which lets a later add() change what
    // it runs. The name must be registered by the time the text is parsed.
    if (auto routine = routines().entry(token.text)) {
      if (stored_ && routine->callers != Routines::Callers::StoredTexts)
        fail(Error::Kind::Unknown, source_, token.position, "In gespeicherten Texten nicht erlaubt: " + token.text);
      return routineCall(token.position, std::move(routine), std::move(arguments));
    }
    fail(Error::Kind::Unknown, source_, token.position, "Unbekannte Funktion: " + token.text);
  }

  // Arguments may be left out ("f(a,,c)"): they are nil.
  std::vector<NodePtr> argumentList() {
    std::vector<NodePtr> arguments;
    // Must come before the loop, which would read f() as a call with one omitted argument.
    if (accept(TokenKind::RightParen)) return arguments;
    for (;;) {
      const Token& at = peek();
      // The comma or parenthesis is only looked at and is taken after the push. So f(,) has two
      // nil arguments and f(a,) has a and nil: one more than there are commas.
      bool omitted = at.kind == TokenKind::Comma || at.kind == TokenKind::RightParen;
      arguments.push_back(omitted ? constant(at.position, Value()) : expression());
      if (accept(TokenKind::RightParen)) return arguments;
      expect(TokenKind::Comma, "',' oder ')'");
    }
  }

  std::string_view source_;
  std::vector<Token> tokens_;
  bool stored_;
  std::size_t next_ = 0;
  int depth_ = 0;
  int operators_ = 0;
};

}  // namespace

NodePtr parse(std::string_view source, bool stored) { return Parser(source, stored).run(); }

}  // namespace rt::expr
