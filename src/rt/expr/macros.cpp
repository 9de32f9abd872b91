/*
 * Puts macros to work in two ways. Inside an expression, MacroNode evaluates its operand, compiles
 * the text it gets and then evaluates or assigns through the result. expandMacros compiles
 * nothing: it copies a plain text and replaces each &name by the text of that variable.
 */
#include "rt/expr/macros.h"

#include <memory>

#include "rt/core/memvars.h"
#include "rt/expr/expression.h"
#include "rt/expr/internal/failure.h"
#include "rt/expr/internal/nodes.h"

namespace rt::expr {

namespace {

bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }

// A macro whose text is a macro again, and so on; beyond this it is a loop.
constexpr int kMaxMacroDepth = 32;

class MacroNode : public Node {
 public:
  MacroNode(std::size_t position, NodePtr text) : Node(position), text_(std::move(text)) {}

  Value evaluate(std::string_view source) override {
    // Counted before compiled(), since evaluating the operand can itself run further macros.
    Depth depth(*this, source);
    return compiled(source)->evaluate();
  }

  bool assignable() const override { return true; }

  void assign(std::string_view source, Value value) override {
    Depth depth(*this, source);
    compiled(source)->assign(std::move(value));
  }

 private:
  class Depth {
   public:
    Depth(const MacroNode& node, std::string_view source) {
      // Tested before counting: when a constructor throws, its destructor does not run, and a
      // level already added would never be taken back.
      if (level_ >= kMaxMacroDepth) node.fail(source, Error::Kind::Limit, "Makro ruft sich selbst auf");
      ++level_;
    }
    ~Depth() { --level_; }

   private:
    // One count for all macro nodes, so a loop running through several of them is caught too.
    static inline int level_ = 0;
  };

  // The text is compiled when it differs from the last one; the caller keeps
  // the compiled expression alive while it runs.
  std::shared_ptr<Compiled> compiled(std::string_view source) {
    Value text = text_->evaluate(source);
    if (!text.isText())
      fail(source, Error::Kind::Argument, std::string("Makro ist kein Text: ") + static_cast<char>(text.type()));
    if (!compiled_ || compiled_->text() != text.text()) compiled_ = compile(text.text());
    return compiled_;
  }

  NodePtr text_;
  std::shared_ptr<Compiled> compiled_;
};

}  // namespace

NodePtr macro(std::size_t position, NodePtr text) { return std::make_unique<MacroNode>(position, std::move(text)); }

std::string expandMacros(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t start = i + 1;
    // An "&" at the end or before anything that starts no name, such as "&(", is copied as it is.
    if (text[i] != '&' || start >= text.size() || !isNameStart(text[start])) {
      out += text[i++];
      continue;
    }
    std::size_t end = start;
    while (end < text.size() && isNameChar(text[end])) ++end;
    const Value* value = memvars().find(text.substr(start, end - start));
    // An unknown name or a value that is no text leaves "&name" standing unchanged.
    if (!value || !value->isText()) {
      out.append(text.substr(i, end - i));
      i = end;
      continue;
    }
    // The inserted text is not searched for macros again. A point behind the name ends it and is
    // dropped: with X holding "AB", "&X.1" gives "AB1", while "&X1" looks for X1.
    out += value->text();
    i = end < text.size() && text[end] == '.' ? end + 1 : end;
  }
  return out;
}

}  // namespace rt::expr
