/*
 * Prints a group's elements once for each line of the current case and returns the sum of their
 * numbers. RepDruck1G compiles the member expressions once, finds the first line, and for "R"
 * groups lets takeLine filter by kind and section while it gathers the VAT. Position, current
 * value and lFremd are shared named values that later elements can read.
 */
#include "print/line_groups.h"

#include <memory>
#include <utility>

#include "print/form_values.h"
#include "print/page_placement.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/value_names.h"
#include "rt/core/collation.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/expr/expression.h"

namespace print {

namespace {

// The tables of the case set are indexed on the case number; higher areas
// hold scratch copies with the current case's lines only.
constexpr int kFirstScratchArea = 10;

int areaNumber(std::string_view text) { return rt::expr::toInt(rt::expr::val(rt::trim(text)).value); }

// Points into the group's member list, which must outlive it. A null expression stands for an
// element without one and yields an empty value.
struct Member {
  const FormElement *element;
  std::unique_ptr<rt::expr::Compiled> expression;
};

std::vector<Member> compileMembers(const std::vector<FormElement> &elements) {
  std::vector<Member> members;
  for (const FormElement &element : elements) {
    std::string text = rt::trim(expressionText(element));
    members.push_back({&element, text.empty() ? nullptr : rt::expr::compileStored(text)});
  }
  return members;
}

std::string caseNumberOf(rt::db::WorkArea &lines) {
  rt::Value number = lines.get("auftrnr");
  // A numeric field is padded to six places to compare as text: 4711 becomes "  4711".
  return number.isNumber() ? rt::expr::str(rt::Number{number.num()}, 6, 0) : textOf(lines.get("auftrnr"));
}

// Whether an "R" group prints the line; notes lines of kind "2" and the line's VAT.
bool takeLine(rt::db::WorkArea &lines, const LineGroup &group, int section, VatShares &vat) {
  std::string kennz = textOf(lines.get("kennz"));
  // This comes before the filters, so a line that is not printed sets the mark too.
  if (kennz.starts_with("2")) setValue(var::lFremd, true);
  // The group's kind must begin with the line's, so a group "12" takes lines of kind "1", and an
  // empty kennz fits every group.
  if (!group.kind.starts_with(kennz)) return false;
  if (rt::expr::val(textOf(lines.get("rn"))).value != section) return false;
  std::string amountField = rt::trim(textValue(var::b_g, "betrag"));
  rt::Value amount = lines.hasField(amountField) ? lines.get(amountField) : rt::Value(0);
  if (amount.isNumber()) vat.add(textOf(lines.get("mwst_schl")), amount.num());
  return true;
}

rt::Value evaluateMember(const Member &member, int linesArea) {
  if (!member.expression) return {};
  const std::string &bereich = member.element->bereich;
  // Field names resolve in the selected area: the group's own lines for "v", otherwise the area
  // whose number the element gives.
  rt::db::SelectScope scope(bereich.starts_with("v") ? linesArea : areaNumber(bereich));
  return member.expression->evaluate();
}

// What a member shows for its value; nothing for a 0 or a value of another
// type.
std::string shownValue(const rt::Value &value) {
  if (value.isNumber()) return value.num() == 0 ? std::string() : rt::trimRight(amountText(value.num()));
  if (value.isDate()) return valueText(value);
  if (value.isText()) return rt::trimRight(value.text());
  return {};
}

}  // namespace

double RepDruck1G(const LineGroup &group, int section, rt::printer::PagePrinter &page,
                  const std::vector<std::string> &fonts, VatShares &vat) {
  int linesArea = areaNumber(group.area);
  rt::db::SelectScope selection(linesArea);
  setValue(var::lFremd, false);
  std::string caseNumber = caseNumberText();
  setValue(var::cAuf, caseNumber);
  std::vector<Member> members = compileMembers(group.members);
  bool byKind = rt::upper(rt::trim(group.seite)) == "R";

  rt::db::WorkArea &lines = rt::db::current();
  if (linesArea < kFirstScratchArea)
    lines.seek(rt::Value(caseNumber));
  else
    lines.goTop();

  double sum = 0;
  // The walk ends at the first line with another number, so the lines of a case must stand
  // together.
  for (; !lines.eof() && caseNumberOf(lines) == caseNumber; lines.skip()) {
    if (byKind && !takeLine(lines, group, section, vat)) continue;
    bool lineStart = true;
    for (const Member &member : members) {
      const FormElement &element = *member.element;
      noteElement(element);
      rt::Value value = evaluateMember(member, linesArea);
      setValue(var::cF, value);
      // Every line moves to its own row, also when its first value is empty.
      if (std::exchange(lineStart, false) || !rt::isEmpty(value) || (element.tfont <= 0 && element.ffont <= 0))
        moveToElement(element.zeile, element.spalte);
      else
        setValue(var::nSpa, numberValue(var::nSpa) + 1);
      // Every numeric member counts, even one without a font that prints nothing.
      if (value.isNumber()) sum = rt::toCents(sum + value.num());
      std::string shown = shownValue(value);
      if (element.ffont > 0 && !shown.empty()) FdrG(page, shown, element.ffont, fonts);
    }
  }
  // The shares are the caller's and grow from group to group, so this is the VAT of the copy so
  // far.
  if (byKind) setValue(var::nMSum, vat.atFullRate());
  return sum;
}

}  // namespace print
