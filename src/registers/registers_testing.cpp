/*
 * Sets up what the register tests share: the routines under their system names and five articles
 * in the article work area, which is left open on the first record of its index.
 */
#include "registers/registers_testing.h"

#include "registers/registers.h"
#include "rt/db/workareas.h"
#include "tables/tables.h"

namespace registers::testing {

RegistersTest::RegistersTest() {
  registerRoutines();
  const auto article = [](const char* number, const char* text, double dm, double eur) {
    return tables::Record{
        {"ART_LEI", number}, {"KENNZ", "S"},     {"AUSG", "1"}, {"BEZ", text}, {"BEZF1", "Auf " + std::string(text)},
        {"VK_PREIS", dm},    {"VK_PREISEU", eur}};
  };
  // The rows are appended out of number order; the index xart_lei alone brings 19999 to the front.
  append("art", {article("2100", "Sarg Eiche", 1955.83, 1000), article("21000", "Urne", 391.17, 200),
                 article("2000", "Kerzen", 19.56, 10), article("19999", "Blumen", 97.79, 50),
                 article("3000", "Anzeige", 293.37, 150)});
  const rt::db::SelectScope articles(tables::kArticleArea);
  tables::DBaufmachen("art", "xart_lei", "S");
  rt::db::current().goTop();
}

}  // namespace registers::testing
