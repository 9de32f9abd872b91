/*
 * Reads panel entries and table fields as plain text or numbers, and works out, checks and writes
 * the DM and euro amounts of a line. A typed amount goes through typedPair, which can throw, and
 * only then through putPair, which writes; article prices pass straight from articlePrices to
 * putPair. goToTargetLine works on the selected area and settles which record a picked article
 * will fill.
 */
#include "invoices/line_values.h"

#include "rt/core/error.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "tables/opener.h"

namespace invoices {

using rt::db::WorkArea;

std::string entryText(const rt::Array& values, std::size_t index) {
  return index < values.size() && values[index].isText() ? values[index].text() : std::string();
}

double entryNumber(const rt::Array& values, std::size_t index) {
  return index < values.size() && values[index].isNumber() ? values[index].num() : 0;
}

double val(std::string_view text) { return rt::expr::val(text).value; }

std::string fieldText(const WorkArea& table, std::string_view name) { return table.get(name).text(); }

std::string lineNumber(rt::db::RecNo record) { return rt::formatNumber(record, 2, 0); }

shell::MoneyPair articlePrices(const WorkArea& article) {
  return {article.get("vk_preis").num(), article.get("vk_preiseu").num()};
}

shell::MoneyPair typedPair(const WorkArea& line, double amount, std::string_view routine) {
  shell::MoneyPair pair{line.get("betrag").num(), line.get("betrageu").num()};
  (shell::dmLeads() ? pair.dm : pair.eur) = amount;
  // The pair still holds the stored other amount at this point; inStep brings it into line with
  // the new one. With euro leading, 20.00 gives 39.12 DM.
  pair = shell::inStep(pair);
  for (const auto& [name, value] : {std::pair{"BETRAG", pair.dm}, std::pair{"BETRAGEU", pair.eur}}) {
    const rt::db::FieldSpec& spec = line.field(line.fieldPos(name));
    // A number too wide for its field is formatted as asterisks. Both amounts are tried, because
    // one can fit where the other does not.
    if (rt::formatNumber(value, spec.width, spec.decimals).find('*') != std::string::npos)
      throw rt::Error(rt::Error::Kind::Data, std::string(routine),
                      "Der Betrag ergibt " + rt::trim(rt::formatNumber(value, 30, 2)) + " " +
                          (name == std::string_view("BETRAG") ? "DM" : "EUR") + ", das passt nicht in die Zeile.");
  }
  return pair;
}

void putPair(WorkArea& line, const shell::MoneyPair& pair) {
  line.put("betrag", rt::Value(pair.dm));
  line.put("betrageu", rt::Value(pair.eur));
}

void goToTargetLine(bool current) {
  WorkArea& lines = rt::db::current();
  if (current || val(fieldText(lines, "zugr_z_st")) <= 0) return;
  // A blank article number reads as 0, so the search stops at the first free line.
  if (!lines.locate([&lines] { return val(fieldText(lines, "zugr_z_st")) == 0; })) tables::Satzappend();
}

}  // namespace invoices
