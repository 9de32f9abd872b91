#include "exchange/transfers.h"

#include <QWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "dialogs/value_form.h"
#include "exchange/messages.h"
#include "exchange/tracking_table.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/message_box.h"
#include "rt/gui/tone.h"
#include "tables/work_areas.h"

namespace exchange {

namespace {

using namespace rt::literals;
using tables::kCaseArea;
using tables::kInsuranceLineArea;
using tables::kOrderLineArea;
using CaseTest = std::function<bool(double caseNumber)>;

double caseNumber(int area) { return rt::db::area(area).get("AUFTRNR").num(); }

int branchDigit(double number) { return rt::expr::toInt(rt::expr::val(caseKey(number).substr(2, 1)).value); }

bool preNeed() { return rt::upper(rt::db::area(kCaseArea).alias()).starts_with("VBEST"); }

// Pre-need contracts keep a tracking table of their own; their lines do not.
std::string_view caseTracking() { return preNeed() ? "tvbest" : "tbest"; }

// The contracts' number index alone has leading zeros.
std::string seekKey(int area, double number) {
  return area == kCaseArea && preNeed() ? contractKey(number) : caseKey(number);
}

// The current record of `area` as a new record: a blank before image with
// the record's key.
void transferCurrent(TrackingTable& table, int area, std::string_view cDatei) {
  RecordImage after = SatzGet(area, rt::db::area(area).recNo());
  RecordImage before = table.blankImage();
  rt::db::SelectScope read(area);
  const Difference difference = SatzDiff(area, before, after, cDatei, 0);
  table.append({before, after, difference.image});
}

// Order lines go section by section and each section in the order of its
// lines' places, whatever order the index gives them (kind before line
// number), so that the receiver takes every section whole as one block.
void inBlockOrder(int area, std::vector<rt::db::RecNo>& records) {
  if (area != kOrderLineArea) return;
  rt::db::WorkArea& lines = rt::db::area(area);
  // Each record is read once: a distribution sorts the lines of many cases.
  using Order = std::tuple<double, std::string, LinePlace>;
  std::vector<std::pair<Order, rt::db::RecNo>> orders;
  orders.reserve(records.size());
  for (rt::db::RecNo record : records) {
    lines.goTo(record);
    orders.emplace_back(
        Order(lines.get("AUFTRNR").num(), lines.get("RN").text(), linePlace(lines.get("KENNZ"), lines.get("ZEILE"))),
        record);
  }
  std::stable_sort(orders.begin(), orders.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t k = 0; k < records.size(); ++k) records[k] = orders[k].second;
}

// From where a seek of `from` stops in the case-number order of `area`, every
// record while `within` holds for its case number, when `wanted` does too.
void transferRun(std::string_view tracking, int area, std::string_view cDatei, double from, bool soft,
                 const CaseTest& within, const CaseTest& wanted) {
  rt::db::WorkArea& records = rt::db::area(area);
  std::vector<rt::db::RecNo> chosen;
  records.seek(rt::Value(seekKey(area, from)), soft);
  for (; !records.eof() && within(caseNumber(area)); records.skip())
    if (wanted(caseNumber(area))) chosen.push_back(records.recNo());
  inBlockOrder(area, chosen);
  TrackingTable table(tracking);
  for (rt::db::RecNo record : chosen) {
    records.goTo(record);
    transferCurrent(table, area, cDatei);
  }
  table.close();
}

bool chosen(const rt::Value& answer) { return answer.isText() && answer.text().starts_with("j"); }

}  // namespace

void TTausBEST(bool ask) {
  rt::Array answers = {rt::Value("j"), rt::Value("j"), rt::Value("j")};
  if (ask) {
    QWidget* owner = boxOwner();
    if (rt::gui::messageBox(owner, "abbrechen mit <Esc>", "Die Daten dieser Maske wirklich übertragen?"_cp850,
                            rt::gui::Buttons::OkCancel, rt::gui::Icon::Question) != rt::gui::Answer::Ok)
      return;
    if (!dialogs::ModaldialogA({"Bestattungsdaten", "Rechnung", "Zahlungen"}, "Daten übertragen mit j : "_cp850,
                               owner != nullptr ? owner->window() : nullptr, 300, 150, answers))
      return;
  }
  const double number = caseNumber(kCaseArea);
  const CaseTest ofTheCase = [number](double line) { return line == number; };
  const CaseTest every = [](double) { return true; };
  if (chosen(answers[0])) {
    TrackingTable table(caseTracking());
    transferCurrent(table, kCaseArea, "BEST");
    table.close();
  }
  if (chosen(answers[2])) transferRun("tvv", kInsuranceLineArea, "VV", number, false, ofTheCase, every);
  if (chosen(answers[1])) transferRun("tauftr", kOrderLineArea, "AUFTR", number, false, ofTheCase, every);
  rt::db::select(kCaseArea);
  rt::gui::tone(1000, 5);
}

void TTausBVA(double nStart, double nEnde, int nFiliale) {
  const CaseTest inRange = [nEnde](double number) { return number <= nEnde; };
  const CaseTest ofTheBranch = [nFiliale](double number) { return branchDigit(number) == nFiliale; };
  // A second record with a case number already handled is passed over.
  std::optional<double> last;
  const CaseTest firstOfTheBranch = [&](double number) {
    const bool first = last != number;
    last = number;
    return first && ofTheBranch(number);
  };
  transferRun(caseTracking(), kCaseArea, "BEST", nStart, true, inRange, firstOfTheBranch);
  transferRun("tvv", kInsuranceLineArea, "VV", nStart, true, inRange, ofTheBranch);
  transferRun("tauftr", kOrderLineArea, "AUFTR", nStart, true, inRange, ofTheBranch);
  rt::db::select(kCaseArea);
}

}  // namespace exchange
