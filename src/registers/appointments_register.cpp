/*
 * Lets the user search, add, change and delete appointments: TerminEingabe opens the table,
 * describes the dialog and hands it to runRegister, while typedDate and dateKey turn typed text
 * into the key that both searches seek. The date of the key field lives in the memory variable
 * dDatum, which keyDateLink reads and writes, so its private scope has to outlast the dialog. Text
 * too short to hold a year is an empty date to typedDate; the link adds the year beforehand.
 */
#include "dialogs/register_dialog.h"
#include "registers/internal/appointment_key.h"
#include "registers/internal/columns.h"
#include "registers/internal/handlers.h"
#include "registers/registers.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/expression.h"
#include "rt/gui/gui.h"
#include "tables/tables.h"

namespace registers {

using namespace rt::literals;
using rt::Value;

namespace {

constexpr const char* kKeyDate = "dDatum";
constexpr std::size_t kFullDate = 7;

rt::db::WorkArea& appointments() { return rt::db::area(tables::kAppointmentArea); }

// The key field shows dDatum and takes a day and month without a year as one of this year.
rt::gui::DataLink keyDateLink() {
  return {[] {
            const rt::Date date = rt::memvars().date(kKeyDate);
            return Value(date.empty() ? std::string() : date.text());
          },
          [](const Value& typed) {
            std::string text = rt::trim(typed.text());
            // "10.05." becomes "10.05.2004". An emptied field becomes "2004", four characters,
            // which typedDate still takes as no date.
            if (text.size() < kFullDate) text += std::to_string(rt::today().year());
            rt::memvars().set(kKeyDate, Value(typedDate(text)));
          }};
}

}  // namespace

std::string dateKey(const rt::Date& date) {
  // The expression reads the date as a memory variable, so it is declared in a private scope that
  // ends with this call.
  rt::Memvars::PrivateScope scope(rt::memvars());
  scope.declare("dSuchDatum", Value(date));
  return rt::expr::evaluate("str(year(dSuchDatum))+str(month(dSuchDatum))+str(day(dSuchDatum))").text();
}

rt::Date typedDate(std::string_view text) {
  const std::string trimmed = rt::trim(std::string(text));
  return trimmed.size() < kFullDate ? rt::Date() : rt::ctod(trimmed, rt::today());
}

bool TerminEingabe(QWidget* owner) {
  {
    // The table is opened in the area selected here; the block ends the selection before the
    // dialog runs.
    const rt::db::SelectScope selected(tables::kAppointmentArea);
    tables::DBaufmachen("Term", "xterm", "S");
  }
  rt::Memvars::PrivateScope values(rt::memvars());
  values.declare(kKeyDate, Value(rt::today()));
  dialogs::Register spec;
  spec.area = tables::kAppointmentArea;
  spec.title = "Eingabe/Änderung von Terminen"_cp850;
  spec.colour = 7;
  spec.keyCaption = {"Da~tum:", 400, 90};
  spec.keyX = 500;
  spec.keyLength = 10;
  spec.keyLink = keyDateLink();
  spec.keyPrefill = rt::today().text();
  spec.focusKey = rt::gui::alt('T');
  spec.highlightKey = true;
  // "~Such" takes the text as it stands, without the year a short one gets on leaving the field.
  spec.search = [](dialogs::RegisterDialog& dialog) {
    appointments().seek(Value(dateKey(typedDate(dialog.keyField().editBuffer()))), true);
    dialog.keyField().setFocus();
  };
  spec.searchRoutine = "TermSuch";
  spec.handlers = {"TermEntf", "TermEinfg", "TermAend"};
  spec.addOnStore = true;
  spec.helpFile = "f1_TE.dbf";
  spec.columns = {column("datum", 8, "Datum"), column("tx", 40, "Text"), column("kennz", 2, "KZ/Ü"_cp850)};
  spec.fields = spec.columns;
  return dialogs::runRegister(owner, spec);
}

// An exact seek: a day without entries leads to the end of the table, not to the next day as with
// "~Such".
void TermSuch(std::string_view text) { appointments().seek(Value(dateKey(typedDate(text))), false); }

}  // namespace registers
