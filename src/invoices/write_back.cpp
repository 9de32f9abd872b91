/*
 * Stores an editor's scratch lines as the order lines of one case. `writeBack` opens the tracking
 * table, settles with the user what becomes of lines another station stored in between, clears the
 * scratch copy of lines not to be stored, and then has a `LineWriter` copy the rest pass by pass.
 * Lines taken over join `loaded` before the writer copies its record numbers. One counter in the
 * writer gives both the line number and the record to reuse, so leftovers can be dropped only
 * after the last write.
 */
#include "invoices/write_back.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "dialogs/record_lock.h"
#include "exchange/exchange.h"
#include "invoices/case_totals.h"
#include "invoices/loaded_lines.h"
#include "invoices/order_lines.h"
#include "invoices/scratch_table.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/gui/message_box.h"
#include "tables/opener.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"

namespace invoices {

namespace {

using rt::db::RecNo;
using rt::db::WorkArea;

bool blank(const WorkArea& lines, std::string_view field) { return rt::trim(lines.get(field).text()).empty(); }

bool ofCase(const WorkArea& lines, double caseNumber) { return lines.get("auftrnr").num() == caseNumber; }

// Lines of other cases and lines with neither article nor text go.
void dropEmptyLines(WorkArea& lines, double caseNumber, const std::string& textField) {
  rt::db::SelectScope selected(lines.number());
  // Either field is enough to keep a line of the case: article 1500 without a text stays, an
  // amount alone does not.
  for (lines.goTop(); !lines.eof(); lines.skip())
    if (!ofCase(lines, caseNumber) || (blank(lines, "zugr_z_st") && blank(lines, textField))) tables::Satzdelete();
  lines.pack();
}

// The section's lines that another station stored since this one loaded
// them: it found the section empty and so held nothing that kept the other
// away. When the user lets this station's lines replace them, they are held
// and reused like the loaded ones; false when they stay.
bool takeOverStoredMeanwhile(double caseNumber, LoadedLines& loaded, const WriteBackRules& rules, QWidget* owner) {
  rt::db::SelectScope selected(tables::kOrderLineArea);
  WorkArea& orders = rt::db::current();
  const std::vector<RecNo> known = loaded.records();
  std::vector<RecNo> added;
  // The result is not needed, because the loop tests the record the seek reaches. The walk relies
  // on an order that keeps a case's lines together.
  static_cast<void>(orders.seek(rt::Value(exchange::caseKey(caseNumber)), false));
  for (; !orders.eof() && ofCase(orders, caseNumber); orders.skip())
    if (rules.surplus(orders.get("rn").text()) && std::find(known.begin(), known.end(), orders.recNo()) == known.end())
      added.push_back(orders.recNo());
  if (added.empty()) return true;
  using namespace rt::gui;
  if (messageBox(owner, rules.name + " inzwischen an anderer Station gespeichert! Ersetzen?", "A C H T U N G !",
                 Buttons::YesNo, Icon::Question, std::nullopt, Coming::OnItsOwn) == Answer::Yes) {
    // Looks at the record the order lines stand on when it is called, not at what the walk saw.
    const auto ours = [&orders, &rules] { return rules.surplus(orders.get("rn").text()); };
    // Giving up on one line ends the takeover and leads to the same warning as a No. A line
    // neither held nor given up is passed over and does not join the loaded ones.
    const bool held = std::all_of(added.begin(), added.end(), [&](RecNo record) {
      const tables::HeldLines::Taken taken = loaded.holdAlso(record, caseNumber, ours, owner);
      if (taken == tables::HeldLines::Taken::Held) loaded.add();
      return taken != tables::HeldLines::Taken::GivenUp;
    });
    if (held) return true;
  }
  messageBox(owner, rules.name + " nicht gespeichert: die Zeilen der anderen Station bleiben.", "A C H T U N G !",
             Buttons::Ok, Icon::Warning);
  return false;
}

}  // namespace

// The record numbers are copied here, so a line added to `loaded` later would not be reused.
LineWriter::LineWriter(WorkArea& lines, double caseNumber, LoadedLines& loaded, exchange::TrackingTable& tracking,
                       QWidget* owner, int numbered)
    : lines_(lines),
      orders_(rt::db::area(tables::kOrderLineArea)),
      caseNumber_(caseNumber),
      loaded_(loaded),
      records_(loaded.records()),
      tracking_(tracking),
      owner_(owner),
      written_(numbered) {}

void LineWriter::write(bool logged) {
  ++written_;
  // Numbered before the fields are copied, so that the after image and the stored line carry the
  // new number.
  lines_.put("zeile", rt::Value(rt::formatNumber(written_, 2, 0)));
  exchange::Triple triple;
  for (int n = 1; n <= lines_.fieldCount(); ++n) triple.after.push_back(lines_.get(n));
  rt::db::SelectScope selected(tables::kOrderLineArea);
  // `reusable` also moves the order lines to the record, which is why it comes before the lock.
  std::optional<rt::db::RecordLock> lock = reusable(written_) ? dialogs::lockForWriting(owner_) : std::nullopt;
  // A line whose record cannot be written goes into a new one, so that nothing typed is lost.
  if (!lock) {
    tables::Satzappend();
    lock.emplace(rt::db::RecordLock::appended(orders_));
  }
  const RecNo record = orders_.recNo();
  // Has to be read before the loop below overwrites the record.
  triple.before = exchange::SatzGet(tables::kOrderLineArea, record);
  // Fields are matched by position, not by name, so both tables need the same field order. Fields
  // count from 1 and the vector from 0.
  for (int n = 1; n <= orders_.fieldCount(); ++n) orders_.put(n, triple.after[static_cast<std::size_t>(n - 1)]);
  orders_.commit();
  // The hold from loading and the write lock end only after the commit.
  loaded_.release(record);
  lock.reset();
  triple.difference = exchange::SatzDiff(tables::kOrderLineArea, triple.before, triple.after, "AUFTR", 0).image;
  if (logged) tracking_.log(triple);
  tracking_.append(triple);
}

void LineWriter::dropSurplus(const std::function<bool(std::string_view)>& surplus) {
  rt::db::SelectScope selected(tables::kOrderLineArea);
  // Goes on from the last line written: with five loaded records and three lines written, the
  // fourth and fifth are looked at. A deletion gets no triple.
  while (written_ < static_cast<int>(records_.size())) {
    ++written_;
    if (!reusable(written_) || !surplus(orders_.get("rn").text())) continue;
    if (const std::optional<rt::db::RecordLock> lock = dialogs::lockForWriting(owner_)) {
      orders_.deleteRecord();
      orders_.commit();
    }
  }
}

bool LineWriter::reusable(int k) {
  if (k > static_cast<int>(records_.size())) return false;
  // `k` counts from 1. The record may have gone or passed to another case since loading, so both
  // are tested after the move.
  orders_.goTo(records_[static_cast<std::size_t>(k - 1)]);
  return !orders_.eof() && ofCase(orders_, caseNumber_);
}

void writeBack(ScratchTable& scratch, double caseNumber, LoadedLines& loaded, const WriteBackRules& rules,
               QWidget* owner) {
  exchange::TrackingTable tracking("tauftr");
  // Checked while tauftr is held, so that no other station is amid its store.
  if (!takeOverStoredMeanwhile(caseNumber, loaded, rules, owner)) return;
  WorkArea& lines = scratch.area();
  // The scratch copy is packed before the store: a pack cannot be taken back.
  dropEmptyLines(lines, caseNumber, rules.textField);
  // For a `name` of "Rechnung" and case 4711 this gives "Rechnung zu Auftrag 4711".
  const std::string what = rules.name + " zu Auftrag " + rt::trim(rt::formatNumber(caseNumber, 6, 0));
  static_cast<void>(tables::storeWhole(
      what,
      [&] {
        LineWriter writer(lines, caseNumber, loaded, tracking, owner);
        for (const WriteBackRules::Pass& pass : rules.passes) {
          // Each pass walks the whole scratch table, so numbers follow the order of the passes,
          // not that of the scratch lines. A line no pass takes is not written.
          for (lines.goTop(); !lines.eof(); lines.skip())
            if (pass.takes(lines.get("rn").text())) writer.write(pass.logged);
        }
        writer.dropSurplus(rules.surplus);
        tracking.close();
        rt::db::area(tables::kOrderLineArea).commit();
        // Comes last, when the case's written and deleted lines are committed.
        storeCaseTotals(caseNumber);
        return true;
      },
      dialogs::tellStoreOver(owner)));
}

}  // namespace invoices
