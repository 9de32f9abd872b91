/*
 * Carries out one table command per call, from the argument list to an exit status. run() checks
 * the command and its argument count, hands over to the matching function, and afterwards closes
 * all tables whether that function returned or threw. The functions open their table in work area
 * 1 through openTable and write results to the streams given. Texts inside the table layer are in
 * code page 850, so they are converted to UTF-8 on the way out, and search keys and key
 * expressions the other way on the way in.
 */
#include "commands.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <utility>

#include "csv.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/os/paths.h"

namespace dbtool {

namespace {

using namespace rt::literals;
using rt::db::WorkArea;

// Names on the command line are the shell's: relative to the working directory.
std::string hostName(const std::string& name) {
  // A name with a drive letter is passed on untouched, for the table layer to map; making it
  // absolute would put the working directory in front of it.
  if (rt::os::driveLetter(name)) return name;
  return std::filesystem::absolute(name).string();
}

WorkArea& openTable(const std::string& name, const std::vector<std::string>& indexes = {}) {
  rt::db::OpenOptions options;
  for (const std::string& index : indexes) options.indexes.push_back(hostName(index));
  WorkArea& table = rt::db::area(1);
  // use() answers false when the table is held elsewhere; turning that into an rt::Error lets
  // run() report it like other failures, with status 2.
  if (!table.use(hostName(name), options))
    throw rt::Error(rt::Error::Kind::Lock, "USE", std::string("Tabelle ist anderswo exklusiv geöffnet"_cp850), name);
  return table;
}

int structure(const std::vector<std::string>& arguments, std::ostream& out) {
  WorkArea& table = openTable(arguments[1]);
  for (const rt::db::FieldSpec& field : table.structure())
    out << rt::cp850ToUtf8(field.name) << ' ' << field.type << ' ' << field.width << ' ' << field.decimals << '\n';
  return 0;
}

int dump(const std::vector<std::string>& arguments, std::ostream& out) {
  // Set before goTop(), so that a deleted first record is passed over as well.
  rt::db::setDeletedHidden(true);
  WorkArea& table = openTable(arguments[1]);
  out << csvHeader(table) << '\n';
  for (table.goTop(); !table.eof(); table.skip()) out << csvRecord(table) << '\n';
  return 0;
}

// The stores whose journals name the table, cut off or at work: a take-back
// is the program's start's, never the check's.
std::vector<std::string> storesWaiting(const WorkArea& table) {
  std::vector<std::string> findings;
  for (const rt::db::StoreWaiting& store : rt::db::storesWaiting()) {
    std::error_code ec;
    // Files are compared by identity, not by spelling, because the journal and the command line
    // may write the same path differently. With the error code given, a journal table that no
    // longer exists counts as no match instead of throwing.
    if (std::none_of(store.tables.begin(), store.tables.end(), [&](const std::string& name) {
          return std::filesystem::equivalent(rt::os::hostPath(name), table.path(), ec);
        }))
      continue;
    std::string finding = "Journal wartet: \"" + store.description + "\" an Station " + store.station + " (" +
                          store.started + "), Tabellen";
    for (const std::string& name : store.tables) finding += " " + name;
    // A live store is reported as running even if its journal is also marked damaged, as live is
    // asked first.
    finding += store.live      ? std::string("; die Speicherung läuft noch"_cp850)
               : store.damaged ? std::string("; beschädigt, der nächste Programmstart legt es beiseite"_cp850)
                               : std::string("; der nächste Programmstart nimmt die Speicherung zurück"_cp850);
    findings.push_back(finding);
  }
  return findings;
}

// Reads only: a store cut off is left to the program's start.
int check(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  // Must stand before openTable and last to the end of the function: opening the table could
  // otherwise settle the waiting store that is to be reported.
  const rt::db::NoSettling asLeft;
  WorkArea& table = openTable(arguments[1]);
  // Journals, table and indexes all add to one list before anything is printed, so one finding
  // does not hide the later ones, and OK appears only when the list is empty.
  std::vector<std::string> findings = storesWaiting(table);
  for (const std::string& finding : rt::db::checkTable(table)) findings.push_back(finding);
  for (std::size_t i = 2; i < arguments.size(); ++i)
    for (const std::string& finding : rt::db::checkIndex(table, rt::db::tablePath(hostName(arguments[i]), ".NTX")))
      findings.push_back(arguments[i] + ": " + finding);
  for (const std::string& finding : findings) err << rt::cp850ToUtf8(finding) << '\n';
  if (!findings.empty()) return 1;
  out << "OK\n";
  return 0;
}

int index(const std::vector<std::string>& arguments) {
  WorkArea& table = openTable(arguments[1]);
  table.createIndex(hostName(arguments[2]), rt::utf8ToCp850(arguments[3]));
  return 0;
}

// An index a writer cut off is built anew when the table opens with it; the
// user reads that it was, as a check would have named it.
class RebuildTold {
 public:
  // The handler keeps its own copy of the index name but only a reference to the stream, which
  // must therefore outlive this object. It reports the name as the user typed it and ignores the
  // path it is passed.
  RebuildTold(const std::string& index, std::ostream& err)
      : previous_(rt::db::setIndexRebuilt([index, &err](const std::filesystem::path&) {
          err << index << ": Indexdatei war beim Schreiben unterbrochen und ist neu aufgebaut\n";
        })) {}
  // Puts back the handler found at construction, also when seek leaves by an exception. Copying is
  // ruled out because each copy would restore it again.
  ~RebuildTold() { rt::db::setIndexRebuilt(std::move(previous_)); }
  RebuildTold(const RebuildTold&) = delete;
  RebuildTold& operator=(const RebuildTold&) = delete;

 private:
  rt::db::IndexRebuilt previous_;
};

int seek(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  // Installed before the table is opened, since the rebuilding happens during opening.
  const RebuildTold told(arguments[2], err);
  WorkArea& table = openTable(arguments[1], {arguments[2]});
  // The key is matched as the index stores it: with str(auftrnr,6,0), number 7 has to be given as
  // five blanks and a 7.
  if (!table.seek(rt::Value(rt::utf8ToCp850(arguments[3])), false)) {
    out << "not found\n";
    return 1;
  }
  out << table.recNo() << '\n' << csvRecord(table) << '\n';
  return 0;
}

}  // namespace

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const std::string command = arguments.empty() ? "" : arguments[0];
  const std::size_t count = arguments.size();
  // The count includes the command itself, so index with its three operands needs 4. The functions
  // read arguments by position without checking again and rely on this test.
  bool fits = (command == "structure" && count == 2) || (command == "dump" && count == 2) ||
              (command == "check" && count >= 2) || (command == "index" && count == 4) ||
              (command == "seek" && count == 4);
  if (!fits) {
    err << "usage: dbtool structure FILE | dump FILE | check FILE [INDEX ...] | index TABLE INDEXFILE \"KEY\" | "
           "seek TABLE INDEXFILE KEY\n";
    return 2;
  }
  // Whatever goes wrong, even outside the table layer (no memory left), ends
  // in one line and status 2, the tables closed as far as they close.
  std::string failure;
  int status = 2;
  try {
    if (command == "structure") status = structure(arguments, out);
    if (command == "dump") status = dump(arguments, out);
    if (command == "check") status = check(arguments, out, err);
    if (command == "index") status = index(arguments);
    if (command == "seek") status = seek(arguments, out, err);
  } catch (const rt::Error& error) {
    // The message of an rt::Error is in code page 850 and is converted; those of other exceptions
    // go out as they are.
    failure = rt::cp850ToUtf8(error.what());
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "unbekannter Fehler";
  }
  try {
    // Closing can fail too, and then turns a status of 0 or 1 into 2. An earlier failure keeps its
    // place, as it is the likelier cause and only one line is printed.
    rt::db::closeAll();
  } catch (const rt::Error& error) {
    if (failure.empty()) failure = rt::cp850ToUtf8(error.what());
  } catch (const std::exception& error) {
    if (failure.empty()) failure = error.what();
  }
  if (failure.empty()) return status;
  err << "dbtool: " << failure << '\n';
  return 2;
}

}  // namespace dbtool
