/*
 * Looks up the fixed data of a dunning level by its number or by its stored name, both from one
 * constant table.
 */
#include "letters/dunning_levels.h"

#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/value.h"

namespace letters {

namespace {

constexpr std::array<DunningLevel, kLevelCount> kLevels = {{
    {1, "ERINNERUNG", "ERINNER.txt", "erinn_dat", "Datum der Erinnerung:", "Heute mahnen: "},
    {2, "1. MAHNUNG", "MAHNUNG1.txt", "mahn1_dat", "Datum der 1. Mahnung:", "Heute 2. Mahnung: "},
    {3, "2. MAHNUNG", "MAHNUNG2.txt", "mahn2_dat", "Datum der 2. Mahnung:", "Heute Mahnbescheid: "},
    {4, "3. MAHNUNG", "MAHNUNG3.txt", "mahn3_dat", "Datum der 3. Mahnung:", ""},
}};

}  // namespace

const DunningLevel& dunningLevel(int number) {
  if (number < 1 || number > kLevelCount)
    throw rt::Error(rt::Error::Kind::Argument, "dunningLevel", "no dunning level " + std::to_string(number));
  // Number n sits at index n - 1, so the rows of kLevels must stay in number order.
  return kLevels[static_cast<std::size_t>(number - 1)];
}

int levelNamed(std::string_view name) {
  // The table's names are upper case already, so only the wanted name is folded: "1. Mahnung  "
  // gives level 2.
  const std::string wanted = rt::upper(rt::trimRight(name));
  for (const DunningLevel& level : kLevels)
    if (wanted == level.name) return level.number;
  return 0;
}

}  // namespace letters
