/*
 * Ties a text to its parsed tree and carries the rule for stored texts from compiling into
 * running. compileStored() parses under the strict rule and marks the result; evaluating such a
 * result raises a flag for as long as it runs, and compile() looks at that flag, so what a stored
 * text compiles meanwhile is strict too.
 */
#include "rt/expr/expression.h"

#include <utility>

#include "rt/expr/internal/node.h"
#include "rt/expr/internal/parser.h"

namespace rt::expr {

namespace {

// Shared by the whole process, not per thread; change it only through StoredScope.
bool storedRunning = false;

}  // namespace

// Keeps the earlier state, so scopes nest and must end in reverse order.
StoredScope::StoredScope(bool stored) : previous_(std::exchange(storedRunning, stored)) {}

StoredScope::~StoredScope() { storedRunning = previous_; }

bool StoredScope::active() { return storedRunning; }

Compiled::Compiled(std::string text, std::unique_ptr<Node> root, bool stored)
    : text_(std::move(text)), root_(std::move(root)), stored_(stored) {}

Compiled::~Compiled() = default;

Value Compiled::evaluate() {
  if (!stored_) return root_->evaluate(text_);
  StoredScope scope(true);
  return root_->evaluate(text_);
}

bool Compiled::appendText(std::string& text, Value& other) {
  if (!stored_) return root_->appendText(text_, text, other);
  StoredScope scope(true);
  return root_->appendText(text_, text, other);
}

bool Compiled::keyFields(std::vector<db::KeyField>& fields) { return root_->keyFields(fields); }

bool Compiled::assignable() const { return root_->assignable(); }

void Compiled::assign(Value value) { root_->assign(text_, std::move(value)); }

std::unique_ptr<Compiled> compile(std::string_view text) {
  // Without this a macro inside a stored text could assign.
  if (StoredScope::active()) return compileStored(text);
  return std::make_unique<Compiled>(std::string(text), parse(text, false), false);
}

std::unique_ptr<Compiled> compileStored(std::string_view text) {
  return std::make_unique<Compiled>(std::string(text), parse(text, true), true);
}

Value evaluate(std::string_view text) { return compile(text)->evaluate(); }

Value evaluateStored(std::string_view text) { return compileStored(text)->evaluate(); }

}  // namespace rt::expr
