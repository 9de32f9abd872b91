#include "letters/record_guards.h"
#include "print/print.h"
#include "print/screen_questions.h"
#include "registers/registers.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "shell/money_pair.h"
#include "shell/settings.h"
#include "shell/text_mode.h"
#include "tables/tables.h"

namespace registers {

using namespace rt::literals;
using print::Sage;
using rt::Value;

namespace {

constexpr int kFirstRow = 7;
constexpr int kLastRow = 21;
// The purchase price as the page shows it: seven places, two of them decimals.
constexpr const char* kPricePicture = "9999.99";

rt::db::WorkArea& articles() { return rt::db::area(tables::kArticleArea); }

std::string purchasePrice() { return rt::trim(shell::settingText("e_p_s")); }

// An entry field that writes into the article's field when the read ends.
rt::console::Binding bindField(std::string field) {
  return {[field] { return articles().get(field); }, [field](const Value& value) { articles().put(field, value); }};
}

void redraw(int fromRow) {
  rt::console::console().clear(fromRow, fromRow == 5 ? 5 : 2, rt::console::kLastRow, rt::console::kLastColumn);
  print::BILD();
}

bool startConfirmed() {
  const std::pair<int, std::string_view> warning[] = {
      {7, "****  A C H T U N G  ****"},     {9, "Mit diesem Programm können alle"_cp850},
      {11, "    - Bestände und"_cp850},      {12, "    - EK-Preise "},
      {14, "der Artikel-Datei geändert werden"_cp850}, {17, "**** J A H R E S B E G I N N ****"}};
  for (const auto& [row, text] : warning) Sage(row, 15, Value(std::string(text)));
  return print::askUntil(20, 15, "Wollen Sie dieses Programm starten ? (j/n)", "jn") == 'j';
}

// Up to 15 articles from the current one; the table is left after them.
void showPage() {
  Sage(5, 5, Value("Art-Nr"));
  Sage(5, 12, Value("GR"));
  Sage(5, 16, Value("Bezeichnung"));
  Sage(5, 61, Value("Best"));
  Sage(5, 68, Value("EK-Pr/" + shell::settingText(shell::var::w_g)));
  Sage(6, 5, Value(std::string(71, '-')));
  rt::db::WorkArea& art = articles();
  const std::string price = purchasePrice();
  for (int row = kFirstRow; row <= kLastRow && !art.eof(); ++row, art.skip()) {
    Sage(row, 5, art.get("art_lei"));
    Sage(row, 12, art.get("kennz"));
    Sage(row, 16, art.get("bez"));
    Sage(row, 61, art.get("bestand"));
    Sage(row, 68, Value::number(art.get(price).num(), 7, 2));
  }
}

// Each article's stock and purchase price typed over under its lock, the
// other currency brought in step before the lock goes.
void enterPage(const Value& first) {
  rt::db::WorkArea& art = articles();
  if (!art.seek(first, false)) return;
  rt::console::Console& console = rt::console::console();
  const std::string price = purchasePrice();
  for (int row = kFirstRow; row <= kLastRow && !art.eof(); ++row, art.skip()) {
    const std::optional<rt::db::RecordLock> lock = letters::lockCurrentRecord();
    if (!lock) continue;
    // The fields stand exactly over the values the page shows; the description
    // reaches column 60, so nothing is written before the stock.
    console.addField(row, 61, bindField("bestand"));
    Sage(row, 66, Value(" "));
    console.addField(row, 68, bindField(price), kPricePicture);
    console.read();
    const shell::MoneyPair pair = shell::inStep({art.get("ek_preis").num(), art.get("ek_preiseu").num()});
    art.put("ek_preis", Value(pair.dm));
    art.put("ek_preiseu", Value(pair.eur));
    art.commit();
  }
}

}  // namespace

void PRINV() {
  rt::console::Console& console = rt::console::console();
  rt::Memvars::PrivateScope values(rt::memvars());
  values.declare(tables::var::schdat, Value("0000010"));
  values.declare(tables::var::ueb, Value("Eingabe: Inventur-Bestand / EK-Preis"));
  tables::DATEI();
  articles().goTop();
  console.clear();
  console.clearFields();
  print::BILD();
  Sage(2, 2, Value("8.2  "));
  Sage(2, 9, rt::memvars().get(tables::var::ueb));
  print::showDateAndTime();
  if (startConfirmed()) {
    redraw(5);
    rt::db::WorkArea& art = articles();
    while (!art.eof()) {
      const Value first = art.get("art_lei");
      showPage();
      const char answer = print::askUntil(23, 5, "Sollen die Werte geändert werden ? (j/n/a)"_cp850, "jna");
      if (answer == 'a') break;
      if (answer == 'j') {
        do {
          enterPage(first);
          Sage(23, 5, Value(std::string(60, ' ')));
        } while (print::askUntil(23, 5, "Alle Eingaben O.K. (j/n)", "jn") == 'n');
      }
      redraw(7);
    }
  }
  shell::endAction();
}

}  // namespace registers
