/*
 * Lets the user pick an address from a list opened at the key typed so far, and hands back its
 * key, name, street and town. The address area is selected just for the length of the call. The
 * caller's four texts are written after a choice, so leaving without one keeps them.
 */
#include "caseops/caseops.h"
#include "caseops/pick_window.h"
#include "rt/core/codepage.h"
#include "rt/db/workareas.h"
#include "tables/work_areas.h"

namespace caseops {

namespace {

using namespace rt::literals;

constexpr int kRed = 2;

}  // namespace

bool Krankenhaus(std::string_view cVerskz, QWidget* oDlg1, std::string& cVerst0, std::string& cVerst1,
                 std::string& cVerst2, std::string& cVerst3) {
  const rt::gui::Size desktop = rt::gui::desktopSize();
  rt::db::SelectScope selected(tables::kAddressArea);
  rt::db::WorkArea& addresses = rt::db::current();
  // KH finds KH1, the first key that begins so; if none does, the list stands at its end.
  addresses.seek(rt::Value(std::string(cVerskz)), false);
  const PickWindow window{
      "hospitalLookup",
      "Krankenhaus-Adressen suchen:",
      {rt::gui::cut(770 * desktop.width / 800.0), rt::gui::cut(500 * desktop.height / 600.0)},
      kRed,
      tables::kAddressArea,
      100,
      {column("verskz", "Kennz", 5), column("name1", "Name1", 15), column("name2", "Name2", 15),
       column("strasse", std::string("Straße"_cp850), 15), column("plz_ort", "PLZ  Ort", 15),
       column("tel", "Telefon", 10), column("abrname", "Name in der Aufstellung", 20), column("gruppe", "Gruppe", 2)}};
  if (!pickRecord(window, oDlg1)) return false;
  const auto text = [&](const char* field) { return rt::trimRight(addresses.get(field).text()); };
  cVerst0 = text("verskz");
  cVerst1 = text("name1");
  cVerst2 = text("strasse");
  cVerst3 = text("plz_ort");
  return true;
}

}  // namespace caseops
