/*
 * Prints the addresses of table vers, sorted by group and code. DRVADR hands the class to
 * runReport, and its overrides supply the group prompt, the opened table, the verdict on a record,
 * the page head and the rows. What the user types is kept in group_, which select sets and test
 * reads; open selects the area that addresses() reads afterwards.
 */
#include <optional>
#include <string>

#include "print/print_state.h"
#include "reports/internal/scratch_index.h"
#include "reports/internal/sheet.h"
#include "reports/reports.h"
#include "rt/console/text_console.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "shell/text_mode.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace reports {

namespace {

using print::Sage;

// The address register by group and code, two rows an address.
class AddressList : public Sheet {
 public:
  AddressList() : Sheet("2.5  ", "Adressen-Datei") {}

 protected:
  void leaveAtChoice() override { rt::console::console().clear(); }

  void select() override {
    Sage(17, 15, "    Adress-Gruppe eingeben ( 99 = alle ) ");
    rt::console::console().addField(17, 57, shell::bindText(group_));
    rt::console::console().read();
    // Typing kk must find KK, because test compares letter for letter.
    group_ = rt::upper(group_);
  }

  rt::db::WorkArea& open() override {
    rt::db::select(tables::kAddressArea);
    tables::DBaufmachen("vers", "", "S");
    rt::db::WorkArea& addresses = rt::db::current();
    // Must stand before goTop, so that the walk begins at the first address by group rather than
    // at the first one stored.
    order_.emplace(addresses, "xtemp2", "gruppe + verskz");
    addresses.goTop();
    return addresses;
  }

  // A single letter asks for the groups of that letter and a blank.
  Verdict test() override {
    // A group left blank lists everything, just as 99 does.
    if (rt::trim(group_).empty() || group_ == "99") return Verdict::List;
    return addresses().get("GRUPPE").text().substr(0, 2) == group_ ? Verdict::List : Verdict::Pass;
  }

  void head(int page) override {
    print::writePageHead({.title = "A D R E S S E N",
                          .titleRule = 15,
                          .heads = {{5, 0, "Kennz"}, {5, 6, "Name "}, {5, 36, "Adresse"}, {5, 66, "Telefon"}},
                          .ruleColumn = 0,
                          .ruleLength = 79},
                         page);
  }

  void lines() override {
    const rt::db::WorkArea& address = addresses();
    // The step of 2 leaves an empty row above the address; the second row takes the default step
    // and follows directly below.
    write(print::ListLine()
              .text(0, address.get("VERSKZ").text())
              .text(6, address.get("NAME1").text())
              .text(36, address.get("STRASSE").text()),
          2);
    write(print::ListLine()
              .text(6, address.get("NAME2").text())
              .text(36, address.get("PLZ_ORT").text())
              .text(66, address.get("TEL").text()));
  }

 private:
  static const rt::db::WorkArea& addresses() { return rt::db::area(tables::kAddressArea); }

  std::string group_ = "  ";
  ScratchOrder order_;
};

}  // namespace

void DRVADR() { runReport<AddressList>(); }

}  // namespace reports
