/*
 * Puts a filter for one first-row branch digit and one year of GESTORBEN on the current table and
 * runs through it to its end; the filter stays set.
 */
#include "questionnaire/answer_record.h"
#include "questionnaire/questionnaire.h"
#include "rt/db/workareas.h"

namespace questionnaire {

bool StatistikDruck(int nFiliale, int nJahr) {
  rt::db::WorkArea& table = rt::db::current();
  const int sonst1 = table.fieldPos("SONST1");
  const int gestorben = table.fieldPos("GESTORBEN");
  // The block outlives this call, so it holds the values by copy and only the table by reference.
  table.setFilter([&table, sonst1, gestorben, nFiliale, nJahr] {
    return answerAt(table.characterText(sonst1), 2) == nFiliale && table.get(gestorben).date().year() == nJahr;
  });
  table.goTop();
  while (!table.eof()) table.skip();
  return true;
}

}  // namespace questionnaire
