#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/console/screen.h"
#include "rt/db/workarea.h"

namespace tables {

// A record another station holds, as the clerk of a station waiting for it is
// told of it.
struct HeldRecord {
  // By its table's key fields and its table: "Auftrag 199 in BEST.DBF",
  // "Artikel 1020 in ART.DBF", "Satz 14 zu Auftrag 199 in AUFTR.DBF", else by
  // its place: "Satz 14 in VV.DBF".
  std::string record;
  // The station holding it and what it does there ("1.8.1 Lagerzugänge:
  // Neuaufnahme", a store's "Rechnung zu Auftrag 4711"); no station when none
  // names the record.
  std::string station;
  std::string doing;

  // "an der Station LAGER", or "an einer anderen Station".
  [[nodiscard]] std::string at() const;
  // With what it does: "an der Station LAGER (1.8.1 Lagerzugänge: Neuaufnahme)".
  [[nodiscard]] std::string where() const;
  // "Artikel 1020 in ART.DBF ist an der Station LAGER (...) gesperrt.", `how`
  // standing before the station ("z.Zt. ", "weiterhin ").
  [[nodiscard]] std::string sentence(std::string_view how = {}) const;
};

// The current record of the area.
[[nodiscard]] HeldRecord heldRecord(const rt::db::WorkArea& area);

// A box that says what the program waits for, each line cut at its words
// into as many rows as it needs (the terminal's own over a dialog); the
// screen under it comes back when the wait ends and the run goes on. Drawn
// anew each second, it is shown only once drawn whole: never the screen under
// it for a moment.
class WaitNotice {
 public:
  void show(const std::vector<std::string>& lines);
  void hide();

 private:
  std::shared_ptr<std::optional<rt::console::Region>> under_ = std::make_shared<std::optional<rt::console::Region>>();
};

// "Bitte warten ... seit 3 Sekunden".
std::string waitedFor(int seconds);

// A wait for what another station holds: `attempt` at once and then each half
// second, for `seconds` (0: without end). From the first half second on a
// notice says what it waits for (`held`, asked anew each time: "Artikel 1020
// in ART.DBF ist an der Station LAGER (...) gesperrt.") and since how many
// seconds; the screen stands by meanwhile, so that what the clerk types
// answers nothing. True once an attempt succeeds.
[[nodiscard]] bool waitTold(const std::function<bool()>& attempt, const std::function<std::string()>& held,
                            double seconds);

}  // namespace tables
