/*
 * Lets the user pick a case from a list sorted by name, client or street, and returns the key of
 * the pick. The list runs on a second copy of the case table in its own work area, so the record
 * shown in the first stays where it is. BestSuch opens that copy, moves it to the first match,
 * shows the window, then closes the copy and selects the case area again.
 */
#include <optional>

#include "caseops/case_table.h"
#include "caseops/caseops.h"
#include "caseops/pick_window.h"
#include "caseops/search_text.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace caseops {

namespace {

using namespace rt::literals;
using rt::gui::PanelColumn;

constexpr const char* kTemporaryIndex = "C:\\QIRA\\btemp";
constexpr int kDarkCyan = 13;

// Only the client search shows the client's fields. A street search lists the deceased, like a
// name search.
std::vector<PanelColumn> columns(char kind) {
  const bool client = kind == 'A';
  return {
      column("auftrnr", "Auftrag", 6),
      column("gestorben", "Datum", 10),
      column(client ? "ansp_name" : "name", client ? "Name (Auftraggeber)" : "Name (Verstorbener)", 12),
      // Wide enough for a double first name.
      column(client ? "ansp_vname" : "vorname", "Vorname", 16),
      column(client ? "ansp_str" : "strasse", std::string("Straße"_cp850), 12),
      column(client ? "ansp_ort" : "plz_ort", "Ort", 12),
  };
}

// The second copy of the case table under its own alias, in the order of the kind.
void openSearchCopy(char kind) {
  // The suffix keeps this alias apart from that of the table already open: best becomes bestSUCH.
  const std::string cDatei = caseArea().alias();
  const std::string alias = cDatei + "SUCH";
  if (kind == 'V') {
    tables::DBaufmachen(cDatei, rt::upper(cDatei).starts_with("V") ? "xvname" : "xname", "S", alias);
    return;
  }
  tables::DBaufmachen(cDatei, "", "S", alias);
  // Built anew for each of these searches. Upper() matches the upper-cased text that BestSuch
  // seeks.
  rt::db::current().createIndex(kTemporaryIndex,
                                kind == 'A' ? "Upper(ansp_name+ansp_vname)" : "Upper(strasse+plz_ort)");
}

}  // namespace

std::string BestSuch(std::string_view text, std::string_view cAuf, QWidget* oDlg1) {
  const std::optional<std::string> cSuch = searchText(text);
  if (!cSuch) return std::string(cAuf);
  const char kind = static_cast<char>(rt::upper(cSuch->substr(0, 1)).front());
  rt::db::select(tables::kCaseSearchArea);
  openSearchCopy(kind);
  rt::db::WorkArea& copy = rt::db::current();
  // The seek is soft: without a match it stops at the next entry, or at the end.
  copy.seek(rt::Value(rt::upper(cSuch->substr(2, 25))), true);

  // Scaled by the desktop's width alone: at 1600 pixels the 740 by 460 window becomes 1480 by 920.
  const double nV = rt::gui::desktopSize().width / 800.0;
  const PickWindow window{"caseSearch",
                          "Bestattungsfall suchen zu  >" + *cSuch + "<",
                          {rt::gui::cut(740 * nV), rt::gui::cut(460 * nV)},
                          kDarkCyan,
                          tables::kCaseSearchArea,
                          95,
                          columns(kind)};
  std::string key(cAuf);
  // Read before the copy is closed. After Esc the key stays cAuf.
  if (pickRecord(window, oDlg1)) key = tables::caseNumberKey(copy.get("AUFTRNR").num());
  copy.close();
  rt::db::select(tables::kCaseArea);
  return key;
}

}  // namespace caseops
