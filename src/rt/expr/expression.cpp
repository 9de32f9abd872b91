#include "rt/expr/expression.h"

#include "rt/expr/node.h"
#include "rt/expr/parser.h"

namespace rt::expr {

Compiled::Compiled(std::string text, std::unique_ptr<Node> root) : text_(std::move(text)), root_(std::move(root)) {}

Compiled::~Compiled() = default;

Value Compiled::evaluate() { return root_->evaluate(text_); }

bool Compiled::assignable() const { return root_->assignable(); }

void Compiled::assign(Value value) { root_->assign(text_, std::move(value)); }

std::unique_ptr<Compiled> compile(std::string_view text) {
  return std::make_unique<Compiled>(std::string(text), parse(text));
}

Value evaluate(std::string_view text) { return compile(text)->evaluate(); }

}  // namespace rt::expr
