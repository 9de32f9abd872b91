/*
 * Fills one line of the claims dialog's scratch copy from an address the user picks in the insurer
 * register. The pick comes first, so Esc leaves lines and total untouched; then a target line is
 * settled, the address and default texts are copied in, and the amounts are reset. The paid total
 * and the changed flag live in the running dialog's shared state and are brought up to date last.
 * Nothing here writes to the stored lines.
 */
#include "caseops/caseops.h"
#include "insurance/internal/claims.h"
#include "insurance/internal/claims_dialog.h"
#include "insurance/internal/lines.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/geometry.h"
#include "rt/gui/message_box.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace insurance {

namespace {

using namespace rt::literals;
using rt::Value;
using rt::db::WorkArea;

constexpr int kPickerColour = 11;

// The register, standing on the first code from `cVerskz` on, offers its
// addresses; false after Esc.
bool pickAddress(std::string_view cVerskz, QWidget* owner) {
  rt::db::SelectScope selected(tables::kAddressArea);
  WorkArea& addresses = rt::db::current();
  addresses.goTop();
  // A miss is fine: the soft seek then stands on the next higher code, so the result is not
  // needed.
  static_cast<void>(addresses.seek(Value(std::string(cVerskz)), true));
  const rt::gui::Scale scale = rt::gui::Scale::widthAndHeight();
  caseops::PickWindow window{
      "insurerPicker",
      "Versicherungsadresse suchen zu " + std::string(cVerskz),
      {scale.x(740), scale.y(460)},
      kPickerColour,
      tables::kAddressArea,
      100,
      {caseops::column("verskz", rt::padRight("Vers-Kennz", 25), 5),
       caseops::column("abrname", "Versicherungsbezeichnung", 20), caseops::column("name1", "Name (Zeile1)", 20),
       caseops::column("name2", "Name (Zeile2)", 20), caseops::column("strasse", std::string("Straße"_cp850), 20),
       caseops::column("plz_ort", "PLZ   Ort", 20)}};
  window.pos = {10, scale.y(30)};
  return caseops::pickRecord(window, owner);
}

// The line the address goes into: the current one when it is free or the
// user lets its insurer be replaced, else the first free line, else a new one.
void goToTarget(const ClaimsRun& run, WorkArea& lines) {
  if (isFreeLine(lines)) return;
  QWidget* owner = run.dialog ? static_cast<QWidget*>(run.dialog.data()) : run.owner;
  if (rt::gui::messageBox(owner, "<JA>=ersetzen/<NEIN>=anhängen"_cp850, "Vers-Kennzeichen ersetzen",
                          rt::gui::Buttons::YesNo, rt::gui::Icon::Question) == rt::gui::Answer::Yes)
    return;
  // Satzappend takes no area and works on the selected one, so the caller must have selected the
  // scratch lines by now.
  if (!lines.locate([&lines] { return isFreeLine(lines); })) tables::Satzappend();
}

}  // namespace

void VersSuch(std::string_view cVerskz, QWidget* owner) {
  ClaimsRun& run = claimsRun("VersSuch");
  // Selects what is already selected; its use is to bring the caller's area back on return, after
  // the scratch lines were selected below.
  rt::db::SelectScope caller(rt::db::selected());
  if (!pickAddress(cVerskz, owner)) return;
  rt::db::select(tables::kScratchLineArea);
  WorkArea& lines = scratchLines();
  goToTarget(run, lines);
  // A replaced line keeps its slot, so one in slot "3" stays there; a line whose slot is blank or
  // zero gets the following one.
  const std::string slot =
      rt::expr::val(lines.get("bb").text()).value > 0 ? lines.get("bb").text() : followingSlot(lines);
  const WorkArea& address = rt::db::area(tables::kAddressArea);
  lines.put("auftrnr", rt::db::area(tables::kCaseArea).get("auftrnr"));
  lines.put("bb", Value(slot));
  lines.put("verskz", address.get("verskz"));
  for (const char* field : {"name1", "name2", "strasse", "plz_ort", "abrname"}) lines.put(field, address.get(field));
  lines.put("kennzab", Value("B"));
  lines.put("erf_datum", Value(rt::today()));
  lines.put("ueb1", Value(defaultText1()));
  lines.put("ueb2", Value(defaultText2()));
  // Reads name1 from the line, so it has to come after the address fields were copied.
  const Enclosures enclosures = enclosuresFor(address.get("gruppe").text(), lines.get("name1").text());
  // Another group than a health insurer's leaves the last two enclosures.
  const int taken = address.get("gruppe").text() == "KK" ? 5 : 3;
  for (int n = 0; n < taken; ++n) lines.put("anl" + std::to_string(n + 1), Value(enclosures.lines[n]));
  // The old payment must leave the sum while the line still holds it: with a sum of 500 and 200
  // paid on this line, 300 remain. Once the fields below are zeroed there would be nothing to
  // subtract, and the total would stay too high.
  run.addPaid(-paidAmount(lines));
  for (const char* field : {"pol_betrag", "pol_betreu", "bez_betrag", "bez_betreu"}) lines.put(field, Value(0));
  lines.commit();
  run.showTotal();
  run.lModi = true;
}

}  // namespace insurance
