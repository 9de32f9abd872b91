/*
 * Runs a store of several records as one transaction and tells the clerk how it ended.
 * storeWhole() commits or rolls back, takenBack() words the failure, and the lines go to the
 * caller's Tell or to an alert box. A count of running stores and the last wait given up are
 * shared by the whole process: code that gives up a wait inside a store leaves file and station
 * through toldWithStore(), and reason() works them into the one message. tellStoresTakenBack()
 * serves the other case, a store that was cut off and is dealt with later.
 */
#include "tables/whole_store.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/console/alert.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/transaction.h"
#include "tables/internal/waits.h"
#include "tables/waits.h"

namespace tables {

namespace {

using namespace rt::literals;

void onScreen(const std::vector<std::string>& lines) {
  std::string message;
  // The alert takes one string, with a semicolon between the lines.
  for (const std::string& line : lines) message += (message.empty() ? "" : ";") + line;
  static_cast<void>(rt::console::alert(rt::console::console(), message, {"OK"}, "W+/R,N/W"));
}

// "1 Satz in C:\QIRA\best.DBF": both forms come converted, whichever the count picks.
std::string recordsIn(std::size_t records, std::string_view one, std::string_view many, const std::string& table) {
  // Only 1 takes the singular; 0 would read "0 Sätze".
  return std::to_string(records) + " " + std::string(records == 1 ? one : many) + " in " + table;
}

using Counts = std::vector<std::pair<std::string, std::size_t>>;

// The appends that stay, deleted and blank, in a table another station held.
std::vector<std::string> standing(const Counts& appends) {
  std::vector<std::string> lines;
  for (const auto& [table, records] : appends)
    lines.push_back(recordsIn(records, "angefügter Satz"_cp850, "angefügte Sätze"_cp850, table));
  // Closes the whole list, not each table, so callers come here only with at least one append
  // left.
  lines.push_back(std::string("(die Datei war noch in Gebrauch)."_cp850));
  return lines;
}

// Stores running in this process, and the wait given up in the innermost.
int storesRunning = 0;
std::optional<std::pair<std::string, std::string>> waitGivenUp;

// Keeps the count right on each way out, also when ProgramEnd passes through. The wait is cleared
// at both ends, so that no store explains itself with the wait of an earlier one; a nested store
// clears that of the outer one too.
struct Storing {
  Storing() {
    ++storesRunning;
    waitGivenUp.reset();
  }
  ~Storing() {
    --storesRunning;
    waitGivenUp.reset();
  }
  // A copy would count down at its end without ever having counted up.
  Storing(const Storing&) = delete;
  Storing& operator=(const Storing&) = delete;
};

std::vector<std::string> reason(const rt::Error& fault) {
  // Both must hold: a wait noted earlier does not explain a fault of another kind. The exchange
  // empties the note, so it is told once: "Warten auf die Datei ART.DBF aufgegeben:", "sie bleibt
  // an der Station LAGER gesperrt."
  if (fault.kind() == rt::Error::Kind::Lock && waitGivenUp) {
    const auto [file, where] = *std::exchange(waitGivenUp, std::nullopt);
    return {"Warten auf die Datei " + file + " aufgegeben:", "sie bleibt " + where + " gesperrt."};
  }
  std::string text = fault.description();
  if (!fault.file().empty())
    text += " (" + rt::utf8ToCp850(std::filesystem::path(fault.file()).filename().string()) + ")";
  return {text};
}

// Taken back and told; `why` is empty when the program ends.
void takenBack(rt::db::Transaction& transaction, const std::string& what, const std::vector<std::string>& why,
               const Tell& tell) {
  // A fault while rolling back is not passed on, since the clerk must still get the message. What
  // it may claim is asked of the transaction below.
  try {
    // An empty `why` is the sign for the end of the program. That works because reason() gives at
    // least one line for every fault.
    if (why.empty())
      transaction.rollBackAtEnd();
    else
      transaction.rollBack();
  } catch (const rt::Error&) {
  }
  std::vector<std::string> lines{what + " ist nicht gespeichert" + (why.empty() ? "." : ":")};
  lines.insert(lines.end(), why.begin(), why.end());
  // Asked first: as long as something written is left behind, neither of the other two sentences
  // would be true.
  if (transaction.leftBehind()) {
    lines.push_back(std::string("Was davon geschrieben war, nimmt der nächste Zugriff zurück."_cp850));
  } else if (transaction.appendsLeft().empty()) {
    lines.push_back(std::string("Es ist nichts davon geändert."_cp850));
  } else {
    // Appends another station kept from being cut off.
    lines.push_back(std::string("Es ist nichts davon gespeichert. Nur leer und gelöscht stehen noch:"_cp850));
    const std::vector<std::string> left = standing(transaction.appendsLeft());
    lines.insert(lines.end(), left.begin(), left.end());
  }
  (tell ? tell : onScreen)(lines);
}

}  // namespace

bool storing() { return storesRunning > 0; }

// False outside a store, where nothing is noted and the caller has to tell the clerk itself.
// Inside one, a later wait replaces an earlier one.
bool toldWithStore(const std::string& file, const std::string& where) {
  if (storesRunning == 0) return false;
  waitGivenUp.emplace(file, where);
  return true;
}

bool storeWhole(const std::string& what, const std::function<bool()>& store, const Tell& tell) {
  // Stands outside the try block on purpose. Within it, the destructor would run before the
  // handlers and clear the wait that reason() still needs. Declared ahead of the transaction, it
  // also outlives it.
  const Storing storing;
  rt::db::Transaction transaction(what);
  try {
    if (store()) {
      // Inside the try block, so a fault in the commit is taken back and told like one in the
      // store itself.
      transaction.commit();
      return true;
    }
    // No message here, as the store has told the clerk why. Should this rollback fail, the handler
    // below tries once more and does tell.
    transaction.rollBack();
    return false;
  } catch (const rt::ProgramEnd&) {
    takenBack(transaction, what, {}, tell);
    throw;
  } catch (const rt::Error& fault) {
    // reason() is evaluated before takenBack() starts, so it sees the wait as the store left it.
    takenBack(transaction, what, reason(fault), tell);
    return false;
  }
}

namespace {

// The index files built anew on the way, in the store's notice.
std::vector<std::string> withIndexes(const rt::db::StoreTakenBack& back, std::vector<std::string> lines) {
  for (const std::string& index : back.indexesRebuilt) lines.push_back("Index neu aufgebaut: " + index);
  return lines;
}

// Nothing of it is given back: the clerk learns which tables to look at.
std::vector<std::string> damagedStore(const rt::db::StoreTakenBack& back) {
  std::vector<std::string> lines;
  // Without a station the description and the time are left out as well.
  if (back.station.empty()) {
    lines.push_back("Eine Speicherung an unbekannter Station wurde unterbrochen.");
  } else {
    lines.push_back("Die Speicherung \"" + back.description + "\"");
    lines.push_back("an Station " + back.station + " (" + back.started + ") wurde unterbrochen.");
  }
  lines.push_back(std::string("Ihr Journal ist beschädigt: sie ist nicht zurückgenommen."_cp850));
  lines.push_back(std::string("Ob davon etwas geschrieben ist, ist nicht bekannt."_cp850));
  // The heading serves the named tables and the unnamed ones alike, so either is enough for it.
  if (!back.records.empty() || back.moreTables) lines.push_back(std::string("Teile davon können stehen in:"_cp850));
  // Names only, without the counts, as the notice has just said that it is not known what was
  // written.
  for (const auto& [table, records] : back.records) lines.push_back(table);
  if (back.moreTables)
    lines.push_back(std::string(back.records.empty() ? "" : "und in ") + "Tabellen, die das Journal nicht mehr nennt.");
  lines.push_back("Das Journal liegt in " + back.keptAt);
  if (!back.takenBy.empty()) lines.push_back("Gefunden an Station " + back.takenBy + " am " + back.takenAt + ".");
  return lines;
}

}  // namespace

// The handler goes through its cases in order: a damaged journal, a run cut off with no records to
// name, then all the rest. The first two return early, so the last part can rely on the journal
// being whole.
void tellStoresTakenBack() {
  rt::db::setStoreTakenBack([](const rt::db::StoreTakenBack& back) {
    if (back.damaged) {
      onScreen(withIndexes(back, damagedStore(back)));
      return;
    }
    // With records to name, a cut run goes on below and gets its request to start again as the
    // closing line.
    if (back.runCut && back.records.empty()) {
      onScreen(withIndexes(back, {"\"" + back.description + "\" an Station " + back.station + " (" + back.started + ")",
                                  "wurde unterbrochen. Jede Datei ist ganz, aber der Lauf",
                                  std::string("ist nicht zu Ende: bitte noch einmal aufrufen."_cp850)}));
      return;
    }
    std::vector<std::string> named;
    // A finished store names each table as replaced, without a count. Otherwise tables with 0
    // records are passed over, so `named` can stay empty although `records` is not.
    for (const auto& [table, records] : back.records)
      if (back.finished)
        named.push_back("ersetzt: " + table);
      else if (records > 0)
        named.push_back(recordsIn(records, "Satz", "Sätze"_cp850, table));
    std::vector<std::string> lines{"Die Speicherung \"" + back.description + "\"",
                                   "an Station " + back.station + " (" + back.started + ") wurde unterbrochen."};
    // All four must hold: a rebuilt index or an append left standing shows that the store had
    // begun to write, and "nichts davon war geschrieben" would be wrong.
    if (!back.finished && named.empty() && back.indexesRebuilt.empty() && back.appendsLeft.empty()) {
      // Cut off before it changed a table: there was nothing to give back.
      lines.push_back(std::string("Sie ist nicht gespeichert: nichts davon war geschrieben."_cp850));
      if (!back.takenBy.empty())
        lines.push_back("Festgestellt an Station " + back.takenBy + " am " + back.takenAt + ".");
    } else {
      // The colon only before what it names.
      const std::string done = back.finished          ? std::string("Sie ist nun ganz ausgeführt"_cp850)
                               : back.takenBy.empty() ? std::string("Sie ist ganz zurückgenommen"_cp850)
                                                      : "Station " + back.takenBy + " hat sie am " + back.takenAt +
                                                            std::string(" ganz zurückgenommen"_cp850);
      // One of three endings: carried through, taken back with no station named, or taken back by
      // a named station at a given time.
      lines.push_back(done + (named.empty() ? "." : ":"));
      lines.insert(lines.end(), named.begin(), named.end());
    }
    // Added whichever ending was chosen above, since blank records can remain beside either.
    if (!back.appendsLeft.empty()) {
      lines.push_back(std::string("Nur leer und gelöscht stehen noch:"_cp850));
      const std::vector<std::string> left = standing(back.appendsLeft);
      lines.insert(lines.end(), left.begin(), left.end());
    }
    if (back.runCut) lines.push_back(std::string("Der Lauf ist nicht zu Ende: bitte noch einmal aufrufen."_cp850));
    onScreen(withIndexes(back, lines));
  });
}

}  // namespace tables
