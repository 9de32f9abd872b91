/*
 * Starts the maintenance frames. Each starter opens its tables, selects the work area its frame
 * begins in where the opening does not settle that, and hands a Starter to start. That function
 * puts the values into memory variables, where the frame and its steps find them, and then runs
 * the frame. The tables have to be open before start is called, because the frame runs inside it.
 */
#include <string>
#include <utility>
#include <vector>

#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "textmode/frames/frames.h"
#include "textmode/frames/value_names.h"

namespace frames {

using namespace rt::literals;

namespace {

// What a starter sets for its frame; its tables it opens itself.
struct Starter {
  std::string_view unr;
  std::string_view ueb;
  // Length of the key in characters; it also sets how many blanks znr gets.
  int lg = 0;
  std::string_view ftextnda;
  std::string_view ftextda;  // empty: the frame shows none
  std::string_view steps;    // "upart": upart1 to upart3
  void (*frame)();
  // Values the steps keep from one call to the next, with their first value.
  std::vector<std::pair<std::string_view, std::string_view>> kept = {};
};

// Stores every value before it calls the frame and returns only when the frame does. The steps are
// passed as names, not as functions: "upart" becomes upart1, upart2 and upart3 in prog1 to prog3.
void start(const Starter& starter) {
  rt::Memvars& values = rt::memvars();
  values.set(var::unr, std::string(starter.unr));
  values.set(var::ueb, std::string(starter.ueb));
  for (const auto& [name, first] : starter.kept) values.set(name, std::string(first));
  values.set(var::lg, static_cast<double>(starter.lg));
  // A blank key of full length: lg 6 gives six blanks.
  values.set(var::znr, std::string(static_cast<std::size_t>(starter.lg), ' '));
  values.set(var::ftextnda, std::string(starter.ftextnda));
  // Without a text the variable is not touched and keeps what it held before.
  if (!starter.ftextda.empty()) values.set(var::ftextda, std::string(starter.ftextda));
  values.set(var::prog1, std::string(starter.steps) + "1");
  values.set(var::prog2, std::string(starter.steps) + "2");
  values.set(var::prog3, std::string(starter.steps) + "3");
  starter.frame();
}

// The tables of the case set that the mask names, into their work areas.
void openSet(std::string_view mask) {
  // DATEI takes no argument and reads the mask from schdat, so this has to be set first.
  rt::memvars().set(var::schdat, std::string(mask));
  tables::DATEI();
}

// A table with its index, shared, into the work area selected.
void open(int area, std::string_view table, std::string_view index) {
  // Leaves this area selected, which a starter with a single table relies on when it goes straight
  // to start.
  rt::db::select(area);
  tables::DBaufmachen(table, index, "S");
}

constexpr std::string_view kCaseMissing = "Auftrags-Nr nicht vorhanden !!!";
constexpr std::string_view kArticleMissing = "Artikel-/Leistungs-Nr nicht vorhanden !!!";
constexpr std::string_view kTextNameMissing = "Text-Name nicht vorhanden !!!";
constexpr std::string_view kTextNameTaken = "Text-Name schon vorhanden !!!";
constexpr std::string_view kLineMissing = "Zeilen-Nr nicht vorhanden !!!";
constexpr std::string_view kLineTaken = "Zeilen-Nr bereits vorhanden !!!";
constexpr std::string_view kNoEntry = "Keine Eintragungen zu diesem Datum !!!";

}  // namespace

void PRBEST() {
  openSet("1111110");
  // Selects the frame's area whichever one the opening of the set left current.
  rt::db::select(1);
  start({"1.1  ", "Bestattungs-Daten", 6, kCaseMissing, "Auftrags-Nr bereits vorhanden !!!", "upbest", STBEST});
}

void PRVV() {
  openSet("1100100");
  rt::db::select(2);
  // Creating a slot never reports a number already taken, since the next one is worked out, so
  // there is no such message. The kept values are blanked here, once for each start of the frame,
  // and not between its steps.
  start({"1.2  ",
         "Versicherungs-Anschreiben",
         6,
         kCaseMissing,
         {},
         "upvv",
         BEWEGV,
         {{var::zznr, "      "}, {var::cZeile, " "}, {var::zansp_bez, "          "}, {var::nrverskz, "     "}}});
}

void PRVERS() {
  // No select follows, so the frame begins in the area DATEI leaves current; the same holds for
  // PRART and PRZART.
  openSet("0000100");
  start({"1.6  ", "Adressen-Datei", 5, "Adress-Kennz. nicht vorhanden !!!", "Adress-Kennz. bereits vorhanden !!!",
         "upvers", STVERS});
}

void PRART() {
  openSet("0000010");
  start({"1.7  ", "Artikel- und Leistungs-Datei", 6, kArticleMissing, "Artikel-/Leistungs-Nr bereits vorhanden !!!",
         "upart", START});
}

void PRZART() {
  openSet("0000011");
  start({"1.8  ", "Lagerzugänge"_cp850, 6, kArticleMissing, {}, "upzart", BEWART});
}

// The six-place mask leaves the stock receipts closed.
void PRSER() {
  open(8, "serie", "xserie");
  openSet("000001");
  // Opening the set may have moved the selection, so it goes back to the series table opened
  // before it.
  rt::db::select(8);
  start({"1.5", "Standard-Serie für Rechnung"_cp850, 4, kLineMissing, kLineTaken, "upser", SSTAMM});
}

void PRTX() {
  openSet("1000100");
  // Opened after the set, so area 8 is still selected when the frame starts and no further select
  // is needed.
  open(8, "txdat", "xtx");
  start({"3.1  ", "Text-Programm", 6, kTextNameMissing, kTextNameTaken, "uptx", STTX, {{var::nrverskz, "      "}}});
}

void PRFOLG() {
  open(8, "folge", "xfolge");
  start({"3.2  ", "Folgeseiten", 6, kTextNameMissing, kTextNameTaken, "upfolg", STFOLG});
}

void PRTERM() {
  open(1, "term", "xterm");
  start({"5.1  ", "Verwalten Termine", 8, kNoEntry, {}, "upterm", BEWEGBU});
}

void PRBUCH() {
  open(1, "kbbuch", "xkbbuch");
  open(2, "kbtext", "xkbtext");
  // Opening the texts has selected area 2, but the frame works on the cash book in area 1.
  rt::db::select(1);
  start({"6.1  ", "Verwalten Kassenbuch", 8, kNoEntry, {}, "upbuch", BEWEGBUB});
}

void PRTEXT() {
  // The same table PRBUCH opens in area 2 is here the frame's own, so it goes into area 1. Its key
  // has just two places.
  open(1, "kbtext", "xkbtext");
  start({"6.2  ", "Verwalten der Texte (Kassenbuch)", 2, kLineMissing, kLineTaken, "uptext", KBSTAMM});
}

void PRBETR() {
  open(1, "kbbetrag", "xkbbetr");
  start({"6.3  ", "Verwalten Überträge"_cp850, 8, kNoEntry, "Eintragung schon vorhanden !!!", "upbetr", BBSTAMM});
}

}  // namespace frames
