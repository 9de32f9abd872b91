/*
 * Computes the age at death and keeps the stored one in step with the dates.
 */
#include "tables/case_age.h"

namespace tables {

namespace {

constexpr const char* kAge = "JAHRE";

}  // namespace

int ageAtDeath(rt::Date born, rt::Date died) {
  if (born.empty() || died.empty()) return 0;
  const bool reached = born.month() < died.month() || (born.month() == died.month() && born.day() <= died.day());
  // Born 01.12.2015, died 01.03.2010: 100 - 5 = 95, and with the birthday not yet reached, 94.
  const int years = born <= died ? died.year() - born.year() : 100 - (born.year() - died.year());
  return reached ? years : years - 1;
}

LifeDates lifeDates(const rt::db::WorkArea& cases) {
  return {cases.get("GEB_DATUM").date(), cases.get("GESTORBEN").date()};
}

void followAge(rt::db::WorkArea& cases, const LifeDates& read) {
  const LifeDates written = lifeDates(cases);
  // Read before the put, so a typed age over unchanged dates can be told from a 0.
  const double stored = cases.get(kAge).num();
  const bool known = !written.born.empty() && !written.died.empty();
  if (written == read && !(stored == 0 && known)) return;
  // Put even where it reads as the age already: a blank field reads as 0.
  cases.put(kAge, ageAtDeath(written.born, written.died));
}

}  // namespace tables
