/*
 * Carries the claims dialog's edits into the scratch copy of the insurance lines, with the edit
 * panel's values passed as one array indexed by Position. A change works in a fixed order: both
 * money pairs are worked out, the insurer code is settled with the user, the slot is chosen, and
 * then the current line is written and committed. The handlers share the running ClaimsRun, where
 * they set lModi and keep the paid total in step with the lines. They also share the address area,
 * whose current record decides the enclosures.
 */
#include "dialogs/window_value.h"
#include "insurance/internal/claims.h"
#include "insurance/internal/claims_dialog.h"
#include "insurance/internal/lines.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/message_box.h"
#include "shell/settings.h"
#include "tables/work_areas.h"

namespace insurance {

namespace {

using namespace rt::literals;
using rt::Value;
using rt::db::WorkArea;

// Positions of the edit panel's values, from 0.
enum Position : std::size_t {
  kCase = 0,
  kCode = 1,
  kEntered = 2,
  kPolicy = 3,
  kPaidOn = 4,
  kPaid = 5,
  kName1 = 6,
  kName2 = 7,
  kListingName = 8,
  kStreet = 9,
  kTown = 10,
  kText1 = 11,
  kText2 = 12,
  // The five enclosures stand at 13 to 17 and are reached as kEnclosure1 + n, so the next position
  // is 18.
  kEnclosure1 = 13,
  kSlot = 18,
  kRoute = 19,
};

double val(std::string_view text) { return rt::expr::val(text).value; }

double caseNumber() { return rt::db::area(tables::kCaseArea).get("auftrnr").num(); }

QWidget* questionOwner(const ClaimsRun& run) { return run.dialog ? run.dialog.data() : run.owner; }

// Anything but Yes counts as a refusal.
bool asks(const ClaimsRun& run, std::string_view text, std::string_view title, rt::gui::Coming coming) {
  return rt::gui::messageBox(questionOwner(run), text, title, rt::gui::Buttons::YesNo, rt::gui::Icon::Question,
                             std::nullopt, coming) == rt::gui::Answer::Yes;
}

// The address the code names takes the line's address values; an unknown
// code empties them.
void takeAddress(rt::Array& values, const std::string& code) {
  WorkArea& addresses = rt::db::area(tables::kAddressArea);
  rt::db::SelectScope selected(tables::kAddressArea);
  // The area stays on the record found, and VersAend reads the enclosures' group from there. When
  // nothing is found the code is emptied too, so the line is later stored with "-----".
  const bool found = addresses.seek(Value(code), false);
  const auto field = [&](const char* name) { return Value(found ? addresses.get(name).text() : std::string()); };
  values[kCode] = field("verskz");
  values[kName1] = field("name1");
  values[kName2] = field("name2");
  values[kListingName] = field("abrname");
  values[kStreet] = field("strasse");
  values[kTown] = field("plz_ort");
}

std::string slotFor(WorkArea& line, const rt::Array& values, double number) {
  const double typed = val(textAt(values, kSlot));
  const double stored = val(line.get("bb").text());
  // A typed slot counts when it is the line's own: with "2" stored, 2 stays, while 5 is dropped
  // and followingSlot decides.
  if (typed > 0 && typed == stored) return rt::trim(rt::formatNumber(typed, 2, 0));
  // With no slot typed, a current stored line of the same case whose slot is two blanks lets the
  // scratch line keep its slot text, even a blank one.
  const WorkArea& stock = rt::db::area(tables::kInsuranceLineArea);
  if (typed == 0 && stock.isOpen() && !stock.eof() && stock.get("auftrnr").num() == number &&
      stock.get("bb").text() == "  ")
    return line.get("bb").text();
  return followingSlot(line);
}

}  // namespace

void VersEinfg(rt::Array& aRechPos) {
  ClaimsRun& run = claimsRun("VersEinfg");
  run.lModi = true;
  // A number already in the row is left alone.
  if (!aRechPos.empty() && numberAt(aRechPos, kCase) == 0) aRechPos[kCase] = Value(caseNumber());
}

// With `byGroup` the enclosures come from the address's group, otherwise from the panel's values.
void VersAend(rt::Array& aRechPos, bool byGroup) {
  ClaimsRun& run = claimsRun("VersAend");
  // Fills a short array up to 20 elements, so that the direct indexing below stays in range.
  aRechPos.resize(std::max<std::size_t>(aRechPos.size(), kRoute + 1));
  if (textAt(aRechPos, kCode).empty() && textAt(aRechPos, kName1).empty() && textAt(aRechPos, kListingName).empty())
    return;
  run.lModi = true;
  const double number = caseNumber();
  aRechPos[kCase] = Value(number);
  // Padded to the five characters of the stored code, so an empty code equals a blank field and a
  // new line with just a name raises no question.
  const std::string typedCode = rt::upper(rt::padRight(textAt(aRechPos, kCode), 5));
  const std::string lookup = textAt(aRechPos, kCode).empty() ? "zzzzz" : typedCode;

  rt::db::select(tables::kScratchLineArea);
  WorkArea& line = scratchLines();
  const std::string policyDm = "pol_betrag", policyEur = "pol_betreu", paidDm = "bez_betrag", paidEur = "bez_betreu";
  // Both pairs are worked out before the first put: an amount too large for its field throws here
  // and leaves the line as it was.
  const shell::MoneyPair policy = typedPair(line, policyDm, policyEur, numberAt(aRechPos, kPolicy));
  const shell::MoneyPair paid = typedPair(line, paidDm, paidEur, numberAt(aRechPos, kPaid));
  const Value paidOn = aRechPos[kPaidOn].isDate() ? aRechPos[kPaidOn]
                                                  : Value(rt::ctod(rt::trim(textAt(aRechPos, kPaidOn)), rt::today()));

  // After No just the code goes back to the stored one; a name or street typed with it is still
  // written.
  if (typedCode != rt::upper(line.get("verskz").text())) {
    if (asks(run, "Soll das Vers-Kennzeichen geändert werden?"_cp850, "Vers-Kennzeichen war anders",
             rt::gui::Coming::OnItsOwn))
      takeAddress(aRechPos, lookup);
    else
      aRechPos[kCode] = line.get("verskz");
  }
  const std::string slot = slotFor(line, aRechPos, number);

  line.put("auftrnr", Value(number));
  line.put("bb", Value(slot));
  const std::string code = textAt(aRechPos, kCode);
  // The dashes keep a line that has a name but no code from counting as free in isFreeLine.
  line.put("verskz", Value(rt::trim(code).empty() ? std::string("-----") : rt::upper(code)));
  const std::string route = textAt(aRechPos, kRoute);
  line.put("kennzab", Value(route.empty() ? std::string("B") : route));
  const Value entered = aRechPos[kEntered];
  line.put("erf_datum", entered.isDate() && !entered.date().empty() ? entered : Value(rt::today()));
  line.put("name1", aRechPos[kName1]);
  line.put("name2", aRechPos[kName2]);
  line.put("abrname", aRechPos[kListingName]);
  line.put("strasse", aRechPos[kStreet]);
  line.put("plz_ort", aRechPos[kTown]);
  const std::string text1 = textAt(aRechPos, kText1);
  const std::string text2 = textAt(aRechPos, kText2);
  line.put("ueb1", Value(text1.empty() ? defaultText1() : text1));
  line.put("ueb2", Value(text2.empty() ? defaultText2() : text2));
  if (byGroup) {
    // The name is read back from the line, so it must have been put before this.
    const Enclosures enclosures =
        enclosuresFor(rt::db::area(tables::kAddressArea).get("gruppe").text(), line.get("name1").text());
    for (int n = 0; n < 5; ++n) line.put("anl" + std::to_string(n + 1), Value(enclosures.lines[n]));
  } else {
    for (std::size_t n = 0; n < 5; ++n)
      line.put("anl" + std::to_string(n + 1), Value(textAt(aRechPos, kEnclosure1 + n)));
  }
  line.put("bez_am", paidOn);
  // The old amount leaves the total before it is overwritten, and the new one joins after the
  // commit: 250.00 with 150.00 changed to 200.00 gives 250 - 150 + 200 = 300.00.
  run.addPaid(-paidAmount(line));
  line.put(policyDm, Value(policy.dm));
  line.put(policyEur, Value(policy.eur));
  line.put(paidDm, Value(paid.dm));
  line.put(paidEur, Value(paid.eur));
  line.commit();
  run.addPaid(paidAmount(line));
  run.showTotal();
}

// Gives 0 for a row of empty values, which goes without a question, 1 when the user declines, and
// 2 when the line was blanked in place.
int VersEntf(const rt::Array& aRechPos) {
  ClaimsRun& run = claimsRun("VersEntf");
  run.lModi = true;
  if (std::all_of(aRechPos.begin(), aRechPos.end(), isEmptyValue)) return 0;
  if (!asks(run, "Soll der Datensatz gelöscht werden?"_cp850, "Datensatz löschen"_cp850, rt::gui::Coming::Asked))
    return 1;
  static_cast<void>(rt::db::area(tables::kAddressArea).seek(Value("LEER"), false));
  rt::db::select(tables::kScratchLineArea);
  WorkArea& line = scratchLines();
  // Must come before the amounts are set to 0, or the total would keep the deleted payment.
  run.addPaid(-paidAmount(line));
  line.put("auftrnr", aRechPos.empty() ? Value(0) : aRechPos[kCase]);
  line.put("erf_datum", Value(rt::today()));
  // This code makes the line free again for isFreeLine. The slot, enclosures and `kennzab` are not
  // written and keep their values.
  line.put("verskz", Value("LEER"));
  const Value deleted(std::string("***gelöscht***"_cp850));
  for (const char* field : {"name1", "name2", "strasse", "plz_ort", "abrname"}) line.put(field, deleted);
  for (const char* field : {"bez_betrag", "bez_betreu", "pol_betrag", "pol_betreu"}) line.put(field, Value(0));
  line.commit();
  run.showTotal();
  run.postRefresh();
  return 2;
}

}  // namespace insurance
