#include <string>

#include "print/print_state.h"
#include "reports/internal/selection.h"
#include "reports/internal/sheet.h"
#include "reports/reports.h"
#include "rt/console/text_console.h"
#include "rt/core/clock.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/opener.h"

namespace reports {

namespace {

using print::Sage;

// The key of the appointments' order: year, month and day, each right-aligned in ten characters.
std::string dayKey(const rt::Date& day) {
  std::string key;
  for (int part : {day.year(), day.month(), day.day()}) rt::expr::appendStr(key, rt::Number{static_cast<double>(part)});
  return key;
}

// The appointments of a range of days, by day and adviser.
class Appointments : public Sheet {
 public:
  Appointments() : Sheet("5.2  ", "Drucken Termine") {}

 protected:
  void select() override {
    rt::console::Console& console = rt::console::console();
    Sage(17, 15, "    Datum von ");
    console.addField(17, 30, bindDate(from_));
    Sage(18, 15, "    Datum bis ");
    console.addField(18, 30, bindDate(to_));
    console.read();
  }

  // From the range's first day on, not over every appointment before it.
  rt::db::WorkArea& open() override {
    tables::DBaufmachen("term", "xterm", "S");
    rt::db::WorkArea& appointments = rt::db::current();
    appointments.seek(rt::Value(dayKey(from_)), true);
    return appointments;
  }

  Verdict test() override {
    const rt::Date day = date();
    if (day > to_) return Verdict::Stop;
    return day < from_ ? Verdict::Pass : Verdict::List;
  }

  void head(int) override {
    Sage(2, 10, "T E R M I N E ");
    Sage(3, 10, std::string(13, '='));
    Sage(5, 10, "Datum");
    Sage(5, 21, "Text");
    Sage(6, 10, " ");
  }

  void lines() override {
    const rt::db::WorkArea& appointment = rt::db::current();
    // Adviser and mark two characters each, a blank between them.
    write(print::ListLine()
              .text(1, appointment.get("BERATER").text())
              .text(4, appointment.get("KENNZ").text())
              .text(7, rt::weekdayName(date().dayOfWeek()).substr(0, 2))
              .fixed(10, date())
              .text(21, appointment.get("TX").text()));
  }

  void finish() override { rt::console::console().clear(); }

 private:
  static rt::Date date() { return rt::db::current().get("DATUM").date(); }

  rt::Date from_ = rt::today();
  rt::Date to_ = rt::today();
};

}  // namespace

void DRTERM() { runReport<Appointments>(); }

}  // namespace reports
