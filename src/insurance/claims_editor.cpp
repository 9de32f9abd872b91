#include <algorithm>
#include <memory>
#include <optional>
#include <set>

#include "dialogs/message_window.h"
#include "dialogs/record_lock.h"
#include "exchange/exchange.h"
#include "insurance/insurance.h"
#include "insurance/internal/claims.h"
#include "insurance/internal/claims_dialog.h"
#include "insurance/internal/lines.h"
#include "invoices/invoices.h"
#include "rt/core/codepage.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/message_box.h"
#include "tables/held_lines.h"
#include "tables/opener.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"

namespace insurance {

namespace {

using namespace rt::literals;
using rt::Value;
using rt::db::RecNo;
using rt::db::WorkArea;

constexpr RecNo kLines = 30;

double val(std::string_view text) { return rt::expr::val(text).value; }

// Asked while another station holds a line of the case.
tables::HeldLines::Again asking(const ClaimsRun& run) {
  return [&run] {
    return dialogs::ModalFen("...wird schon bearbeitet! Nochmal?", "ACHTUNG! Versicherung ...", run.owner) != "ESC";
  };
}

// Every line of the case is the dialog's.
bool anyLine() { return true; }

// A line whose number does not follow the one copied before it (0 or blank
// passes) is told once; it is copied all the same.
void checkSlot(const ClaimsRun& run, double slot, double previous) {
  if (slot == previous + 1 || slot == 0) return;
  static_cast<void>(rt::gui::messageBox(run.owner, "Programmierer anrufen!", "Versicherungszeilen überprüfen!"_cp850,
                                        rt::gui::Buttons::YesNo, rt::gui::Icon::Question));
}

}  // namespace

bool loadLines(const ClaimsRun& run, invoices::ScratchTable& scratch, tables::HeldLines& held) {
  if (!held.holdAll(run.cAuf, val(run.cAuf), anyLine, asking(run))) return false;
  rt::db::SelectScope selected(tables::kInsuranceLineArea);
  WorkArea& stock = rt::db::current();
  double previous = 0;
  for (RecNo record : held.records()) {
    stock.goTo(record);
    rt::Array image;
    for (int n = 1; n <= stock.fieldCount(); ++n) image.push_back(stock.get(n));
    const double slot = exchange::slotNumber(image[exchange::kSlotField - 1]);
    checkSlot(run, slot, previous);
    previous = slot;
    scratch.append(image);
  }
  static_cast<void>(stock.seek(Value(run.cAuf), false));
  return true;
}

namespace {

// The stored line of a case with the slot's number, whatever form the slot
// is written in; the pre-need lines' index holds the contract number alone.
// Two lines under one number each go back into their own record.
std::optional<RecNo> storedLine(double number, double slot, const std::set<RecNo>& written) {
  WorkArea& stock = rt::db::area(tables::kInsuranceLineArea);
  if (!stock.seek(Value(exchange::caseKey(number)), false)) return std::nullopt;
  for (; !stock.eof() && stock.get("auftrnr").num() == number; stock.skip())
    if (exchange::slotNumber(stock.get("bb")) == slot && !written.contains(stock.recNo())) return stock.recNo();
  return std::nullopt;
}

void writeLine(const ClaimsRun& run, const WorkArea& line, exchange::TrackingTable& tvv, std::set<RecNo>& written) {
  exchange::Triple triple;
  for (int n = 1; n <= line.fieldCount(); ++n) triple.after.push_back(line.get(n));
  rt::db::SelectScope selected(tables::kInsuranceLineArea);
  WorkArea& stock = rt::db::current();
  const std::optional<RecNo> stored =
      storedLine(line.get("auftrnr").num(), exchange::slotNumber(triple.after[exchange::kSlotField - 1]), written);
  // The new record's lock goes with the line, as the loaded lines' go with the dialog.
  std::optional<rt::db::RecordLock> appended;
  if (stored)
    stock.goTo(*stored);
  else
    appended.emplace(tables::appendedRecord());
  written.insert(stock.recNo());
  triple.before = exchange::SatzGet(tables::kInsuranceLineArea, stock.recNo());
  // A line only looked at stays as stored and is not recorded; of a changed
  // one only what changed is written, so that a blank amount stays blank.
  std::vector<int> changed;
  for (std::size_t n = 0; n < triple.after.size(); ++n)
    if (!rt::valuesEqual(triple.before[n], triple.after[n], true)) changed.push_back(static_cast<int>(n) + 1);
  if (changed.empty()) return;
  {
    const std::optional<rt::db::RecordLock> lock = dialogs::lockForWriting(run.owner);
    if (!lock) return;
    for (int n : changed) stock.put(n, triple.after[static_cast<std::size_t>(n - 1)]);
    stock.commit();
  }
  triple.difference = exchange::SatzDiff(tables::kInsuranceLineArea, triple.before, triple.after, "2", 0).image;
  tvv.log(triple);
  recordLine(tvv, triple);
}

// Lines of the case that another station stored since this one loaded the
// case, under a slot this station's lines go into: every line loaded is held
// locked, so one not held is the other's, stored while the case had none in
// that slot. The user decides whether this station's lines replace them;
// true when they may, with those lines now held too.
bool takeOverStoredMeanwhile(const ClaimsRun& run, double number, WorkArea& lines, tables::HeldLines& held) {
  rt::db::SelectScope selected(tables::kInsuranceLineArea);
  WorkArea& stock = rt::db::current();
  if (stock.isExclusive()) return true;
  std::set<double> ours;
  lines.walk([&] { ours.insert(exchange::slotNumber(lines.get("bb"))); });
  std::vector<RecNo> added;
  static_cast<void>(stock.seek(Value(exchange::caseKey(number)), false));
  for (; !stock.eof() && stock.get("auftrnr").num() == number; stock.skip())
    if (!stock.isLocked(stock.recNo()) && ours.contains(exchange::slotNumber(stock.get("bb"))))
      added.push_back(stock.recNo());
  if (added.empty()) return true;
  using namespace rt::gui;
  if (messageBox(run.owner, "Versicherungen inzwischen an anderer Station gespeichert! Ersetzen?", "A C H T U N G !",
                 Buttons::YesNo, Icon::Question, std::nullopt, Coming::OnItsOwn) == Answer::Yes) {
    const bool taken = std::all_of(added.begin(), added.end(), [&](RecNo record) {
      return held.hold(record, number, anyLine, asking(run)) != tables::HeldLines::Taken::GivenUp;
    });
    if (taken) return true;
  }
  messageBox(run.owner, "Versicherungen nicht gespeichert: die Zeilen der anderen Station bleiben.", "A C H T U N G !",
             Buttons::Ok, Icon::Warning);
  return false;
}

}  // namespace

void writeBack(const ClaimsRun& run, WorkArea& lines, tables::HeldLines& held) {
  const double number = val(run.cAuf);
  // Lines added to a case that had none carry no number yet; lines another
  // station stored meanwhile do not count, since none of them is held here.
  WorkArea& stock = rt::db::area(tables::kInsuranceLineArea);
  if (!stock.seek(Value(run.cAuf), false) || (!stock.isExclusive() && stock.lockedRecords().empty())) {
    lines.walk([&lines, number] {
      if (!rt::trim(lines.get("name1").text()).empty() || !rt::trim(lines.get("abrname").text()).empty())
        lines.put("auftrnr", Value(number));
    });
  }
  {
    rt::db::SelectScope selected(tables::kScratchLineArea);
    for (lines.goTop(); !lines.eof(); lines.skip())
      if (lines.get("auftrnr").num() != number) tables::Satzdelete();
    lines.pack();
  }
  static_cast<void>(tables::storeWhole("Versicherungen zu Auftrag " + rt::trim(run.cAuf), [&] {
    exchange::TrackingTable tvv("tvv");
    // Checked while tvv is held, so that no other station is amid its store.
    if (!takeOverStoredMeanwhile(run, number, lines, held)) return false;
    std::set<RecNo> written;
    for (lines.goTop(); !lines.eof(); lines.skip()) writeLine(run, lines, tvv, written);
    tvv.close();
    return true;
  }));
}

void ClaimsRun::addPaid(double amount) { nVSum = rt::toCents(nVSum + amount); }

void ClaimsRun::showTotal() const {
  if (dialog) dialog->showTotal();
}

void ClaimsRun::postRefresh() const {
  if (dialog) dialog->postUserEvent();
}

ClaimsRun& claimsRun(std::string_view routine) {
  return invoices::CurrentRun<ClaimsRun>::get(routine, "dem Versicherungsdialog");
}

bool VersEingabe(std::string_view cAuf, QWidget* owner) {
  rt::db::SelectScope caller(rt::db::selected());
  ClaimsRun run;
  run.cAuf = std::string(cAuf);
  run.owner = owner;
  invoices::CurrentRun<ClaimsRun> current(run);
  // Whichever way the dialog ends, the lines held go with it, those the save did not write too.
  tables::HeldLines held(tables::kInsuranceLineArea);
  invoices::ScratchTable scratch(tables::kScratchLineArea, "ver2", tables::kInsuranceLineArea);
  if (!loadLines(run, scratch, held)) return false;
  scratch.fillTo(kLines);
  WorkArea& lines = scratch.area();
  lines.walk([&] { run.addPaid(paidAmount(lines)); });
  lines.goTop();
  Leaving leaving;
  {
    rt::db::select(tables::kScratchLineArea);
    auto dialog = std::make_unique<ClaimsDialog>(run);
    run.dialog = dialog.get();
    dialog->run();
    leaving = dialog->leaving();
  }
  if (leaving == Leaving::Keep && run.lModi) writeBack(run, lines, held);
  rt::db::area(tables::kInsuranceLineArea).commit();
  return true;
}

}  // namespace insurance
