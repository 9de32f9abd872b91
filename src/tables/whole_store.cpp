#include "tables/whole_store.h"

#include <filesystem>

#include "rt/console/alert.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/transaction.h"

namespace tables {

namespace {

using namespace rt::literals;

void tell(const std::string& message) {
  static_cast<void>(rt::console::alert(rt::console::console(), message, {"OK"}, "W+/R,N/W"));
}

std::string reason(const rt::Error& fault) {
  std::string text = fault.description();
  if (!fault.file().empty())
    text += " (" + rt::utf8ToCp850(std::filesystem::path(fault.file()).filename().string()) + ")";
  return text;
}

// Taken back and told; `why` is empty when the program ends.
void takenBack(rt::db::Transaction& transaction, const std::string& what, const std::string& why) {
  try {
    transaction.rollBack();
  } catch (const rt::Error&) {
  }
  tell(what + " ist nicht gespeichert" + (why.empty() ? "." : ":;" + why) + ";" +
       (transaction.leftBehind() ? std::string("Was davon geschrieben war, nimmt der nächste Zugriff zurück."_cp850)
                                 : std::string("Es ist nichts davon geändert."_cp850)));
}

}  // namespace

bool storeWhole(const std::string& what, const std::function<bool()>& store) {
  rt::db::Transaction transaction(what);
  try {
    if (store()) {
      transaction.commit();
      return true;
    }
    transaction.rollBack();
    return false;
  } catch (const rt::ProgramEnd&) {
    takenBack(transaction, what, "");
    throw;
  } catch (const rt::Error& fault) {
    takenBack(transaction, what, reason(fault));
    return false;
  }
}

void tellStoresTakenBack() {
  rt::db::setStoreTakenBack([](const rt::db::StoreTakenBack& back) {
    std::string message = "Die Speicherung \"" + back.description + "\";an Station " + back.station + " (" +
                          back.started + ") wurde unterbrochen.;" + std::string("Sie ist ganz zurückgenommen:"_cp850);
    for (const auto& [table, records] : back.records)
      if (records > 0)
        message +=
            ";" + std::to_string(records) + (records == 1 ? " Satz in " : std::string(" Sätze in "_cp850)) + table;
    tell(message);
  });
}

}  // namespace tables
