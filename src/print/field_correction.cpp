/*
 * Fills in the values of a form's elements and asks the user about some of them in one window.
 * treat() works out each element's value in place and tells whether it needs an entry field; Rows
 * then gives that field its position. The fields asked are remembered with their element's index,
 * and after the window has closed their contents go back by that index. Cancelling drops the whole
 * list, including the values already worked out.
 */
#include "print/field_correction.h"

#include <memory>
#include <string>

#include "dialogs/highlight.h"
#include "print/form_printers.h"
#include "print/print_state.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/expr/expression.h"
#include "rt/gui/gui.h"

namespace print {

using namespace rt::literals;

namespace {

constexpr int kTextLength = 70;
constexpr int kValueLength = 50;

// What an element's entry field edits; it decides both what the field shows at first and which
// member takes the typed text.
enum class Entry { None, Text, Value };

// Gives 0 for a text such as "v", which treat() relies on to tell a work area from other codes.
int areaNumber(std::string_view bereich) { return rt::expr::toInt(rt::expr::val(rt::trim(bereich)).value); }

// The expression's field names are looked up in the given area, which is selected only for the
// evaluation.
rt::Value evaluateIn(int area, const std::string &expression) {
  rt::db::SelectScope scope(area);
  return rt::expr::evaluateStored(expression);
}

// A text, a number in its default conversion, a date; nothing for another type.
std::optional<std::string> asText(const rt::Value &value) {
  if (value.isText() || value.isNumber() || value.isDate()) return valueText(value);
  return std::nullopt;
}

// A value of another type leaves `feld` holding the expression.
void storeAsText(FormElement &element, const rt::Value &value) {
  if (std::optional<std::string> text = asText(value)) element.feld = *text;
}

// Compares by prefix and without regard to case, so "famstand" counts as well as "FAMSTAND".
bool codedField(const std::string &expression) {
  std::string name = rt::upper(expression);
  return name.starts_with("FAM") || name.starts_with("KONF");
}

// Gives the element its value by the first rule that fits, and tells what its
// entry field, if any, shows.
Entry treat(FormElement &element) {
  // Copied first because the branches overwrite `feld`, while the code check at the end still
  // needs the expression.
  const std::string expression = expressionText(element);
  const std::string code = rt::upper(element.seite);
  Entry entry = Entry::None;
  if (code.starts_with("R") || code.starts_with("V")) return Entry::None;
  // `na` is tested before `bereich`: an element with "t" and "v" is asked for its text and keeps
  // the name in `feld`, instead of becoming an "&(...)" expression.
  if (element.na.starts_with("t")) {
    if (!expression.empty() && areaNumber(element.bereich) > 0)
      element.feld = evaluateIn(areaNumber(element.bereich), expression);
    entry = Entry::Text;
  } else if (element.na.starts_with("f")) {
    storeAsText(element, evaluateIn(areaNumber(element.bereich), expression));
    element.text.clear();
    entry = Entry::Value;
  } else if (element.na.starts_with("v") && element.bereich.starts_with("v")) {
    storeAsText(element, rt::expr::evaluateStored(expression));
    entry = Entry::Value;
  } else if (element.bereich.starts_with("v")) {
    // Not evaluated here: "nGS" becomes "&(nGS)", which the print works out.
    element.feld = "&(" + expression + ")";
  } else if (!expression.empty() && static_cast<unsigned char>(expression.front()) > ' ') {
    // Blank fillers don't get here. The cast in the condition keeps CP850 letters above 127 from
    // counting as negative, and so as less than a blank, where char is signed.
    element.feld = evaluateIn(areaNumber(element.bereich), expression);
  }
  // An entry field keeps the code it shows.
  if (entry != Entry::Value && codedField(expression) && element.feld.isText())
    element.feld = Kurzlang(element.feld.text());
  return entry;
}

// Rows top down in a column; a page code "n" or a full column starts the next
// one.
class Rows {
 public:
  explicit Rows(double v) : v_(v), top_(rt::gui::cut(430 * v)) {}

  void next(const FormElement &element, bool first) {
    // `row_` is still the row placed last. At scale 1 row 16 lies at 430 - 400 = 30 and leaves
    // room for one more; row 17 lies at 5, so the column is full.
    if (element.seite.starts_with("n") || rowY(row_) < rt::gui::cut(30 * v_)) {
      row_ = 0;
      // A code "n" on the very first element must not leave the left column empty.
      if (!first) column_ += rt::gui::cut(370 * v_);
    }
  }

  // The label's and the entry field's positions of a new row.
  std::pair<rt::gui::Pos, rt::gui::Pos> add() {
    // Counted up before use, so the first row lies one row height below the top, at 405 for scale
    // 1.
    ++row_;
    return {{column_ + rt::gui::cut(30 * v_), rowY(row_)}, {column_ + rt::gui::cut(140 * v_), rowY(row_)}};
  }

 private:
  // Positions count upwards from the bottom edge, so later rows get smaller values.
  int rowY(int row) const { return top_ - rt::gui::cut(row * 25 * v_); }

  double v_;
  int top_;
  int column_ = 0;
  int row_ = 0;
};

// The field is a child of the window, so the pointer holds only as long as the window in
// BSEingabe() does.
struct AskedElement {
  std::size_t index;
  Entry entry;
  rt::gui::EntryField *field;
};

}  // namespace

std::vector<FormElement> BSEingabe(std::vector<FormElement> elements, QWidget *owner) {
  askingWhatToPrint("Felder korrigieren/eingeben");
  rt::db::SelectScope selection(rt::db::selected());
  const double v = rt::gui::Scale::widthOnly().h;
  auto scaled = [v](double value) { return rt::gui::cut(value * v); };

  rt::gui::Dialog window(owner, {10, 10}, {scaled(740), scaled(460)},
                         {{rt::gui::PresParam::Font, std::string("8.Arial")},
                          {rt::gui::PresParam::Background, rt::gui::Colour::index(12)}});
  window.setObjectName(QStringLiteral("fieldCorrection"));
  window.setTitle("Felder korrigieren/eingeben");
  window.setTaskListEntry(true);
  window.setMaximizeButton(false);
  window.setFixedBorder(true);

  Rows rows(v);
  std::vector<AskedElement> asked;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    FormElement &element = elements[i];
    // Called for elements without an entry field too, so their page code "n" also starts a new
    // column.
    rows.next(element, i == 0);
    Entry entry = treat(element);
    if (entry == Entry::None) continue;
    auto [labelAt, fieldAt] = rows.add();
    auto *label = new rt::gui::Label(&window, labelAt, {scaled(100), scaled(25)}, element.prompt,
                                     Qt::AlignRight | Qt::AlignVCenter);
    // Black would hardly show on the dark green.
    rt::gui::setForeground(*label, rt::gui::Colour::rgb(255, 255, 255));
    auto *field = new rt::gui::EntryField(&window, fieldAt, {scaled(200), scaled(25)},
                                          entry == Entry::Text ? kTextLength : kValueLength);
    // Numbered by fields asked, not by elements: "field1" may belong to a later element.
    field->setObjectName(QStringLiteral("field%1").arg(asked.size() + 1));
    rt::gui::setBackground(*field, rt::gui::Colour::index(rt::gui::Colour::kEntryFieldBackground));
    dialogs::highlightOnFocus(*field);
    // For a value this shows what treat() has just put into `feld`, no longer the expression.
    field->setData(rt::trimRight(entry == Entry::Text ? element.text : expressionText(element)));
    asked.push_back({i, entry, field});
  }

  // Stays false unless OK is activated, so the close box counts as cancelling.
  bool accepted = false;
  const auto button = [&](int x, std::string_view caption, const char *name, bool accepts) {
    auto *part = new rt::gui::PushButton(&window, {scaled(x), scaled(4)}, {scaled(80), scaled(22)}, caption);
    part->setObjectName(QString::fromLatin1(name));
    part->setAction([&window, &accepted, accepts] {
      accepted = accepts;
      window.postClose();
    });
    return part;
  };
  rt::gui::PushButton *ok = button(560, "OK", "ok", true);
  rt::gui::PushButton *cancel = button(650, "Abbrechen", "cancel", false);
  // Keys and the double click activate the buttons, so that every such way out runs the same
  // action.
  window.setEventHandler([&](const rt::gui::Event &event) {
    if (event.code == rt::gui::Event::kDoubleClick || event.isKey(rt::gui::fKey(10))) window.postActivation(ok);
    if (event.isKey(rt::gui::kEsc)) window.postActivation(cancel);
  });
  // The cursor starts in a field only when the very first element is asked; otherwise the window
  // takes the focus and no field is highlighted at the start.
  if (!asked.empty() && asked.front().index == 0)
    asked.front().field->setFocus();
  else
    window.setFocus();
  window.run();
  if (!accepted) return {};

  for (const AskedElement &answer : asked) {
    FormElement &element = elements[answer.index];
    // A typed value comes back as text, also where the element's value was a number before.
    std::string typed = answer.field->editBuffer();
    if (answer.entry == Entry::Text)
      element.text = typed;
    else
      element.feld = typed;
  }
  // Covers the elements not asked as well; values that are not text keep their type.
  for (FormElement &element : elements) {
    element.text = rt::trimRight(element.text);
    if (element.feld.isText()) element.feld = rt::trimRight(element.feld.text());
  }
  return elements;
}

}  // namespace print
