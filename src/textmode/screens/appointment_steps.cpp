#include <string>

#include "print/print_state.h"
#include "rt/core/codepage.h"
#include "rt/core/date.h"
#include "rt/db/workareas.h"
#include "textmode/screens/internal/step_kit.h"
#include "textmode/screens/screens.h"

namespace screens {

using namespace rt::literals;
using print::Sage;

namespace {

// The text's field ends inside the frame, whole; the date stands above it.
constexpr int kFieldColumn = 19;

const Mask kAppointment = {
    {6, 5, "Text         ", "tx"},
    {7, 5, std::string("ü=übertragen "_cp850), "kennz"},
    {8, 5, "Berater      ", "berater"},
};

}  // namespace

void UPTERM1() {
  if (!askDate(kFieldColumn)) return;
  const rt::Date day = keyDate();
  // The blanks wipe what a longer name left.
  Sage(5, 30, rt::weekdayName(day.dayOfWeek()) + std::string(15, ' '));
  // The order converts year, month and day with Str's own width.
  seekKey(dateKey(day));
}

void UPTERM2() {
  rt::db::WorkArea& appointment = rt::db::current();
  Entry entry;
  entry.questionRow = 10;
  entry.pass = [&] { readMask(kAppointment, appointment); };
  entry.store = [&] { appointment.put("datum", keyDate()); };
  runEntry(entry);
}

void UPTERM3() {
  showMask(kAppointment, rt::db::current());
  askChangeOrDelete(10);
}

}  // namespace screens
