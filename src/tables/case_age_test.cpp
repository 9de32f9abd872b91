/*
 * Checks when the stored age follows a case's dates, and with which value. Each row of the table
 * is played through as a write into a fresh record: the old dates go in, are read back, the new
 * ones replace them and followAge decides. The result is compared with the bytes of the stored
 * record, since a blank field and a 0 both read as 0 through the work area.
 */
#include "tables/case_age.h"

#include <gtest/gtest.h>

#include <optional>

#include "rt/core/value.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "tables/tables_testing.h"

namespace tables {
namespace {

using CaseAge = testing::InstallationTest;

rt::Date date(int day, int month, int year) { return rt::Date::fromYmd(year, month, day); }

// A case written with its dates as `read` before and `written` after: the age
// follows the dates where they changed or where it stands at 0 over both, a
// blank field (none: `stored` empty) reading as 0. `age` is the field as stored.
TEST_F(CaseAge, FollowsTheDatesWhereTheyChangedOrWhereItStandsAtNought) {
  struct Case {
    const char* what;
    LifeDates read;
    LifeDates written;
    std::optional<double> stored;
    const char* age;
  };
  // The birthday in May is past by December, so these dates give 2026 - 1938 = 88.
  const LifeDates kept = {date(3, 5, 1938), date(14, 12, 2026)};
  const LifeDates oneDay = {date(10, 5, 2010), date(10, 5, 2010)};
  const Case cases[] = {
      {"new case typed", {}, kept, 0, "88"},
      {"day before the birthday", {}, {date(15, 6, 1930), date(14, 6, 2010)}, 0, "79"},
      {"on the birthday", {}, {date(15, 6, 1930), date(15, 6, 2010)}, 0, "80"},
      {"29.02. on 28.02. of a common year", {}, {date(29, 2, 1940), date(28, 2, 2001)}, 0, "60"},
      {"29.02. on 01.03. of a common year", {}, {date(29, 2, 1940), date(1, 3, 2001)}, 0, "61"},
      {"29.02. on 29.02.", {}, {date(29, 2, 1940), date(29, 2, 2004)}, 0, "64"},
      {"01.03. on 29.02.", {}, {date(1, 3, 1940), date(29, 2, 2004)}, 0, "63"},
      {"death date changed", {date(1, 7, 1946), date(3, 1, 2017)}, {date(1, 7, 1946), date(29, 2, 2024)}, 70, "77"},
      {"birth date changed", kept, {date(3, 5, 1948), kept.died}, 88, "78"},
      {"no birth date", {}, {{}, date(15, 6, 2010)}, 0, "0"},
      {"no death date", {}, {date(15, 6, 1930), {}}, 0, "0"},
      {"death date taken out", kept, {kept.born, {}}, 88, "0"},
      {"birth in the wrong century", {}, {date(1, 12, 2015), date(1, 3, 2010)}, 0, "94"},
      {"died on the day of birth", {}, oneDay, 0, "0"},
      {"died on the day after birth", {}, {date(10, 5, 2010), date(11, 5, 2010)}, 0, "0"},
      {"born on 29.02., died that day", {}, {date(29, 2, 2024), date(29, 2, 2024)}, 0, "0"},
      {"birth the day after the death: the century before", {}, {date(11, 5, 2010), date(10, 5, 2010)}, 0, "99"},
      {"same day a hundred years on", {}, {date(10, 5, 1910), date(10, 5, 2010)}, 0, "100"},
      {"0 over both dates known", kept, kept, 0, "88"},
      {"stored age over unchanged dates", kept, kept, 70, "70"},
      {"stored age, no dates", {}, {}, 12, "12"},
      {"blank, both dates typed", {}, kept, std::nullopt, "88"},
      {"blank, died on the day of birth", {}, oneDay, std::nullopt, "0"},
      {"blank over that day unchanged", oneDay, oneDay, std::nullopt, "0"},
      {"blank, no dates", {}, {}, std::nullopt, ""},
  };
  DBaufmachen("best", "", "S");
  rt::db::WorkArea& area = rt::db::current();
  // A record begins with one byte for its deletion mark, so the first field starts at 1. The
  // widths of the fields before JAHRE are added to reach its place.
  std::size_t offset = 1;
  for (const rt::db::FieldSpec& field : area.structure()) {
    if (field.name == "JAHRE") break;
    offset += static_cast<std::size_t>(field.width);
  }
  const auto width = static_cast<std::size_t>(area.field(area.fieldPos("JAHRE")).width);
  for (const Case& c : cases) {
    ASSERT_TRUE(area.appendBlank());
    area.put("GEB_DATUM", c.read.born);
    area.put("GESTORBEN", c.read.died);
    // Without a stored value the field keeps the blanks of the appended record, the state the last
    // rows are about.
    if (c.stored) area.put("JAHRE", *c.stored);
    // Has to be taken before the new dates are put, or followAge would see no change.
    const LifeDates read = lifeDates(area);
    area.put("GEB_DATUM", c.written.born);
    area.put("GESTORBEN", c.written.died);
    followAge(area, read);
    area.commit();
    // Trimmed because the number stands right-aligned in its field; a field left blank compares
    // equal to "".
    EXPECT_EQ(rt::trim(recordBytes("best", area.recNo()).substr(offset, width)), c.age) << c.what;
  }
}

}  // namespace
}  // namespace tables
