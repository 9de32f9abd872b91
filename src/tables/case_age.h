#pragma once

#include "rt/core/date.h"
#include "rt/db/workarea.h"

namespace tables {

// The age at death in whole years, the birthday counting as reached on the
// day itself (one born on 29.02. is a year older on 01.03. of a common year,
// not on 28.02.); 0 where either date is empty. A birth after the death was
// read into the wrong century and counts one hundred years earlier; one on
// the day of death is 0, a child that died on the day it was born.
int ageAtDeath(rt::Date born, rt::Date died);

// A case's dates of birth and death (GEB_DATUM, GESTORBEN).
struct LifeDates {
  rt::Date born;
  rt::Date died;

  bool operator==(const LifeDates&) const = default;
};
LifeDates lifeDates(const rt::db::WorkArea& cases);

// After a write into the current case of `cases`, whose dates stood at `read`
// before it: the age (JAHRE) follows the dates where the write changed either
// of them, or where it stands at 0 with both known. Over unchanged dates a
// stored age stays, as it was computed or typed before.
void followAge(rt::db::WorkArea& cases, const LifeDates& read);

}  // namespace tables
