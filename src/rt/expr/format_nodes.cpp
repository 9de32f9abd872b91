#include <optional>

#include "rt/expr/internal/failure.h"
#include "rt/expr/internal/nodes.h"

namespace rt::expr {

namespace {

// An index key like "str(auftrnr,6,0)" is evaluated for every record: its width
// and decimals are read once, and a numeric field gives its number without a value.
class FixedFormat : public Node {
 public:
  FixedFormat(std::size_t position, const Builtin& builtin, NodePtr number, std::optional<int> width,
              std::optional<int> decimals)
      : Node(position), builtin_(builtin), number_(std::move(number)), width_(width), decimals_(decimals) {}

  Value evaluate(std::string_view source) override {
    std::string text;
    append(source, text);
    return text;
  }

  bool appendText(std::string_view source, std::string& text, Value&) override {
    append(source, text);
    return true;
  }

 private:
  void append(std::string_view source, std::string& text) {
    Number number;
    Value other;
    if (!number_->numberValue(source, number, other)) {
      // The general call's fault for an argument that is no number.
      try {
        number = numberArgument(Arguments(&other, 1), 0, builtin_.name);
      } catch (const Error& error) {
        failAt(error, source, position());
      }
    }
    builtin_.format(text, number, width_, decimals_);
  }

  const Builtin& builtin_;
  NodePtr number_;
  std::optional<int> width_, decimals_;
};

// Of a constant number; nothing for anything else.
std::optional<int> constantCount(const Node& node) {
  const Value* value = node.constantValue();
  if (!value || !value->isNumber()) return std::nullopt;
  return toInt(value->num());
}

}  // namespace

NodePtr fixedFormat(std::size_t position, const Builtin& builtin, std::vector<NodePtr>& arguments) {
  if (!builtin.format || arguments.empty() || arguments.size() > 3) return nullptr;
  std::optional<int> width, decimals;
  if (arguments.size() > 1 && !(width = constantCount(*arguments[1]))) return nullptr;
  if (arguments.size() > 2 && !(decimals = constantCount(*arguments[2]))) return nullptr;
  return std::make_unique<FixedFormat>(position, builtin, std::move(arguments[0]), width, decimals);
}

}  // namespace rt::expr
