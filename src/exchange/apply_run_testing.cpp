/*
 * Builds the starting state for tests of the apply run: a station's tables and, in the staging
 * folder, tables that hold changes in groups of three records. emptySet copies the station's
 * files, so those must exist before it is called. arrangeStaging calls it first and then fills
 * both folders, and stationTables reads five of the station's tables back for comparison.
 */
#include "exchange/apply_run_testing.h"

#include "rt/core/clock.h"
#include "rt/os/file_ops.h"
#include "shell/transfer_set.h"

namespace exchange::testing {

void ApplyRunTest::emptySet(std::string_view folder) {
  EXPECT_TRUE(rt::os::makeDirectory(folder));
  for (const std::string& file : shell::transferFiles())
    EXPECT_TRUE(rt::os::copyFile(std::string(kStation) + file, std::string(folder) + file));
}

// The target is the table's name with a leading t, so changes to vv are staged in tvv.
void ApplyRunTest::triple(std::string_view table, const tables::Record& before, const tables::Record& after,
                          bool deleted) {
  // The run works out the difference itself; the stored one is the after image here.
  put(kStaging, "t" + std::string(table), {before, after, after}, deleted);
}

void ApplyRunTest::arrangeStaging(bool incompleteTail) {
  // Must come before the station gets its records: the staged files are copies of the station's
  // and are empty only while those are.
  emptySet(kStaging);
  put(kStation, "best", {{{"AUFTRNR", 500}, {"NAME", "Meier"}, {"VORNAME", "Anna"}, {"PLZ_ORT", "Hier"}}});
  put(kStation, "vbest", {{{"AUFTRNR", 4711}, {"NAME", "Vorsorge"}}});
  put(kStation, "vers", {{{"VERSKZ", "AOK"}, {"NAME1", "AOK"}}});
  put(kStation, "auftr",
      {{{"AUFTRNR", 500}, {"RN", "2"}, {"ZEILE", "1"}, {"BEZEICH", "Alt"}},
       {{"AUFTRNR", 500}, {"RN", "3"}, {"ZEILE", "1"}, {"BEZEICH", "Bleibt"}}});
  put(kStation, "vv", {{{"AUFTRNR", 500}, {"BB", " 1"}, {"VERSKZ", "AOK"}}});

  // The head office's changes.
  triple("best", {{"AUFTRNR", 500}, {"VORNAME", "Anna"}, {"PLZ_ORT", "Dort"}},
         {{"AUFTRNR", 500}, {"VORNAME", "Berta"}, {"PLZ_ORT", "Dort"}});
  // The station has no case 1200 and the before image holds nothing but the number, so this stands
  // for a new case.
  triple("best", {{"AUFTRNR", 1200}}, {{"AUFTRNR", 1200}, {"NAME", "Neu"}, {"PLZ_ORT", "Dort"}});
  triple("vbest", {{"AUFTRNR", 4711}, {"NAME", "Vorsorge"}}, {{"AUFTRNR", 4711}, {"NAME", "Vorsorge neu"}});
  triple("vers", {{"VERSKZ", "AOK"}, {"NAME1", "AOK"}}, {{"VERSKZ", "AOK"}, {"NAME1", "AOK Nord"}});
  triple("vers", {{"VERSKZ", "NEU1"}}, {{"VERSKZ", "NEU1"}, {"NAME1", "Geloescht"}}, true);
  // The digit in the text becomes ZEILE: a1 to a3 give 1 to 3, and b1 and b2 below give 1 and 2
  // again for the same AUFTRNR 500 and RN 2. RN 3 gets no change.
  for (const char* line : {"a1", "a2", "a3"})
    triple("auftr", {{"AUFTRNR", 500}, {"RN", "2"}},
           {{"AUFTRNR", 500}, {"RN", "2"}, {"ZEILE", std::string(1, line[1])}, {"BEZEICH", line}});
  for (const char* line : {"b1", "b2"})
    triple("auftr", {{"AUFTRNR", 500}, {"RN", "2"}},
           {{"AUFTRNR", 500}, {"RN", "2"}, {"ZEILE", std::string(1, line[1])}, {"BEZEICH", line}});
  // The station stores this BB as a blank and 1, the staged records as 01, so the two differ when
  // compared as text.
  triple("vv", {{"AUFTRNR", 500}, {"BB", "01"}, {"VERSKZ", "AOK"}},
         {{"AUFTRNR", 500}, {"BB", "01"}, {"VERSKZ", "DAK"}});

  // The station's own, staged after the head office's.
  triple("best", {{"AUFTRNR", 500}, {"VORNAME", "Berta"}}, {{"AUFTRNR", 500}, {"VORNAME", "Carla"}});
  if (incompleteTail) put(kStaging, "tvv", {{{"AUFTRNR", 999}}});
}

ApplyRunTest::Tables ApplyRunTest::stationTables() {
  Tables tables;
  for (const char* table : {"best", "vbest", "vers", "auftr", "vv"}) tables[table] = rows(kStation, table);
  return tables;
}

}  // namespace exchange::testing
