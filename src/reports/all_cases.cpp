/*
 * Lists cases or contracts by name after gathering them in the table gesauftr. DRGESAMT passes the
 * kind to AllCases through runReport. The user chooses which name to sort by and a first and last
 * initial; open then fills the table, sorts it and goes to the first initial, and test stops the
 * list after the last. The choice in who_ acts through nameField(), so that the sort key, the stop
 * and the blank lines between initials rest on the same field.
 */
#include <optional>
#include <string>
#include <vector>

#include "print/print_state.h"
#include "reports/internal/scratch_index.h"
#include "reports/internal/sheet.h"
#include "reports/reports.h"
#include "rt/console/progress.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/joined_parts.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/os/listing.h"
#include "shell/text_mode.h"
#include "tables/catalogue.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace reports {

namespace {

using namespace rt::literals;
using print::Sage;

// Emptied and refilled by collect, so what it holds lasts only until the next run.
constexpr std::string_view kCollected = "gesauftr";

// Records in a table of the data directory, deleted ones too; a copy of its
// own, since a report may have left the table open.
std::uint64_t recordCount(const std::string& table) {
  rt::db::SelectScope scope(rt::db::freeArea());
  tables::DBaufmachen(table, "", "S", "ZAEHLEN");
  const std::uint64_t count = rt::db::current().lastRec();
  rt::db::current().close();
  return count;
}

// Every case, current and archived, or every contract, collected in one
// table and listed by the deceased's or the contact's name.
class AllCases : public Sheet {
 public:
  explicit AllCases(bool contracts) : Sheet("2.A  ", "Gesamtübersicht Bestattungen"_cp850), contracts_(contracts) {}

 protected:
  void select() override {
    rt::console::Console& console = rt::console::console();
    do {
      Sage(17, 15, "Sortiert nach Verstorbenen oder Ansprech-Partner (v/a)");
      console.addField(shell::bindText(who_));
      Sage(18, 15, "Anzeigen  von Buchstabe ");
      console.addField(shell::bindText(from_));
      Sage(19, 15, "          bis Buchstabe ");
      console.addField(shell::bindText(to_));
      console.read();
      // A field left blank takes its default: the deceased's name, from A, to Z. Only the sort
      // choice can bring the questions back; the letters are not checked.
      who_ = rt::upper(who_ == " " ? "V" : who_);
      from_ = rt::upper(from_ == " " ? "A" : from_);
      to_ = rt::upper(to_ == " " ? "Z" : to_);
    } while (who_ != "V" && who_ != "A");
  }

  rt::db::WorkArea& open() override {
    // Collecting comes first: it needs the table exclusively, while the listing opens it again as
    // shared.
    collect();
    rt::db::select(tables::kCaseArea);
    tables::DBaufmachen(kCollected, "", "S");
    rt::db::WorkArea& cases = rt::db::current();
    // Only ten characters enter the key, so names that differ from the eleventh on are not sorted
    // against each other.
    order_.emplace(cases, "xtemp5", "substr(" + nameField() + ",1,10)");
    // Starting from A means starting at the top, which takes in names that sort before A, such as
    // blank ones.
    if (from_ == "A")
      cases.goTop();
    else
      cases.seek(rt::Value(from_), true);
    return cases;
  }

  Verdict test() override {
    // The list is sorted by this name, so the first initial past the last letter ends it: with K
    // as the last, K is still listed and L stops the run.
    return rt::compareValues(rt::Value(initial()), rt::Value(to_)) > 0 ? Verdict::Stop : Verdict::List;
  }

  void head(int page) override {
    print::writePageHead(
        {.title =
             std::string("Gesamtübersicht "_cp850) + std::string(contracts_ ? "Vorverträge"_cp850 : "Bestattungen"),
         .titleRule = 28,
         .heads = {{5, 10, "Auftr."}, {5, 19, "Name, Vorname"}, {5, 52, "BeerdDat"}, {5, 63, "Ansp-Partner"}},
         .ruleLength = 77},
        page);
  }

  // A blank line before each initial, also at the top of a page.
  void lines() override {
    const rt::db::WorkArea& c = cases();
    int step = 1;
    if (initial() != group_) {
      group_ = initial();
      ++step;
    }
    // The order number is padded to six digits, 123 becoming 000123. The contact's name is cut to
    // 15 characters and so ends at column 77.
    write(print::ListLine()
              .text(10, rt::expr::strZero(c.get("AUFTRNR").numberWithFormat(), 6, 0))
              .text(19, rt::joinedParts(", ", {c.get("NAME").text(), c.get("VORNAME").text()}))
              .fixed(52, c.get("BEERD_DAT"))
              .text(63, c.get("ANSP_NAME").text().substr(0, 15)),
          step);
  }

 private:
  static const rt::db::WorkArea& cases() { return rt::db::area(tables::kCaseArea); }
  std::string nameField() const { return who_ == "V" ? "name" : "ansp_name"; }
  std::string initial() const { return cases().get(nameField()).text().substr(0, 1); }

  // The collecting table is one for every station: held exclusively while
  // it is emptied and filled. One that is missing is made.
  void collect() {
    const std::string directory = tables::dataDirectory();
    if (!rt::os::fileExists(directory + std::string(kCollected) + ".dbf"))
      rt::db::createTable(directory + std::string(kCollected), tables::table(kCollected).fields);
    const std::vector<std::string> sources =
        contracts_ ? std::vector<std::string>{"vbest"} : std::vector<std::string>{"best", "abest"};
    std::uint64_t total = 0;
    // Counted before the copying, because the progress needs its total at the start; two sources
    // share one total, so 300 and 200 records run through as 500.
    for (const std::string& source : sources) total += recordCount(source);
    rt::db::select(tables::kCaseArea);
    tables::DBaufmachen(kCollected, "", "E");
    rt::db::WorkArea& collected = rt::db::current();
    // Without this the records of the run before would be listed again beside the new ones.
    collected.zap();
    rt::console::Progress progress(total);
    rt::db::Scope counted;
    // Leaves no record out; the condition serves only to move the progress on as records are
    // copied.
    counted.condition = [&progress] {
      progress.step();
      return true;
    };
    for (const std::string& source : sources) rt::db::appendFrom(collected, directory + source, counted);
  }

  bool contracts_;
  std::string who_ = " ";
  std::string from_ = " ";
  std::string to_ = " ";
  // A list that begins with A gets no blank line before its first entry, while one that begins
  // with B does.
  std::string group_ = "A";
  ScratchOrder order_;
};

}  // namespace

void DRGESAMT(bool contracts) { runReport<AllCases>(contracts); }

}  // namespace reports
