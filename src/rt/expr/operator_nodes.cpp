/*
 * Builds and evaluates the tree nodes for constants, operators, IIF, sequences and assignments.
 * Nodes own their operands, pass the same source text down to them, and leave arithmetic and
 * comparisons to the functions of operators.h. Those throw errors without a place in the text,
 * which located() adds. A row of "+" is gathered by binary() into one Sum, so that character
 * operands join in one buffer instead of through a Value per step.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "rt/expr/internal/failure.h"
#include "rt/expr/internal/nodes.h"
#include "rt/expr/internal/operators.h"

namespace rt::expr {

namespace {

class Constant : public Node {
 public:
  Constant(std::size_t position, Value value) : Node(position), value_(std::move(value)) {}
  Value evaluate(std::string_view) override { return value_; }
  // Points into this node, so it is valid only as long as the node lives.
  const Value* constantValue() const override { return &value_; }

 private:
  Value value_;
};

// Runs an operator, telling its faults with the place in the text.
template <class Operation>
Value located(std::string_view source, std::size_t position, Operation&& operation) {
  // Operands are evaluated before this runs, so an error from deeper in the tree keeps its own
  // place. failAt() must not return, as no value follows it.
  try {
    return operation();
  } catch (const Error& error) {
    failAt(error, source, position);
  }
}

// The message names the operator and the type letter: IIF on a number gives "Argumentfehler: IIF
// N".
bool logicalOperand(const Value& value, std::string_view source, std::size_t position, const char* op) {
  if (!value.isLogical())
    fail(Error::Kind::Argument, source, position,
         std::string("Argumentfehler: ") + op + " " + static_cast<char>(value.type()));
  return value.logical();
}

class Unary : public Node {
 public:
  Unary(std::size_t position, TokenKind op, NodePtr operand) : Node(position), op_(op), operand_(std::move(operand)) {}

  Value evaluate(std::string_view source) override {
    Value value = operand_->evaluate(source);
    switch (op_) {
      case TokenKind::Not: return !logicalOperand(value, source, position(), ".NOT.");
      case TokenKind::Minus: return located(source, position(), [&] { return negate(value); });
      // Whatever is neither Not nor Minus counts as unary plus, which hands a number back with its
      // format unchanged.
      default:
        if (!value.isNumber())
          fail(source, Error::Kind::Argument, std::string("Argumentfehler: + ") + static_cast<char>(value.type()));
        return value;
    }
  }

 private:
  TokenKind op_;
  NodePtr operand_;
};

// The operators with two operands, comparisons included.
using BinaryOperation = Value (*)(const Value&, const Value&);

class Binary : public Node {
 public:
  Binary(std::size_t position, BinaryOperation operation, NodePtr left, NodePtr right)
      : Node(position), operation_(operation), left_(std::move(left)), right_(std::move(right)) {}

  Value evaluate(std::string_view source) override {
    // Unlike in Logical, both sides are evaluated, left first, before the operator looks at their
    // types.
    Value left = left_->evaluate(source);
    Value right = right_->evaluate(source);
    return located(source, position(), [&] { return operation_(left, right); });
  }

 private:
  BinaryOperation operation_;
  NodePtr left_, right_;
};

// A row of "+" as written, a + b + c: the texts of characters join in one
// string; anything else is added step by step, each step failing at its "+".
class Sum : public Node {
 public:
  Sum(std::size_t position, NodePtr left, NodePtr right) : Node(position), first_(std::move(left)) {
    add(position, std::move(right));
  }

  void add(std::size_t position, NodePtr operand) { rest_.push_back({position, std::move(operand)}); }

  Value evaluate(std::string_view source) override {
    std::string text;
    // Starts with the room the longest earlier result took, which saves regrowing when the
    // expression runs for many records.
    text.reserve(longest_);
    Value sum;
    if (!join(source, text, sum)) return sum;
    longest_ = std::max(longest_, text.size());
    return Value(std::move(text));
  }

  bool appendText(std::string_view source, std::string& text, Value& other) override {
    if (join(source, text, other)) return true;
    // A sum that left the joining can still end as characters: memo + character field gives a
    // Character value, which is appended whole.
    if (other.type() != Type::Character) return false;
    text += other.text();
    return true;
  }

  // Stops at the first operand that gives no key fields; those before it are then already in
  // `fields`, so on false the list must be dropped.
  bool keyFields(std::vector<db::KeyField>& fields) override {
    if (!first_->keyFields(fields)) return false;
    return std::all_of(rest_.begin(), rest_.end(), [&](const Step& step) { return step.operand->keyFields(fields); });
  }

 private:
  // Texts join onto `text`; from the first operand that is not one, the sum
  // goes step by step into `sum`, and `text` is as it came.
  bool join(std::string_view source, std::string& text, Value& sum) {
    // `text` may already hold what the caller put there, so this sum's own part begins here.
    const std::size_t start = text.size();
    bool joining = first_->appendText(source, text, sum);
    for (Step& step : rest_) {
      Value right;
      if (joining) {
        if (step.operand->appendText(source, text, right)) continue;
        // With "x" in the buffer, "ab" joined and a memo next, sum becomes "ab", the buffer goes
        // back to "x", and add() joins the memo to sum. `right` already holds the memo's value
        // from appendText().
        sum = Value(text.substr(start));
        text.resize(start);
        joining = false;
      } else {
        right = step.operand->evaluate(source);
      }
      // The qualifier is needed, since Sum::add would hide the free function.
      sum = located(source, step.position, [&] { return expr::add(sum, right); });
    }
    return joining;
  }

  struct Step {
    std::size_t position;
    NodePtr operand;
  };
  NodePtr first_;
  std::vector<Step> rest_;
  std::size_t longest_ = 0;
};

class Logical : public Node {
 public:
  Logical(std::size_t position, bool isAnd, NodePtr left, NodePtr right)
      : Node(position), isAnd_(isAnd), left_(std::move(left)), right_(std::move(right)) {}

  Value evaluate(std::string_view source) override {
    const char* op = isAnd_ ? ".AND." : ".OR.";
    bool left = logicalOperand(left_->evaluate(source), source, position(), op);
    // False decides .AND. and true decides .OR.; the right side is then not evaluated, so neither
    // its effects nor its type faults occur.
    if (left != isAnd_) return left;
    return logicalOperand(right_->evaluate(source), source, position(), op);
  }

 private:
  bool isAnd_;
  NodePtr left_, right_;
};

class Choice : public Node {
 public:
  Choice(std::size_t position, NodePtr condition, NodePtr then, NodePtr otherwise)
      : Node(position), condition_(std::move(condition)), then_(std::move(then)), otherwise_(std::move(otherwise)) {}

  Value evaluate(std::string_view source) override {
    bool condition = logicalOperand(condition_->evaluate(source), source, position(), "IIF");
    // Only the chosen branch runs, so the other may hold an expression that would fail.
    return (condition ? then_ : otherwise_)->evaluate(source);
  }

 private:
  NodePtr condition_, then_, otherwise_;
};

class Sequence : public Node {
 public:
  Sequence(std::size_t position, std::vector<NodePtr> items) : Node(position), items_(std::move(items)) {}

  Value evaluate(std::string_view source) override {
    // Stays the result when there are no items.
    Value last;
    for (NodePtr& item : items_) last = item->evaluate(source);
    return last;
  }

 private:
  std::vector<NodePtr> items_;
};

class Assignment : public Node {
 public:
  Assignment(std::size_t position, NodePtr target, NodePtr value)
      : Node(position), target_(std::move(target)), value_(std::move(value)) {}

  Value evaluate(std::string_view source) override {
    Value value = value_->evaluate(source);
    // The result is the value as evaluated, not as stored: assigning "Schulze" to a field ten wide
    // returns seven characters while the field reads back padded.
    target_->assign(source, value);
    return value;
  }

 private:
  NodePtr target_, value_;
};

BinaryOperation operation(TokenKind op) {
  switch (op) {
    case TokenKind::Minus: return subtract;
    case TokenKind::Star: return multiply;
    case TokenKind::Slash: return divide;
    case TokenKind::Percent: return modulo;
    case TokenKind::Power: return power;
    case TokenKind::Equal: return [](const Value& l, const Value& r) { return Value(equal(l, r, false)); };
    case TokenKind::ExactEqual: return [](const Value& l, const Value& r) { return Value(equal(l, r, true)); };
    case TokenKind::NotEqual: return [](const Value& l, const Value& r) { return Value(!equal(l, r, false)); };
    case TokenKind::Less: return [](const Value& l, const Value& r) { return Value(order(l, r) < 0); };
    case TokenKind::LessEqual: return [](const Value& l, const Value& r) { return Value(order(l, r) <= 0); };
    case TokenKind::Greater: return [](const Value& l, const Value& r) { return Value(order(l, r) > 0); };
    case TokenKind::GreaterEqual: return [](const Value& l, const Value& r) { return Value(order(l, r) >= 0); };
    // Takes every kind not listed, so a new operator needs its own case or it runs as contains().
    // Plus is handled by binary() before this.
    default: return [](const Value& l, const Value& r) { return Value(contains(l, r)); };
  }
}

}  // namespace

NodePtr constant(std::size_t position, Value value) { return std::make_unique<Constant>(position, std::move(value)); }

NodePtr unary(std::size_t position, TokenKind op, NodePtr operand) {
  return std::make_unique<Unary>(position, op, std::move(operand));
}

NodePtr binary(std::size_t position, TokenKind op, NodePtr left, NodePtr right) {
  if (op == TokenKind::Plus) {
    // For a + b + c the left side is already the Sum of a and b and takes c as a further step. A
    // Sum on the right stays one operand, which keeps a + (b + c) grouped as written.
    if (auto* sum = dynamic_cast<Sum*>(left.get())) {
      sum->add(position, std::move(right));
      return left;
    }
    return std::make_unique<Sum>(position, std::move(left), std::move(right));
  }
  return std::make_unique<Binary>(position, operation(op), std::move(left), std::move(right));
}

NodePtr logical(std::size_t position, TokenKind op, NodePtr left, NodePtr right) {
  // Any kind but And makes an .OR. node.
  return std::make_unique<Logical>(position, op == TokenKind::And, std::move(left), std::move(right));
}

NodePtr choice(std::size_t position, NodePtr condition, NodePtr then, NodePtr otherwise) {
  return std::make_unique<Choice>(position, std::move(condition), std::move(then), std::move(otherwise));
}

NodePtr sequence(std::size_t position, std::vector<NodePtr> items) {
  return std::make_unique<Sequence>(position, std::move(items));
}

NodePtr assignment(std::size_t position, NodePtr target, NodePtr value) {
  return std::make_unique<Assignment>(position, std::move(target), std::move(value));
}

}  // namespace rt::expr
