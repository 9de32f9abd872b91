/*
 * Holds the dunning dialog's values as named memory variables, declared in a private scope that
 * lasts as long as a DialogValues object. The free functions read and write them by name, so the
 * windows and the text builders share them without passing them along.
 */
#include "letters/dialog_values.h"

#include "rt/core/value.h"

namespace letters {

namespace {

constexpr std::string_view kLevel = "nM";
constexpr std::string_view kPeriod = "nFrist";
constexpr std::string_view kFee = "nMahnGeb";
constexpr std::string_view kStatement = "cString";

// A name that is missing or holds no number reads as 0.
double number(std::string_view name) {
  const rt::Value* value = rt::memvars().find(name);
  return value != nullptr && value->isNumber() ? value->num() : 0;
}

}  // namespace

DialogValues::DialogValues(std::string_view caseNumber) : scope_(rt::memvars()) {
  // Level 1 stands until Mahnung finds a stored letter with a level of its own.
  scope_.declare(kLevel, 1);
  scope_.declare(kPeriod, 10);
  scope_.declare(kFee, 0);
  // A fee that only the templates name.
  scope_.declare("nMahnGebNorm", rt::Value::number(5, 0, 2));
  scope_.declare(kStatement, "");
  scope_.declare("CRLF", "\r\n");
  for (std::string_view sum : {"nVSum", "nASum", "nGSum", "nSumme", "nSummeI", "nSummeII"}) scope_.declare(sum, 0);
  scope_.declare("cAufP", caseNumber);
}

int shownLevel() { return static_cast<int>(number(kLevel)); }
void showLevel(int level) { rt::memvars().set(kLevel, level); }

int paymentPeriod() { return static_cast<int>(number(kPeriod)); }
void setPaymentPeriod(int days) { rt::memvars().set(kPeriod, days); }

double dunningFee() { return number(kFee); }
// An amount: its placeholder shows the cents.
void setDunningFee(double fee) { rt::memvars().set(kFee, rt::Value::number(fee, 0, 2)); }

// Empty text also means not built yet: the window then builds the statement and sets it here.
std::string statement() {
  const rt::Value* value = rt::memvars().find(kStatement);
  return value != nullptr && value->isText() ? value->text() : std::string();
}
void setStatement(std::string_view text) { rt::memvars().set(kStatement, text); }

}  // namespace letters
