#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "invoiceprint/internal/cheque.h"
#include "invoiceprint/internal/print_job.h"
#include "invoiceprint/internal/value_names.h"
#include "invoiceprint/invoiceprint.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/screen_frame.h"
#include "print/screen_questions.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/clock.h"
#include "rt/core/joined_parts.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/core/typed_number.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/firm.h"
#include "shell/settings.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace invoiceprint {

namespace {

using print::Sage;

constexpr int kFieldColumn = 32;
// The row of the amount on the cheque: the words, then the currency.
constexpr int kWordsColumn = 58;
constexpr int kCurrencyColumn = 90;
// The payee's second line, and the date after it.
constexpr int kPayeeColumn = 65;
constexpr int kDateColumn = 97;
constexpr std::string_view kGoOn = "Weiter mit ENTER ...";

// What the entry screen shows and the cheque prints.
struct Cheque {
  std::string nr;
  std::string zn1 = std::string(30, ' ');
  std::string zn2 = std::string(30, ' ');
  std::string zstr = std::string(30, ' ');
  std::string zort = std::string(30, ' ');
  std::string zzzdmeuro;
  std::string zbetrag;
  std::string zbetrwo;
  std::array<std::string, 5> ver;
  rt::Date zdatum;

  void startAnew() {
    zbetrag = std::string(12, ' ');
    zbetrwo = std::string(40, ' ');
    zdatum = rt::today();
    nr = std::string(6, ' ');
    ver.fill(std::string(12, ' '));
  }
};

rt::console::Binding boundTo(std::string& text) {
  return {[&text] { return rt::Value(text); }, [&text](const rt::Value& value) { text = value.text(); }};
}

rt::console::Binding boundTo(rt::Date& date) {
  return {[&date] { return rt::Value(date); }, [&date](const rt::Value& value) { date = value.date(); }};
}

// What the amount field holds: a cheque is written in cents.
constexpr rt::NumberField kAmountField{10, 2};

// The places of the largest amount typed the German way, "9.999.999,99":
// the field is as wide whatever a case's credit left in it ("00000").
constexpr std::size_t typedWidth(rt::NumberField field) {
  const int integers = field.width - field.decimals - 1;
  return static_cast<std::size_t>(integers + (integers - 1) / 3 + 1 + field.decimals);
}

// The message and the wait for Enter below it stay inside the screen's frame,
// and leave no trace there.
void refuse(int row, std::string_view message, int column = 40) {
  rt::console::Console& console = rt::console::console();
  Sage(row, column, std::string(message));
  Sage(row + 1, 5, std::string(kGoOn));
  console.showOnItsOwn();
  console.readKey();
  console.clear(row, 1, row + 1, rt::console::kLastColumn - 1);
}

// The payee and, for a case, its credit; false when the number or code is
// not there (said on the prompt's row).
bool takePayee(Cheque& cheque) {
  if (rt::trim(cheque.nr).empty()) {
    cheque.zn1 = cheque.zn2 = cheque.zstr = cheque.zort = std::string(30, ' ');
    return true;
  }
  const double number = rt::expr::val(cheque.nr).value;
  if (number > 1 && number < 999999) {
    cheque.nr = tables::typedCaseKey(cheque.nr);
    rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
    if (!cases.seek(rt::Value(cheque.nr))) {
      refuse(6, "Auftrags-Nr nicht vorhanden");
      return false;
    }
    cheque.zn1 = cases.get("ansp_anr").text();
    cheque.zn2 = rt::joinedParts(" ", {cases.get("ansp_vname").text(), cases.get("ansp_name").text()});
    cheque.zstr = cases.get("ansp_str").text();
    cheque.zort = cases.get("ansp_ort").text();
    const CaseBalance balance = RECHNEN(cheque.nr);
    cheque.zbetrag = balance.zbetrag;
    cheque.zbetrwo = chequeWords(balance.xbetrag);
    cheque.ver[0] = "Guthaben lt.";
    cheque.ver[1] = "Abrechnungs-";
    cheque.ver[2] = "schreiben   ";
    return true;
  }
  rt::db::WorkArea& addresses = rt::db::area(tables::kAddressArea);
  if (!addresses.seek(rt::Value(cheque.nr.substr(0, 5)))) {
    refuse(6, "Adress-Kennzeichen nicht vorhanden");
    return false;
  }
  cheque.zn1 = addresses.get("name1").text();
  cheque.zn2 = addresses.get("name2").text();
  cheque.zstr = addresses.get("strasse").text();
  cheque.zort = addresses.get("plz_ort").text();
  return true;
}

void readEntryScreen(Cheque& cheque) {
  rt::console::Console& console = rt::console::console();
  const std::string currency = shell::settingText(var::w_g);
  const std::pair<std::string, std::string*> rows[] = {
      {"Name                      ", &cheque.zn1},
      {std::string(26, ' '), &cheque.zn2},
      {"Strasse                   ", &cheque.zstr},
      {"Plz/Ort                   ", &cheque.zort},
      {"DM / EUR                  ", &cheque.zzzdmeuro},
      {"Betrag in " + currency + std::string(13, ' '), &cheque.zbetrag},
      {"Betrag in Buchstaben      ", &cheque.zbetrwo},
      {"Verwendungs-Zweck         ", &cheque.ver[0]},
      {std::string(26, ' '), &cheque.ver[1]},
      {std::string(26, ' '), &cheque.ver[2]},
      {std::string(26, ' '), &cheque.ver[3]},
      {std::string(26, ' '), &cheque.ver[4]},
  };
  cheque.zbetrag = rt::padRight(cheque.zbetrag, std::max(cheque.zbetrag.size(), typedWidth(kAmountField)));
  int row = 7;
  for (const auto& [label, value] : rows) {
    Sage(row, 5, label);
    // An amount typed over the one offered replaces it, never leaves its tail.
    console.addField(row++, kFieldColumn, boundTo(*value), value == &cheque.zbetrag ? "@K" : "");
  }
  Sage(row, 5, "Tagesdatum                ");
  console.addField(row, kFieldColumn, boundTo(cheque.zdatum));
  console.read();
}

// The words are made from the amount, which then shows as it was read in its
// "**" frame, so that figure and words always say the same; a text that is no
// amount, or a negative one, is refused and the screen asked again.
bool wordsFromAmount(Cheque& cheque) {
  const std::string figure = rt::trim(cheque.zbetrag);
  const std::size_t first = figure.find_first_not_of('*');
  const std::size_t last = figure.find_last_not_of('*');
  const std::string bare = first == std::string::npos ? std::string() : figure.substr(first, last - first + 1);
  const rt::TypedNumber amount = rt::readTypedNumber(bare, kAmountField);
  const std::string name = "Betrag in " + rt::trim(shell::settingText(var::w_g));
  if (!amount) {
    refuse(21, rt::numberRefusal(amount, bare, name, kAmountField), 5);
    return false;
  }
  if (amount.value < 0) {
    refuse(21, name + ": \"" + bare + "\" ist negativ; ein Scheck zahlt einen Betrag aus.", 5);
    return false;
  }
  // Shown over what stood there, longer or shorter.
  const auto show = [](int row, std::string& shown, std::string now) {
    Sage(row, kFieldColumn, now + std::string(shown.size() > now.size() ? shown.size() - now.size() : 0, ' '));
    shown = std::move(now);
  };
  show(12, cheque.zbetrag, chequeFigure(amount.value));
  show(13, cheque.zbetrwo, chequeWords(amount.value));
  return true;
}

// A name in its columns on the line printer, which cannot set it narrower:
// its first name down to the initial before the rest is cut.
std::string fittedName(std::string_view text, std::size_t columns) {
  std::string name = rt::trimRight(text);
  if (name.size() <= columns) return name;
  const std::size_t blank = name.find(' ');
  if (blank != std::string::npos && blank > 1) name = name.substr(0, 1) + "." + name.substr(blank);
  return name.substr(0, columns);
}

// On the line printer the page is turned by PCL strings; the page printer
// prints landscape instead, and a given-up line printer prints nothing.
void printCheque(const Cheque& cheque) {
  const bool page = print::pagePrinterSelected();
  if (page) {
    print::setValue(var::nOrientierung, 2);
    print::Drucker_anW(2);
    // The job has taken its orientation.
    print::setValue(var::nOrientierung, 1);
  } else if (!print::Drucker_an(2)) {
    return;
  }
  const PrintJob job;
  if (!page) Sage(0, 0, "\x1b&l1O");
  rt::console::Console& console = rt::console::console();
  console.clear();
  rt::console::pause(console, "Jetzt Scheck einlegen - dann ENTER ... ", rt::console::Coming::OnItsOwn);
  // The words end a blank before the currency: set narrower on the page; the
  // line printer, which cannot, begins a longer text further left.
  const std::string words = rt::trimRight(cheque.zbetrwo);
  const int wordsColumn =
      page ? kWordsColumn : std::min(kWordsColumn, kCurrencyColumn - 1 - static_cast<int>(words.size()));
  Sage(5, wordsColumn, words, kCurrencyColumn - 1 - wordsColumn);
  Sage(5, kCurrencyColumn, cheque.zzzdmeuro);
  Sage(5, 97, cheque.zbetrag);
  Sage(8, 40, cheque.ver[0]);
  Sage(8, 97, shell::firm().town);  // the place of issue
  Sage(9, 40, cheque.ver[1]);
  Sage(9, 65, cheque.zn1);
  Sage(10, 40, cheque.ver[2]);
  // The payee's name ends a blank before the date, as the words before the currency.
  const int nameRoom = kDateColumn - 1 - kPayeeColumn;
  Sage(10, kPayeeColumn, page ? rt::trimRight(cheque.zn2) : fittedName(cheque.zn2, nameRoom), nameRoom);
  Sage(10, kDateColumn, cheque.zdatum);
  Sage(11, 40, cheque.ver[3]);
  Sage(11, 65, cheque.zstr);
  Sage(12, 40, cheque.ver[4]);
  Sage(13, 65, cheque.zort);
  if (!page) Sage(20, 0, "\x1b&l0O");
}

}  // namespace

std::string chequeWords(double amount) {
  return BUCHST(rt::trim(rt::formatNumber(std::trunc(rt::toCents(amount)), 20, 0)));
}

void SCHECK() {
  rt::memvars().set(var::schdat, "1110100");
  tables::DATEI();
  rt::console::Console& console = rt::console::console();
  Cheque cheque;
  bool newCheque = true;
  for (;;) {
    if (newCheque) {
      console.clear();
      cheque.startAnew();
      print::BILD();
      Sage(2, 2, "4.S   ");
      Sage(2, 9, "Drucken Scheck");
      print::showDateAndTime();
    }
    newCheque = false;
    Sage(6, 5, std::string(70, ' '));
    cheque.nr = std::string(6, ' ');
    Sage(6, 5, "Auftr-Nr oder Adress-Kennz");
    console.addField(6, kFieldColumn, boundTo(cheque.nr));
    console.read();
    if (cheque.nr.starts_with("!")) {
      print::endScreen();
      return;
    }
    if (!takePayee(cheque)) continue;
    cheque.zzzdmeuro = shell::settingText(var::w_g);
    do readEntryScreen(cheque);
    while (!wordsFromAmount(cheque));
    const char answer = print::askUntil(21, 5, "Alle Eingaben O.K. ( j/n/a ) ?", "jna");
    console.clear();
    if (answer == 'j') static_cast<void>(print::printRetrying([&cheque] { printCheque(cheque); }));
    newCheque = answer != 'n';
  }
}

}  // namespace invoiceprint
