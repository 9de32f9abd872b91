#include <string>

#include "caseops/caseops.h"
#include "exchange/exchange.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/screen_frame.h"
#include "rt/console/memo_editor.h"
#include "rt/console/screen.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/number.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"
#include "textmode/frames/frames.h"
#include "textmode/screens/internal/case_screens.h"
#include "textmode/screens/internal/step_kit.h"
#include "textmode/screens/screens.h"
#include "textmode/screens/value_names.h"

namespace screens {

using namespace rt::literals;
using print::Sage;

namespace {

rt::db::WorkArea& cases() { return rt::db::area(tables::kCaseArea); }

void copy(std::string_view from, std::string_view to) { cases().put(to, cases().get(from)); }

const Mask kSpouse = {
    {1, 0, "E H E P A R T N E R"},
    {2, 0, "Nachname ", "eh_name"},
    {3, 0, "Vorname  ", "eh_vname"},
    {4, 0, "Geb-Name ", "eh_gebn"},
    {5, 0, std::string("Straße   "_cp850), "eh_str"},
    {6, 0, "Ort      ", "eh_ort"},
    {7, 0, "geboren  ", "eh_gebd"},
    {8, 0, "gestorben", "eh_gest"},
};

// The questionnaire's coded answers: shown, but kept for the questionnaire
// page, since a text typed over them is lost to the statistics.
const Mask kAnswers = {
    {11, 0, "Sonstiges", "sonst1"},
    {12, 0, std::string(9, ' '), "sonst2"},
    {13, 0, std::string(9, ' '), "sonst3"},
};

// The archive mark's field stands inside the blanks of its prompt.
const Mask kOrderer = {
    {1, 40, "A U F T R A G - G E B E R"},
    {2, 40, "Anrede   ", "ansp_anr"},
    {3, 40, "Name     ", "ansp_name"},
    {4, 40, "Vorname  ", "ansp_vname"},
    {5, 40, "Strasse  ", "ansp_str"},
    {6, 40, "Plz/Ort  ", "ansp_ort"},
    {7, 40, "Telefon  ", "ansp_telp"},
    {8, 40, "Bankverb.", "ansp_bankv"},
    {9, 40, "Kto-Nr   ", "ansp_kto"},
    {10, 40, "BLZ      ", "ansp_blz"},
    {11, 40, "Kto-Inh. ", "ansp_ktoi"},
    {12, 40, "Verwandt.", "ansp_bez"},
    {13, 40, std::string("Archiv      *=zurückhalten"_cp850)},
    {13, 49, "", "stern"},
};

void note() {
  setAnswer("n");
  if (readAnswer(15, 0, "Notiz j/n ") != 'j') return;
  rt::console::Console& console = rt::console::console();
  console.box(16, 3, 23, 77, rt::console::kSingleFrame);
  Sage(16, 10, "Notiz zu Auftrag " + key() + " (beenden mit Strg-W) ");
  const std::optional<std::string> edited = rt::console::editMemo(console, cases().get("notiz").text(), 17, 5, 22, 75);
  if (edited) cases().put("notiz", rt::Value::memo(*edited));
  console.clear(16, 3, 23, 77);
}

std::string_view question() { return creating() ? "Alle Eingaben O.K. ? (j/n/a)" : "Alle Eingaben O.K. ? (j/n)"; }

// Either confirmation: the answer, the row cleared before and after, so that
// the question does not stand over the pages edited next.
char confirmation() {
  const std::string blank(rt::console::kColumns, ' ');
  setAnswer(" ");
  Sage(24, 0, blank);
  const char answer = readAnswer(24, 0, question());
  Sage(24, 0, blank);
  return answer;
}

bool abandons(char answer) { return creating() && (answer == 'a' || answer == 'A'); }
bool no(char answer) { return answer == 'n' || answer == 'N'; }
bool yes(char answer) { return answer == 'j' || answer == 'J'; }

void abandon() {
  tables::Satzdelete();
  setAnswer(" ");
  setKey(std::string(6, ' '));
}

}  // namespace

void UPBEST1() {
  // The pages of a case took the whole screen: the number is asked in the
  // frame again, which names the function it serves.
  frames::redrawHead();
  if (caseops::askRecordNumber(5, 5).starts_with("!")) return;
  // A lookup's list has served once a number is typed; the frame's message
  // stands where it stood.
  print::clearBody(6);
  // The key form of the open table, so that 4711 typed from the left finds
  // the case and a contract, and create offers no second one.
  setKey(tables::caseNumberKey(numberIn(key())));
  rt::db::select(tables::kCaseArea);
  cases().seek(rt::Value(key()));
}

void UPBEST2() {
  if (!tables::Satzsperren()) return;
  rt::db::WorkArea& area = cases();
  const rt::db::RecNo record = area.recNo();
  exchange::RecordImage before = exchange::SatzGet(tables::kCaseArea, record);
  if (creating() && before.at(0).num() == 0) {
    rt::expr::callIfRegistered("Radio");
    rt::db::select(tables::kCaseArea);
    before.at(0) = rt::Value(numberIn(key()));
  }
  bool reedit = false;
  if (creating()) {
    area.put("todesurs", std::string("natürlicher Tod"_cp850));
    area.put("staatsan", "deutsch");
  }
  for (;;) {
    caseFirstPage();
    const char first = confirmation();
    if (abandons(first)) return abandon();
    if (no(first)) {
      reedit = true;
      tables::Satzdelete();
      continue;
    }
    if (yes(first)) reedit = false;
    const bool defaults = creating() && !reedit;
    if (defaults) {
      copy("name", "eh_name");
      copy("strasse", "eh_str");
      copy("plz_ort", "eh_ort");
    }
    rt::console::console().clear();
    showMask(kAnswers, area);
    readMask(kSpouse, area);
    if (defaults && area.get("eh_gest").date().empty()) {
      copy("eh_name", "ansp_name");
      copy("eh_vname", "ansp_vname");
      copy("eh_str", "ansp_str");
      copy("eh_ort", "ansp_ort");
    }
    readMask(kOrderer, area);
    note();
    const char second = confirmation();
    if (abandons(second)) return abandon();
    if (no(second)) {
      reedit = true;
      tables::Satzdelete();
      continue;
    }
    if (!yes(second)) {
      setAnswer(" ");
      continue;
    }
    const bool preNeed = print::textValue(var::unr, "").starts_with("9");
    const double number = numberIn(key());
    const std::string what = std::string(preNeed ? "Speichern zu Vorvertrag " : "Speichern zu Auftrag ") +
                             rt::trim(rt::formatNumber(number, 6, 0));
    // The case and the record of its change whole or not at all: a station
    // cut off in between leaves no live record that the head office never gets.
    static_cast<void>(tables::storeWhole(what, [&] {
      area.put("best_art", rt::upper(area.get("best_art").text()));
      area.put("auftrnr", number);
      exchange::Trckng(tables::kCaseArea, record, before, preNeed ? "V" : "B");
      tables::Satzrecall();
      area.commit();
      return true;
    }));
    setKey(std::string(6, ' '));
    return;
  }
}

}  // namespace screens
