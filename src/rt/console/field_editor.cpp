#include "rt/console/field_editor.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "rt/console/keys.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/number.h"

namespace rt::console {

using namespace rt::literals;

namespace {

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isSign(unsigned char c) { return c == '+' || c == '-'; }
bool isCode(char c) { return c == '9' || c == '#' || c == 'X' || c == '!'; }

bool holdsNumber(std::string_view integer, std::string_view fraction) {
  if (!integer.empty() && isSign(integer[0])) {
    if (integer.size() == 1) return false;
    integer.remove_prefix(1);
  }
  auto digits = [](std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return isDigit(c); });
  };
  return digits(integer) && digits(fraction);
}

// A message naming `text`, made by `say`, within `room` characters where it
// can be: the text cut with "...", as the console's code page has no ellipsis.
std::string fitted(const std::function<std::string(std::string_view)>& say, std::string_view text, std::size_t room) {
  constexpr std::string_view kCut = "...";
  std::string told = say(text);
  // Cut to a character and the dots, a text this short would be no shorter.
  if (told.size() <= room || text.size() <= kCut.size() + 1) return told;
  const std::size_t over = told.size() - room + kCut.size();
  const std::size_t kept = over < text.size() ? text.size() - over : 1;
  return say(std::string(text.substr(0, kept)) + std::string(kCut));
}

// A key refused in a number field holding `held`: "\"6\" zu \"12345\": nur 5 Vorkommastellen."
std::string keyRefusal(NumberFault fault, char key, std::string_view held, NumberField field) {
  const std::string named = "\"" + std::string(1, key) + "\" zu \"" + std::string(held) + "\": ";
  if (fault == NumberFault::NoNumber) return named + "keine Zahl.";
  if (fault == NumberFault::TooManyDecimals && field.decimals <= 0) return named + "nur ganze Zahlen.";
  return named + "nur " + numberPlaces(fault, field, held.starts_with('-') || key == '-') + ".";
}

}  // namespace

FieldEditor::FieldEditor(const Value& value, std::string_view picture) : original_(value), type_(value.type()) {
  std::string_view layout = picture;
  bool clearFirst = false;
  if (!layout.empty() && layout[0] == '@') {
    std::size_t blank = layout.find(' ');
    upper_ = layout.substr(0, blank).find('!') != std::string_view::npos;
    clearFirst = layout.substr(0, blank).find('K') != std::string_view::npos;
    layout = blank == std::string_view::npos ? std::string_view() : layout.substr(blank + 1);
  }
  switch (type_) {
    case Type::Memo: type_ = Type::Character; [[fallthrough]];
    case Type::Character: {
      const std::string& text = value.text();
      if (layout.empty()) {
        buffer_ = text;
        mask_.assign(text.size(), 'X');
      }
      for (std::size_t i = 0; i < layout.size(); ++i) {
        bool code = isCode(layout[i]);
        mask_ += code ? layout[i] : '\0';
        buffer_ += code ? (i < text.size() ? text[i] : ' ') : layout[i];
      }
      break;
    }
    case Type::Number: {
      const Number& number = value.numberWithFormat();
      std::string numberLayout(layout);
      if (numberLayout.empty()) {
        bool whole = number.value == static_cast<double>(static_cast<long long>(number.value));
        int width = number.width > 0 ? number.width : 10;
        int decimals = number.width > 0 ? number.decimals : whole ? 0 : 2;
        numberLayout.assign(std::max(decimals > 0 ? width - decimals - 1 : width, 0), '9');
        if (decimals > 0) numberLayout += "." + std::string(decimals, '9');
      }
      int integers = 0;
      int decimals = 0;
      for (std::size_t i = 0; i < numberLayout.size(); ++i) {
        char c = numberLayout[i];
        if (c == '.' && point_ < 0) point_ = static_cast<int>(i);
        bool code = c == '9' || c == '#';
        mask_ += code ? c : '\0';
        buffer_ += c;
        if (code) ++(point_ < 0 ? integers : decimals);
      }
      std::string text = formatNumber(number.value, integers + (decimals > 0 ? decimals + 1 : 0), decimals);
      std::size_t digit = 0;
      for (std::size_t i = 0; i < buffer_.size(); ++i) {
        if (!editable(static_cast<int>(i))) continue;
        if (static_cast<int>(digit) == integers && decimals > 0) ++digit;
        buffer_[i] = digit < text.size() ? text[digit++] : ' ';
      }
      clearOnType_ = true;
      break;
    }
    case Type::Date:
      buffer_ = value.date().text();
      mask_ = std::string(
          "99\0"
          "99\0"
          "9999",
          10);
      clearOnType_ = true;
      break;
    case Type::Logical:
      buffer_ = value.logical() ? "T" : "F";
      mask_ = "L";
      break;
    default:
      throw Error(Error::Kind::Argument, "GET",
                  std::string("kein Eingabefeld für Werte vom Typ "_cp850) + static_cast<char>(type_));
  }
  if (clearFirst) clearOnType_ = true;
  initial_ = buffer_;
  position_ = next(-1);
}

bool FieldEditor::accepts(int index, unsigned char c) const {
  switch (mask_[index]) {
    case '9': return isDigit(c) || (type_ == Type::Date ? c == ' ' : isSign(c));
    case '#': return isDigit(c) || isSign(c) || c == ' ';
    case 'L': return std::string_view("TtFfYyNnJj").find(static_cast<char>(c)) != std::string_view::npos;
    default: return c >= ' ';
  }
}

int FieldEditor::next(int from) const {
  int i = from + 1;
  while (i < static_cast<int>(buffer_.size()) && !editable(i)) ++i;
  return i;
}

int FieldEditor::previous(int from) const {
  int i = from - 1;
  while (i >= 0 && !editable(i)) --i;
  return i;
}

int FieldEditor::runEnd(int index) const {
  while (index < static_cast<int>(buffer_.size()) && editable(index)) ++index;
  return index;
}

bool FieldEditor::type(unsigned char c, bool insert) {
  refused_.reset();
  return typeKey(c, insert);
}

bool FieldEditor::typeKey(unsigned char c, bool insert) {
  // Only the next key typed meets the places before the point taken.
  const bool ranOver = std::exchange(ranOver_, false);
  if (asTyped_) {
    if (!clearOnType_) return typeIntoText(c, insert);
    // Typed over whole: the field's template again, from its start.
    asTyped_.reset();
    position_ = next(-1);
  }
  const bool separator = c == '.' || c == ',';
  if (type_ == Type::Number && point_ < 0 && (separator || !tail_.empty())) return typeWholeTail(c);
  if (separator_ != 0 && position_ >= static_cast<int>(buffer_.size())) return typeAfterDecimals(c);
  if (full()) {
    if (type_ != Type::Number) return false;
    return isDigit(c) ? typeIntoFull(c, insert) : typeAsText(c, insert);
  }
  if (type_ == Type::Number && separator) {
    // A second separator among the decimals ("1.2.") makes no number.
    if (separator_ != 0 && position_ > point_) return typeAsText(c, insert);
    alignIntegerPart();
    position_ = next(point_);
    clearOnType_ = false;
    separator_ = static_cast<char>(c);
    return true;
  }
  if (type_ == Type::Date && c == '.') return closeDatePart();
  if (!accepts(position_, c)) {
    if (type_ != Type::Number) return false;
    return typeAsText(c, insert);
  }
  if (ranOver && isDigit(c)) {
    // Into the decimals only through the comma: "123456" is no 12345.6.
    ranOver_ = true;
    return refuseKey(NumberFault::TooWide, wholeDigits(), c);
  }
  if (!grouped_.empty() && separator_ == 0) {
    // "1.2345": after a group of thousands only a point or the comma goes on.
    return refuseKey(readTypedNumber(grouped_ + static_cast<char>(c), numberField()).fault, grouped_, c);
  }
  if (upper_ || mask_[position_] == '!') c = upperChar(c);
  if (type_ == Type::Logical)
    c = std::string_view("TtYyJj").find(static_cast<char>(c)) != std::string_view::npos ? 'T' : 'F';
  if (clearOnType_ && position_ == next(-1)) {
    for (std::size_t i = 0; i < buffer_.size(); ++i)
      if (editable(static_cast<int>(i))) buffer_[i] = ' ';
    separator_ = 0;
    grouped_.clear();
  }
  clearOnType_ = false;
  if (insert && !makeRoom(c)) return false;
  buffer_[position_] = static_cast<char>(c);
  const int typedAt = position_;
  position_ = next(position_);
  ranOver_ = type_ == Type::Number && point_ >= 0 && typedAt < point_ && position_ > point_ && wholeFilled();
  return true;
}

// In a number no digit falls off the end of its part: a blank before the
// cursor closes up instead ("  123" takes a digit inserted before the 1),
// a zero after the decimals goes, anything else refuses the key.
bool FieldEditor::makeRoom(unsigned char c) {
  const int end = runEnd(position_);
  const char last = buffer_[end - 1];
  const bool decimals = point_ >= 0 && position_ > point_;
  if (type_ == Type::Number && last != ' ' && !(decimals && last == '0')) {
    if (decimals) return refuseKey(NumberFault::TooManyDecimals, typedText(), c);
    int blank = position_;
    while (blank >= 0 && editable(blank) && buffer_[blank] != ' ') --blank;
    if (blank < 0 || !editable(blank)) return refuseKey(NumberFault::TooWide, typedText(), c);
    if (blank == position_) return true;
    for (int i = blank; i + 1 < position_; ++i) buffer_[i] = buffer_[i + 1];
    --position_;
    return true;
  }
  for (int i = end - 1; i > position_; --i) buffer_[i] = buffer_[i - 1];
  return true;
}

std::string FieldEditor::wholeDigits() const {
  std::string digits;
  for (int i = 0; i < point_; ++i)
    if (editable(i) && buffer_[i] != ' ') digits += buffer_[i];
  return digits;
}

bool FieldEditor::wholeFilled() const {
  for (int i = 0; i < point_; ++i)
    if (editable(i) && buffer_[i] == ' ') return false;
  return true;
}

bool FieldEditor::refuseKey(NumberFault fault, std::string_view held, unsigned char c) {
  refused_ = RefusedKey{fault, trim(held), static_cast<char>(c)};
  return false;
}

// A digit after the last place: after the decimals one too many, in a field
// without decimals a place too many, unless what was typed is no number.
bool FieldEditor::typeIntoFull(unsigned char c, bool insert) {
  const std::string before = typedText();
  if (point_ >= 0) return refuseKey(NumberFault::TooManyDecimals, before, c);
  const TypedNumber reading = readTypedNumber(before + static_cast<char>(c), numberField());
  if (reading.fault == NumberFault::NoNumber) return typeAsText(c, insert);
  return refuseKey(reading.fault == NumberFault::TooManyDecimals ? reading.fault : NumberFault::TooWide, before, c);
}

void FieldEditor::left() {
  stopTyping();
  clearOnType_ = false;
  if (asTyped_)
    typedCursor_ = std::max(typedCursor_ - 1, 0);
  else if (int p = previous(position_); p >= 0)
    position_ = p;
}

void FieldEditor::right() {
  stopTyping();
  clearOnType_ = false;
  if (asTyped_)
    typedCursor_ = std::min(typedCursor_ + 1, static_cast<int>(asTyped_->size()));
  else if (int p = next(position_); p < static_cast<int>(buffer_.size()))
    position_ = p;
}

void FieldEditor::home() {
  stopTyping();
  clearOnType_ = false;
  if (asTyped_)
    typedCursor_ = 0;
  else if (int p = next(-1); p < static_cast<int>(buffer_.size()))
    position_ = p;
}

void FieldEditor::end() {
  stopTyping();
  clearOnType_ = false;
  if (asTyped_) {
    typedCursor_ = static_cast<int>(asTyped_->size());
    return;
  }
  int last = previous(static_cast<int>(buffer_.size()));
  if (last < 0) return;
  if (type_ != Type::Character) {
    position_ = last;
    return;
  }
  int lastTyped = last;
  while (lastTyped >= 0 && (!editable(lastTyped) || buffer_[lastTyped] == ' ')) --lastTyped;
  position_ = std::min(next(lastTyped), last);
}

void FieldEditor::deleteAt(int index) {
  int end = runEnd(index);
  for (int i = index; i + 1 < end; ++i) buffer_[i] = buffer_[i + 1];
  buffer_[end - 1] = ' ';
}

void FieldEditor::backspace() {
  stopTyping();
  if (asTyped_) {
    clearOnType_ = false;
    if (typedCursor_ > 0) asTyped_->erase(static_cast<std::size_t>(--typedCursor_), 1);
    return;
  }
  int p = previous(position_);
  // At the start it deletes nothing, so the next digit still replaces the number.
  if (p < 0) return;
  clearOnType_ = false;
  deleteAt(p);
  position_ = p;
}

void FieldEditor::remove() {
  stopTyping();
  clearOnType_ = false;
  if (asTyped_) {
    if (typedCursor_ < static_cast<int>(asTyped_->size())) asTyped_->erase(static_cast<std::size_t>(typedCursor_), 1);
  } else if (!full()) {
    deleteAt(position_);
  }
}

void FieldEditor::selectAll() {
  stopTyping();
  // A text as typed keeps the cursor at its end, where the field shows it.
  if (asTyped_)
    end();
  else
    home();
  clearOnType_ = type_ == Type::Number || type_ == Type::Date;
}

bool FieldEditor::edit(int key) {
  void (FieldEditor::*action)() = nullptr;
  switch (key) {
    case key::Left: action = &FieldEditor::left; break;
    case key::Right: action = &FieldEditor::right; break;
    case key::Home: action = &FieldEditor::home; break;
    case key::End: action = &FieldEditor::end; break;
    case key::Backspace: action = &FieldEditor::backspace; break;
    case key::Del: action = &FieldEditor::remove; break;
    default: return false;
  }
  if (!tail_.empty() && key == key::Backspace) {
    tail_.pop_back();
    return true;
  }
  (this->*action)();
  return true;
}

void FieldEditor::stopTyping() {
  refused_.reset();
  ranOver_ = false;
  if (!tail_.empty()) settleTail();
  // "1.234.5" is no number once typing stops: it stands as typed.
  if (pointMayGroup()) showAsTyped(typedText());
  grouped_.clear();
}

void FieldEditor::settleTail() {
  const std::string typed = typedText();
  if (readTypedNumber(typed, numberField()))
    tail_.clear();
  else
    refuseTyped(typed);
}

bool FieldEditor::refuseTyped(std::string typed) {
  showAsTyped(std::move(typed));
  return false;
}

void FieldEditor::showAsTyped(std::string typed, int cursor) {
  separator_ = 0;
  grouped_.clear();
  tail_.clear();
  clearOnType_ = false;
  typedCursor_ = cursor < 0 ? static_cast<int>(typed.size()) : cursor;
  asTyped_ = std::move(typed);
}

bool FieldEditor::holdsAfterCursor() const {
  for (int i = position_; i < static_cast<int>(buffer_.size()); ++i)
    if (editable(i) && buffer_[i] != ' ') return true;
  return false;
}

// Where typing goes on from what was typed, the text is that typing ("1.234"
// with its point); in the middle of the field's text it is what the field
// shows with the character where the cursor stood, the point kept only before
// decimals.
bool FieldEditor::typeAsText(unsigned char c, bool insert) {
  if (clearOnType_ && position_ == next(-1)) {
    showAsTyped({});
  } else if (!holdsAfterCursor()) {
    showAsTyped(typedText());
  } else {
    std::string shown = buffer_;
    bool decimals = false;
    for (int i = point_ + 1; point_ >= 0 && i < static_cast<int>(shown.size()); ++i)
      decimals |= editable(i) && shown[i] != ' ';
    if (point_ >= 0 && !decimals) shown[point_] = ' ';
    const std::size_t first = std::min(shown.find_first_not_of(' '), static_cast<std::size_t>(position_));
    showAsTyped(trimRight(shown.substr(first)), position_ - static_cast<int>(first));
  }
  return typeIntoText(c, insert);
}

// A key that turns a number into one the field has no place for is refused,
// as in the field's places; a text that is no number takes any.
bool FieldEditor::typeIntoText(unsigned char c, bool insert) {
  std::string text = *asTyped_;
  const auto at = static_cast<std::size_t>(typedCursor_);
  if (insert || at >= text.size())
    text.insert(at, 1, static_cast<char>(c));
  else
    text[at] = static_cast<char>(c);
  const NumberField field = numberField();
  const TypedNumber reading = readTypedNumber(text, field);
  const bool overflows = reading.fault == NumberFault::TooWide || reading.fault == NumberFault::TooManyDecimals;
  if (overflows && readTypedNumber(*asTyped_, field)) return refuseKey(reading.fault, *asTyped_, c);
  asTyped_ = std::move(text);
  ++typedCursor_;
  return static_cast<bool>(reading);
}

std::string FieldEditor::shownTyped() const { return asTyped_ ? *asTyped_ : typedText(); }

void FieldEditor::placeDigits(std::string_view typed) {
  for (int i = 0; i < static_cast<int>(buffer_.size()); ++i)
    if (editable(i)) buffer_[i] = ' ';
  position_ = next(-1);
  for (char digit : typed) {
    if (digit == '.' || digit == ',') continue;
    buffer_[position_] = digit;
    position_ = next(position_);
  }
}

// "," or "." and the digits after it are read with the number whole: a
// point with three digits after it stood between thousands ("1.234"), one
// with fewer may still; decimals other than zeros are refused, since the
// field holds none.
bool FieldEditor::typeWholeTail(unsigned char c) {
  const bool separator = c == '.' || c == ',';
  if (clearOnType_ && position_ == next(-1)) {
    for (std::size_t i = 0; i < buffer_.size(); ++i)
      if (editable(static_cast<int>(i))) buffer_[i] = ' ';
    grouped_.clear();
  }
  clearOnType_ = false;
  const std::string typed = typedText() + static_cast<char>(c);
  if (!separator && !isDigit(c)) return refuseTyped(typed);
  if (separator) {
    if (!tail_.empty()) return refuseTyped(typed);
    tail_ = static_cast<char>(c);
    return true;
  }
  tail_ += static_cast<char>(c);
  if (tail_.front() == '.' && tail_.size() < 4) return true;
  const TypedNumber reading = readTypedNumber(typed, numberField());
  if (reading.fault == NumberFault::TooWide) {
    tail_.pop_back();
    return refuseKey(reading.fault, typedText(), c);
  }
  if (!reading) return refuseTyped(typed);
  if (reading.decimals == 0) {
    placeDigits(typed);
    grouped_ = typed;
    tail_.clear();
  }
  return true;
}

void FieldEditor::alignIntegerPart() {
  std::string digits;
  std::vector<int> places;
  for (int i = 0; i < point_; ++i) {
    if (!editable(i)) continue;
    places.push_back(i);
    if (buffer_[i] != ' ') digits += buffer_[i];
  }
  std::size_t blanks = places.size() - digits.size();
  for (std::size_t k = 0; k < places.size(); ++k) buffer_[places[k]] = k < blanks ? ' ' : digits[k - blanks];
}

// "1.5." is the first of May: the point right-aligns what the part holds,
// with leading zeros, and goes on to the next part. On a part's first place,
// as after "24" has filled the day, it is the point already passed. The year
// has no part after it.
bool FieldEditor::closeDatePart() {
  int start = position_;
  while (start > 0 && editable(start - 1)) --start;
  if (start == position_) return true;
  const int end = runEnd(position_);
  if (end >= static_cast<int>(buffer_.size())) return false;
  std::string digits;
  for (int i = start; i < end; ++i)
    if (buffer_[i] != ' ') digits += buffer_[i];
  if (!digits.empty()) {
    const std::size_t width = static_cast<std::size_t>(end - start);
    digits.insert(0, width - std::min(width, digits.size()), '0');
    buffer_.replace(static_cast<std::size_t>(start), width, digits, 0, width);
  }
  clearOnType_ = false;
  position_ = next(end);
  return true;
}

NumberField FieldEditor::numberField() const {
  NumberField field{0, 0};
  for (int i = 0; i < static_cast<int>(buffer_.size()); ++i) {
    if (!editable(i)) continue;
    ++field.width;
    if (point_ >= 0 && i > point_) ++field.decimals;
  }
  if (field.decimals > 0) ++field.width;
  return field;
}

std::string FieldEditor::typedText() const {
  std::string integer;
  std::string fraction;
  for (int i = 0; i < static_cast<int>(buffer_.size()); ++i)
    if (editable(i) && buffer_[i] != ' ') (point_ >= 0 && i > point_ ? fraction : integer) += buffer_[i];
  // Decimals the field held or that digits ran into stand after its point.
  const char separator = separator_ != 0 ? separator_ : fraction.empty() ? '\0' : '.';
  return (grouped_.empty() ? integer : grouped_) + (separator != 0 ? std::string(1, separator) : "") + fraction + tail_;
}

// A digit after the last decimal: the text typed is read whole, as typed
// numbers are read. A point followed by three digits stood between thousands,
// and the digits move before the point. One decimal too many, or a group of
// thousands that does not fit before the point ("1.234.567" where five
// places stand), is a key the field has no place for.
bool FieldEditor::typeAfterDecimals(unsigned char c) {
  if (!isDigit(c)) return false;
  const std::string typed = typedText() + static_cast<char>(c);
  const NumberField field = numberField();
  const TypedNumber reading = readTypedNumber(typed, field);
  if (reading.fault == NumberFault::TooManyDecimals || (reading && reading.decimals > 0))
    return refuseKey(NumberFault::TooManyDecimals, typedText(), c);
  if (reading.fault == NumberFault::TooWide) return refuseKey(reading.fault, typedText(), c);
  if (!reading) return refuseTyped(typed);
  placeDigits(typed);
  separator_ = 0;
  grouped_ = typed;
  return true;
}

// A blank between digits is no digit: "1        2", left by typing over the
// blanks of a right-aligned 2, is refused rather than read as 12. Blanks
// around the whole part and after the decimals are the field's padding.
std::optional<Value> FieldEditor::number() const {
  std::string integer;
  std::string fraction;
  int decimals = 0;
  for (int i = 0; i < static_cast<int>(buffer_.size()); ++i) {
    if (!editable(i)) continue;
    bool afterPoint = point_ >= 0 && i > point_;
    decimals += afterPoint;
    (afterPoint ? fraction : integer) += buffer_[i];
  }
  integer = trim(integer);
  fraction = trimRight(fraction);
  if (!holdsNumber(integer, fraction)) return std::nullopt;
  double result = parseNumber(integer + "." + fraction);
  int width =
      static_cast<int>(std::count_if(mask_.begin(), mask_.end(), [](char c) { return c != '\0'; })) + (decimals > 0);
  if (formatNumber(result, width, decimals).find('*') != std::string::npos) return std::nullopt;
  const Number& format = original_.numberWithFormat();
  return Value(Number{result, format.width, format.decimals});
}

std::optional<Value> FieldEditor::value() const {
  if (showsTyped()) {
    const TypedNumber reading = readTypedNumber(shownTyped(), numberField());
    if (!reading) return std::nullopt;
    const Number& format = original_.numberWithFormat();
    return Value(Number{reading.value, format.width, format.decimals});
  }
  if (!changed()) return original_;
  switch (type_) {
    case Type::Number: return number();
    case Type::Date:
      if (auto date = parseDate(buffer_, today())) return Value(*date);
      return std::nullopt;
    case Type::Logical:
      if (buffer_ == "T" || buffer_ == "F") return Value(buffer_ == "T");
      return std::nullopt;
    default: return Value(buffer_);
  }
}

std::string FieldEditor::refusal(std::size_t room) const {
  const NumberField field = numberField();
  if (refused_) {
    const RefusedKey& refused = *refused_;
    return fitted([&](std::string_view held) { return keyRefusal(refused.fault, refused.key, held, field); },
                  refused.held, room);
  }
  if (!showsTyped()) return {};
  const std::string typed = trim(shownTyped());
  const TypedNumber reading = readTypedNumber(typed, field);
  return fitted([&](std::string_view text) { return numberRefusal(reading, text, {}, field); }, typed, room);
}

std::string FieldEditor::buffer() const {
  if (!showsTyped()) return buffer_;
  std::string shown = shownTyped();
  if (shown.size() < buffer_.size()) shown.resize(buffer_.size(), ' ');
  return shown;
}

int FieldEditor::position() const {
  if (asTyped_) return typedCursor_;
  return showsTyped() ? static_cast<int>(shownTyped().size()) : position_;
}

std::string fieldText(const Value& value, std::string_view picture) { return FieldEditor(value, picture).buffer(); }

}  // namespace rt::console
