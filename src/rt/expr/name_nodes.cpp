/*
 * Reads and writes the names in an expression, which stand for a field of a work area or for a
 * named value. A FieldSlot remembers where a field sits for one opening of a table, and the field
 * nodes ask it before they touch a record. Names are resolved at evaluation and not at compile
 * time, so one compiled expression follows the selected area and its table. Character and numeric
 * fields have shortcuts that hand over text or number without building a Value here.
 */
#include <cstdint>

#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/internal/nodes.h"

namespace rt::expr {

namespace {

// The position of one field name in whatever table a work area holds. An index
// key is evaluated for every record, so the name is looked up once per opening
// of a table.
class FieldSlot {
 public:
  explicit FieldSlot(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // 0 when the area holds no such field.
  int position(const db::WorkArea& area) {
    std::uint64_t opening = area.openingId();
    // Returns before the cache is touched, so type_ may still describe an earlier field; callers
    // check the position before character() or numeric().
    if (opening == 0) return 0;
    // The area itself is not compared, so opening ids must differ between areas too. A missing
    // field is remembered as 0 and not searched again for this opening.
    if (opening != opening_) {
      position_ = area.fieldPos(name_);
      type_ = position_ > 0 ? area.field(position_).type : '\0';
      opening_ = opening;
    }
    return position_;
  }

  // Of the field last found.
  bool character() const { return type_ == 'C'; }
  bool numeric() const { return type_ == 'N'; }

 private:
  std::string name_;
  std::uint64_t opening_ = 0;
  int position_ = 0;
  char type_ = '\0';
};

class NameNode : public Node {
 public:
  NameNode(std::size_t position, std::string name) : Node(position), field_(std::move(name)) {}

  Value evaluate(std::string_view source) override {
    db::WorkArea& area = db::current();
    if (int position = field_.position(area)) return area.get(position);
    if (const Value* value = memvars().find(field_.name())) return *value;
    fail(source, Error::Kind::Unknown, "Unbekannter Name: " + field_.name());
  }

  bool appendText(std::string_view source, std::string& text, Value& other) override {
    db::WorkArea& area = db::current();
    int position = field_.position(area);
    // A memo has type 'M' and takes the way through evaluate(), as do named values.
    if (position == 0 || !field_.character()) return Node::appendText(source, text, other);
    text += area.characterText(position);
    return true;
  }

  // The positions hold for the table selected now. On false nothing has been added to `fields`.
  bool keyFields(std::vector<db::KeyField>& fields) override {
    int position = field_.position(db::current());
    if (position == 0 || !field_.character()) return false;
    db::KeyField field{position, {}};
    // Each byte maps to itself, 65 to 65, so the field's text enters the key unchanged.
    for (std::size_t byte = 0; byte < field.image.size(); ++byte) field.image[byte] = static_cast<unsigned char>(byte);
    fields.push_back(field);
    return true;
  }

  bool numberValue(std::string_view source, Number& number, Value& other) override {
    db::WorkArea& area = db::current();
    int position = field_.position(area);
    if (position == 0 || !field_.numeric()) return Node::numberValue(source, number, other);
    number = area.numericValue(position);
    return true;
  }

  bool assignable() const override { return true; }

  // A field of the selected table takes the value, else the named value.
  void assign(std::string_view, Value value) override {
    // Looked up when the value is stored: Assignment evaluates the value first, so an area
    // selected meanwhile is the one written to.
    db::WorkArea& area = db::current();
    if (int position = field_.position(area))
      area.put(position, value);
    else
      memvars().set(field_.name(), std::move(value));
  }

 private:
  FieldSlot field_;
};

// Skips the fields altogether, which makes a named value reachable when a field of the same name
// hides it.
class NamedValueNode : public Node {
 public:
  NamedValueNode(std::size_t position, std::string name) : Node(position), name_(std::move(name)) {}

  Value evaluate(std::string_view source) override {
    if (const Value* value = memvars().find(name_)) return *value;
    fail(source, Error::Kind::Unknown, "Unbekannte Variable: " + name_);
  }

  bool assignable() const override { return true; }
  void assign(std::string_view, Value value) override { memvars().set(name_, std::move(value)); }

 private:
  std::string name_;
};

// A field of a work area named by alias or number, or of the selected one.
class FieldNode : public Node {
 public:
  FieldNode(std::size_t position, std::string alias, int areaNumber, std::string field)
      : Node(position), alias_(std::move(alias)), areaNumber_(areaNumber), field_(std::move(field)) {}

  Value evaluate(std::string_view source) override {
    db::WorkArea& area = resolve(source);
    return area.get(fieldIn(area, source));
  }

  bool appendText(std::string_view source, std::string& text, Value& other) override {
    db::WorkArea& area = resolve(source);
    int position = fieldIn(area, source);
    // Area and position are already resolved, so the value is fetched here and not through
    // Node::appendText, which would resolve both again.
    if (!field_.character()) {
      other = area.get(position);
      return false;
    }
    text += area.characterText(position);
    return true;
  }

  bool assignable() const override { return true; }

  void assign(std::string_view source, Value value) override {
    db::WorkArea& area = resolve(source);
    area.put(fieldIn(area, source), value);
  }

 private:
  db::WorkArea& resolve(std::string_view source) {
    db::WorkArea* area = nullptr;
    // A number above 0 wins over the alias and is checked against kAreaCount before db::area()
    // sees it; 0 with an empty alias means the selected area.
    if (areaNumber_ > 0)
      area = areaNumber_ <= db::kAreaCount ? &db::area(areaNumber_) : nullptr;
    else if (alias_.empty())
      area = &db::current();
    else
      area = db::findArea(alias_);
    if (!area || !area->isOpen())
      fail(source, Error::Kind::Unknown,
           "Arbeitsbereich nicht belegt: " + (alias_.empty() ? std::to_string(areaNumber_) : alias_));
    return *area;
  }

  // Turns position 0 into an error, so callers get a usable position; there is no fallback to a
  // named value.
  int fieldIn(db::WorkArea& area, std::string_view source) {
    int position = field_.position(area);
    if (position == 0) fail(source, Error::Kind::Unknown, "Unbekanntes Feld: " + field_.name());
    return position;
  }

  std::string alias_;
  int areaNumber_;
  FieldSlot field_;
};

}  // namespace

NodePtr name(std::size_t position, std::string name) { return std::make_unique<NameNode>(position, std::move(name)); }

NodePtr aliasedField(std::size_t position, std::string alias, std::string field) {
  return std::make_unique<FieldNode>(position, std::move(alias), 0, std::move(field));
}

// An area of 0 or less ends up at the selected area, because the alias is empty.
NodePtr numberedField(std::size_t position, int area, std::string field) {
  return std::make_unique<FieldNode>(position, std::string(), area, std::move(field));
}

NodePtr namedValue(std::size_t position, std::string name) {
  return std::make_unique<NamedValueNode>(position, std::move(name));
}

NodePtr currentField(std::size_t position, std::string name) {
  return std::make_unique<FieldNode>(position, std::string(), 0, std::move(name));
}

}  // namespace rt::expr
