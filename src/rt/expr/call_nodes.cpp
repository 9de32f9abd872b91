/*
 * These nodes evaluate their argument nodes in order and hand the values to a built-in or to a
 * registered routine. A built-in's Error is reported again through failAt with the source text and
 * the call's position, while a routine's passes unchanged. Built-ins can also append straight to a
 * text, or describe themselves as key fields, when they map single characters.
 */
#include <array>
#include <type_traits>

#include "rt/expr/internal/failure.h"
#include "rt/expr/internal/nodes.h"

namespace rt::expr {

namespace {

// No built-in takes more; the arguments stay on the stack.
constexpr std::size_t kMaxBuiltinArguments = 3;

class BuiltinCallNode : public Node {
 public:
  BuiltinCallNode(std::size_t position, const Builtin& builtin, std::vector<NodePtr> arguments)
      : Node(position), builtin_(builtin), arguments_(std::move(arguments)) {}

  Value evaluate(std::string_view source) override {
    return run(source, [&](Arguments arguments) { return builtin_.call(arguments); });
  }

  // True means the result was added to text; false means it is in other. A one-argument character
  // mapping is tried first, then the built-in's own append, then the general way of Node.
  bool appendText(std::string_view source, std::string& text, Value& other) override {
    if (builtin_.mapChar && arguments_.size() == 1) return appendMapped(source, text, other);
    if (!builtin_.appendText) return Node::appendText(source, text, other);
    run(source, [&](Arguments arguments) { builtin_.appendText(arguments, text); });
    return true;
  }

  bool keyFields(std::vector<db::KeyField>& fields) override {
    const std::size_t start = fields.size();
    if (!builtin_.mapChar || arguments_.size() != 1 || !arguments_[0]->keyFields(fields)) return false;
    const CharTable& image = builtin_.mapChar();
    // Just the fields this argument added are mapped. Each image is run through this call's table
    // after the argument's own, so nested mappings compose from the inside out.
    for (std::size_t i = start; i < fields.size(); ++i)
      for (unsigned char& byte : fields[i].image) byte = image[byte];
    return true;
  }

 private:
  // The argument is evaluated once, whichever way it comes back.
  bool appendMapped(std::string_view source, std::string& text, Value& other) {
    const std::size_t start = text.size();
    Value argument;
    if (arguments_[0]->appendText(source, text, argument)) {
      const CharTable& image = builtin_.mapChar();
      // Text before start belongs to the caller and must not be mapped.
      for (std::size_t i = start; i < text.size(); ++i)
        text[i] = static_cast<char>(image[static_cast<unsigned char>(text[i])]);
      return true;
    }
    try {
      other = builtin_.call(Arguments(&argument, 1));
    } catch (const Error& error) {
      failAt(error, source, position());
    }
    // A result of another type goes back in other, with text left as it was.
    if (other.type() != Type::Character) return false;
    text += other.text();
    return true;
  }

  template <class Call>
  std::invoke_result_t<Call, Arguments> run(std::string_view source, Call&& call) {
    std::array<Value, kMaxBuiltinArguments> values;
    // Arguments are evaluated outside the try, so their errors are not pinned to this call's
    // position. The fixed array relies on the count check in builtinCall.
    for (std::size_t i = 0; i < arguments_.size(); ++i) values[i] = arguments_[i]->evaluate(source);
    try {
      return call(Arguments(values.data(), arguments_.size()));
    } catch (const Error& error) {
      failAt(error, source, position());
    }
  }

  // Held by reference, so the built-in must outlive the node.
  const Builtin& builtin_;
  std::vector<NodePtr> arguments_;
};

class RoutineCallNode : public Node {
 public:
  RoutineCallNode(std::size_t position, std::shared_ptr<const Routines::Entry> routine, std::vector<NodePtr> arguments)
      : Node(position), routine_(std::move(routine)), arguments_(std::move(arguments)) {}

  // The routine's own faults travel on as they are; it runs as the program,
  // whatever text called it.
  Value evaluate(std::string_view source) override {
    std::vector<Value> values;
    values.reserve(arguments_.size());
    for (NodePtr& argument : arguments_) values.push_back(argument->evaluate(source));
    // The scope opens after the arguments are evaluated, so they still run under the caller's
    // setting and just the routine runs under the new one.
    StoredScope program(false);
    return callEntry(*routine_, values);
  }

 private:
  // Shared ownership keeps the entry alive for as long as the node may call it.
  std::shared_ptr<const Routines::Entry> routine_;
  std::vector<NodePtr> arguments_;
};

}  // namespace

NodePtr builtinCall(std::size_t position, const Builtin& builtin, std::vector<NodePtr> arguments) {
  if (arguments.size() > kMaxBuiltinArguments)
    fail(Error::Kind::Internal, builtin.name, position, "Zu viele Argumente");
  // When no folded node comes back, the general call node takes over the arguments.
  if (NodePtr folded = fixedFormat(position, builtin, arguments)) return folded;
  return std::make_unique<BuiltinCallNode>(position, builtin, std::move(arguments));
}

NodePtr routineCall(std::size_t position, std::shared_ptr<const Routines::Entry> routine,
                    std::vector<NodePtr> arguments) {
  return std::make_unique<RoutineCallNode>(position, std::move(routine), std::move(arguments));
}

}  // namespace rt::expr
