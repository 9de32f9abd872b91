#include <optional>
#include <string>
#include <vector>

#include "caseops/caseops.h"
#include "caseops/screen_lines.h"
#include "print/print_state.h"
#include "print/screen_questions.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/settings.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/text_mode.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/upkeep.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"

namespace caseops {

namespace {

using namespace rt::literals;
using print::Sage;
using rt::Value;

// Beside the contract tables in the areas 1 to 3, the case table is looked into here.
constexpr int kCaseLookupArea = 8;
constexpr int kArticleArea = 6;

constexpr std::string_view kNoContract = "Vorvertrag nicht vorhanden";
constexpr std::string_view kNumberTaken = "Auftr-Nr schon vorhanden";

double numberOf(const std::string& typed) { return rt::expr::val(typed).value; }

bool inRange(double number) { return number >= 1 && number <= 999999; }

std::string caseKey(double number) { return rt::expr::str(rt::Number{number}, 6, 0); }

std::string contractKey(double number) { return rt::expr::strZero(rt::Number{number}, 6, 0); }

void openEntryTables() {
  rt::memvars().set("schdat", "1110000");
  tables::VDATEI();
  rt::db::select(kCaseLookupArea);
  tables::DBaufmachen("best", "xauftrnr", "S");
}

void refuse(std::string_view text) {
  Sage(8, 19, std::string(text));
  rt::console::pause(rt::console::console(), "                   Weiter mit ENTER ...", rt::console::Coming::OnItsOwn);
}

// The two numbers, until the contract's is one; false when the user leaves with "!".
bool askNumbers(std::string& auf, std::string& auf1) {
  rt::console::Console& console = rt::console::console();
  while (!inRange(numberOf(auf))) {
    for (int row = 6; row <= 23; ++row) Sage(row, 1, std::string(70, ' '));
    Sage(6, 19, "Bitte Vorvertrag-Nr eingeben :");
    console.addField(shell::bindText(auf));
    Sage(7, 19, "Aktuelle Auftr-Nr   eingeben :");
    console.addField(shell::bindText(auf1));
    hintBox(12);
    console.read();
    rt::db::select(tables::kCaseArea);
    if (auf.starts_with("!")) return false;
  }
  return true;
}

// What keeps the entry from going on to the transfer; nothing when it may.
std::optional<std::string_view> refusal(const std::string& auf, const std::string& auf1) {
  if (!rt::db::area(tables::kCaseArea).seek(Value(tables::typedCaseKey(auf)))) return kNoContract;
  if (rt::db::area(kCaseLookupArea).seek(Value(caseKey(numberOf(auf1))))) return kNumberTaken;
  return std::nullopt;
}

rt::db::WorkArea& openSource(std::string_view table, std::string_view index) {
  rt::db::select(rt::db::freeArea());
  tables::DBaufmachen(table, index, "E");
  return rt::db::current();
}

// The records of a contract table appended to its case table under the new
// number, fields taken by name; the record numbers of the originals and of the copies.
struct Copied {
  std::vector<rt::db::RecNo> originals;
  std::vector<rt::db::RecNo> copies;
};

Copied copyRecords(rt::db::WorkArea& source, const std::string& key, double from, rt::db::WorkArea& target, double to) {
  Copied copied;
  for (source.seek(Value(key)); !source.eof() && source.get("AUFTRNR").num() == from; source.skip()) {
    rt::db::select(target.number());
    tables::Satzappend();
    for (int position = 1; position <= source.fieldCount(); ++position)
      if (const int field = target.fieldPos(source.field(position).name)) target.put(field, source.get(position));
    target.put("AUFTRNR", Value(to));
    copied.originals.push_back(source.recNo());
    copied.copies.push_back(target.recNo());
  }
  return copied;
}

// Each own line of the case takes one unit of its article from stock into the
// year's sales and turnover; an article key that is not in the register is
// marked on the line.
void book(const std::vector<rt::db::RecNo>& lines) {
  rt::db::WorkArea& orders = rt::db::area(tables::kOrderLineArea);
  rt::db::WorkArea& articles = rt::db::area(kArticleArea);
  for (rt::db::RecNo line : lines) {
    orders.goTo(line);
    if (orders.get("KENNZ").text() != "1") continue;
    if (!articles.seek(orders.get("ZUGR_Z_ST"))) {
      orders.put("ZUGR_Z_ST", Value("******"));
      continue;
    }
    articles.put("BESTAND", Value(articles.get("BESTAND").num() - 1));
    articles.put("MGJAHR", Value(articles.get("MGJAHR").num() + 1));
    articles.put("UMSATZ", Value(rt::toCents(articles.get("UMSATZ").num() + orders.get("BETRAG").num())));
    articles.put("UMSATZEU", Value(rt::toCents(articles.get("UMSATZEU").num() + orders.get("BETRAGEU").num())));
  }
}

void erase(rt::db::WorkArea& source, const std::vector<rt::db::RecNo>& records) {
  for (rt::db::RecNo record : records) {
    source.goTo(record);
    source.deleteRecord();
  }
}

// Every table is held before the first write, so that the contract goes
// over whole or not at all; meanwhile another station may have taken the
// number or removed the contract.
std::optional<std::string_view> transferHeld(double from, double to) {
  rt::memvars().set("schdat", "1111010");
  tables::DATEI();
  rt::db::WorkArea& contracts = openSource("vbest", "xvauftrn");
  rt::db::WorkArea& insurances = openSource("vvv", "xvvvauf");
  rt::db::WorkArea& orders = openSource("vauftr", "xvaufauf");
  if (!contracts.seek(Value(contractKey(from)))) return kNoContract;
  if (rt::db::area(tables::kCaseArea).seek(Value(caseKey(to)))) return kNumberTaken;
  // Refused, it is told and nothing is changed; the entry ends as after a transfer.
  static_cast<void>(tables::storeWhole(
      std::string("Übertragung von Vorvertrag "_cp850) + rt::trim(caseKey(from)) + " nach Auftrag " +
          rt::trim(caseKey(to)),
      [&] {
        const Copied contract = copyRecords(contracts, contractKey(from), from, rt::db::area(tables::kCaseArea), to);
        const Copied insuranceLines =
            copyRecords(insurances, caseKey(from), from, rt::db::area(tables::kInsuranceLineArea), to);
        const Copied orderLines = copyRecords(orders, caseKey(from), from, rt::db::area(tables::kOrderLineArea), to);
        book(orderLines.copies);
        erase(contracts, contract.originals);
        erase(insurances, insuranceLines.originals);
        erase(orders, orderLines.originals);
        return true;
      }));
  return std::nullopt;
}

std::optional<std::string_view> transfer(double from, double to) {
  const tables::ExclusiveUse exclusive;
  rt::db::closeAll();
  const std::optional<std::string_view> refused = transferHeld(from, to);
  rt::db::closeAll();
  return refused;
}

}  // namespace

void VUEBER() {
  rt::db::setDeletedHidden(true);
  openEntryTables();
  for (;;) {
    std::string auf(6, ' ');
    std::string auf1(6, ' ');
    screenHead("9.3  ", "Übertragen Vorvertrag -> akt Best."_cp850);
    if (!askNumbers(auf, auf1)) break;
    if (rt::trim(auf1).empty()) continue;
    if (!inRange(numberOf(auf1))) {
      refuse("Auftr-Nr nur von 1 bis 999999");
      continue;
    }
    if (const auto refused = refusal(auf, auf1)) {
      refuse(*refused);
      continue;
    }
    if (print::askUntil(10, 19, "Alle Eingaben O.K. ? ( j / n )", "jn") == 'n') continue;
    const auto refused = transfer(numberOf(auf), numberOf(auf1));
    if (!refused) break;
    openEntryTables();
    refuse(*refused);
  }
  shell::endAction();
}

}  // namespace caseops
