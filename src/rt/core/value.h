#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rt/core/date.h"

namespace rt {

class Value;
using Array = std::vector<Value>;
using ArrayRef = std::shared_ptr<Array>;

// A routine reference: a block or a registered routine. Arguments come by
// reference, so that a routine can hand values back through them.
using Routine = std::function<Value(std::vector<Value>& arguments)>;
using RoutineRef = std::shared_ptr<const Routine>;

// Opaque handles the program keeps in named values (dialog windows, controls).
class Object {
 public:
  virtual ~Object() = default;
};
using ObjectRef = std::shared_ptr<Object>;

// The type letters of the type test.
enum class Type : char {
  Nil = 'U',
  Character = 'C',
  Number = 'N',
  Date = 'D',
  Logical = 'L',
  Memo = 'M',
  Array = 'A',
  Routine = 'B',
  Object = 'O',
};

// A number with the display width and decimals that its conversions to text use:
// a number read from an N field keeps the field's; width 0 means none carried.
struct Number {
  double value = 0;
  int width = 0;
  int decimals = 0;
};

// Memo text (CR LF line ends), kept apart from character values for the type test.
struct MemoText {
  std::string text;
};

class Value {
 public:
  Value() = default;
  Value(std::string cp850) : data_(std::move(cp850)) {}
  Value(std::string_view cp850) : data_(std::string(cp850)) {}
  Value(const char* cp850) : data_(std::string(cp850)) {}
  Value(double number) : data_(Number{number}) {}
  Value(int number) : data_(Number{static_cast<double>(number)}) {}
  Value(Number number) : data_(number) {}
  Value(bool logical) : data_(logical) {}
  Value(rt::Date date) : data_(date) {}
  Value(MemoText memo) : data_(std::move(memo)) {}
  Value(ArrayRef array) : data_(std::move(array)) {}
  Value(RoutineRef routine) : data_(std::move(routine)) {}
  Value(ObjectRef object) : data_(std::move(object)) {}

  static Value number(double value, int width, int decimals) { return Value(Number{value, width, decimals}); }
  static Value memo(std::string text) { return Value(MemoText{std::move(text)}); }
  static Value array(Array elements = {}) { return Value(std::make_shared<Array>(std::move(elements))); }
  static Value routine(Routine routine) { return Value(std::make_shared<const Routine>(std::move(routine))); }

  Type type() const;
  bool isNil() const { return std::holds_alternative<std::monostate>(data_); }
  bool isText() const { return std::holds_alternative<std::string>(data_) || std::holds_alternative<MemoText>(data_); }
  bool isNumber() const { return std::holds_alternative<Number>(data_); }
  bool isDate() const { return std::holds_alternative<rt::Date>(data_); }
  bool isLogical() const { return std::holds_alternative<bool>(data_); }
  bool isMemo() const { return std::holds_alternative<MemoText>(data_); }
  bool isArray() const { return std::holds_alternative<ArrayRef>(data_); }
  bool isRoutine() const { return std::holds_alternative<RoutineRef>(data_); }
  bool isObject() const { return std::holds_alternative<ObjectRef>(data_); }

  // The accessors raise an Argument error when the value is of another type.
  const std::string& text() const;  // character or memo
  double num() const;
  const Number& numberWithFormat() const;
  rt::Date date() const;
  bool logical() const;
  Array& elements() const;
  const ArrayRef& arrayRef() const;
  const Routine& routineRef() const;
  const ObjectRef& object() const;

  // Runs a routine reference.
  Value call(std::vector<Value>& arguments) const;
  Value call(std::vector<Value>&& arguments = {}) const;

 private:
  std::variant<std::monostate, std::string, Number, rt::Date, bool, MemoText, ArrayRef, RoutineRef, ObjectRef> data_;
};

// "Empty" as the system tests it: blank text, 0, the empty date, false, nil, an empty array.
bool isEmpty(const Value& value);

// Text comparison: "=" is a prefix test (the left text matches when it begins
// with the right text; an empty right text matches everything); "==" is exact.
bool textMatches(std::string_view left, std::string_view right, bool exact);

// Equality of two values of the same type; values of different types are unequal.
bool valuesEqual(const Value& left, const Value& right, bool exact);

// Ordering of two values of the same type (text by the German collation); an
// Argument error for values of different types.
int compareValues(const Value& left, const Value& right);

// Blank-padded or cut to the width, as a character field holds it.
std::string padRight(std::string_view text, std::size_t width);
std::string padLeft(std::string_view text, std::size_t width);
std::string trimRight(std::string_view text);
std::string trimLeft(std::string_view text);
std::string trim(std::string_view text);

// Half away from zero on the decimal value, so that two-decimal amounts keep their cents.
double roundHalfAway(double value, int decimals);

}  // namespace rt
