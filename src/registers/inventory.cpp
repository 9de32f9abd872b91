#include "letters/record_guards.h"
#include "print/print.h"
#include "print/screen_questions.h"
#include "registers/registers.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/record_lock.h"
#include "rt/db/workareas.h"
#include "shell/money_pair.h"
#include "shell/settings.h"
#include "shell/text_mode.h"
#include "tables/article_text.h"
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

// An article of the page as the clerk counts it, stored with the page.
struct Counted {
  int row;
  rt::db::RecNo record;
  Value stock;
  Value price;
};

// The articles of a page, each held under its lock from the first entry until
// the page is stored, so that no other station changes what is counted.
struct Page {
  std::vector<Counted> lines;
  std::vector<rt::db::RecordLock> locks;
};

rt::console::Binding bindValue(Value& value) {
  return {[&value] { return value; }, [&value](const Value& typed) { value = typed; }};
}

void redraw(int fromRow) {
  rt::console::console().clear(fromRow, fromRow == 5 ? 5 : 2, rt::console::kLastRow, rt::console::kLastColumn);
  print::BILD();
}

bool startConfirmed() {
  const std::pair<int, std::string_view> warning[] = {{7, "****  A C H T U N G  ****"},
                                                      {9, "Mit diesem Programm können alle"_cp850},
                                                      {11, "    - Bestände und"_cp850},
                                                      {12, "    - EK-Preise "},
                                                      {14, "der Artikel-Datei geändert werden"_cp850},
                                                      {17, "**** J A H R E S B E G I N N ****"}};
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
    Sage(row, 16, Value(tables::articleText(art).first));
    Sage(row, 61, art.get("bestand"));
    Sage(row, 68, Value::number(art.get(price).num(), 7, 2));
  }
}

// Up to 15 articles from the first one, each locked (asking while another
// station holds one); the table is left after them.
Page holdPage(const Value& first) {
  Page page;
  rt::db::WorkArea& art = articles();
  if (!art.seek(first, false)) return page;
  const std::string price = purchasePrice();
  for (int row = kFirstRow; row <= kLastRow && !art.eof(); ++row, art.skip()) {
    std::optional<rt::db::RecordLock> lock = letters::lockCurrentRecord();
    if (!lock) continue;
    page.locks.push_back(std::move(*lock));
    page.lines.push_back({row, art.recNo(), art.get("bestand"), art.get(price)});
  }
  return page;
}

// Each article's stock and purchase price typed over, what was typed before
// offered again.
void enterPage(Page& page) {
  rt::console::Console& console = rt::console::console();
  for (Counted& line : page.lines) {
    // The fields stand exactly over the values the page shows; the description
    // reaches column 60, so nothing is written before the stock.
    console.addField(line.row, 61, bindValue(line.stock));
    Sage(line.row, 66, Value(" "));
    console.addField(line.row, 68, bindValue(line.price), kPricePicture);
    console.read();
  }
}

// The page's counts, whole or not at all, a price typed brought in step in
// the other currency. What the clerk only passed stays as stored, a blank
// stock blank.
void storePage(const Page& page, const Value& first) {
  rt::db::WorkArea& art = articles();
  const rt::db::RecNo after = art.eof() ? 0 : art.recNo();
  const std::string price = purchasePrice();
  const auto typed = [&art](std::string_view field, const Value& value) {
    return !rt::valuesEqual(art.get(field), value, true);
  };
  static_cast<void>(tables::storeWhole("Inventur ab Artikel " + rt::trim(first.text()), [&] {
    for (const Counted& line : page.lines) {
      art.goTo(line.record);
      if (typed("bestand", line.stock)) art.put("bestand", line.stock);
      if (!typed(price, line.price)) continue;
      art.put(price, line.price);
      const shell::MoneyPair pair = shell::inStep({art.get("ek_preis").num(), art.get("ek_preiseu").num()});
      art.put("ek_preis", Value(pair.dm));
      art.put("ek_preiseu", Value(pair.eur));
    }
    art.commit();
    return true;
  }));
  if (after != 0) {
    art.goTo(after);
  } else {
    art.goBottom();
    art.skip();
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
        Page page = holdPage(first);
        do {
          enterPage(page);
          Sage(23, 5, Value(std::string(60, ' ')));
        } while (print::askUntil(23, 5, "Alle Eingaben O.K. (j/n)", "jn") == 'n');
        storePage(page, first);
      }
      redraw(7);
    }
  }
  shell::endAction();
}

}  // namespace registers
