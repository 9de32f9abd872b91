/*
 * Runs the window in which the invoice item series is edited, on a scratch copy of serie.
 * SerienEingabe makes the copy, runs the dialog over it and writes it back afterwards unless the
 * user discarded the changes or the lines are the same. From within the dialog, SerieSuch brings
 * an article into a line from the pick list and SerieAend completes a stored line from its
 * article; the variable cArt carries the last typed number from the second to the first.
 * Seriendruck prints the copy, so the list shows edits not yet written back.
 */
#include "dialogs/register_dialog.h"
#include "invoices/article_picker.h"
#include "print/print.h"
#include "registers/internal/columns.h"
#include "registers/internal/handlers.h"
#include "registers/internal/series_copy.h"
#include "registers/registers.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/record_lock.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui.h"
#include "rt/gui/leave_question.h"
#include "shell/money_pair.h"
#include "shell/settings.h"
#include "tables/article_key.h"
#include "tables/tables.h"

namespace registers {

using namespace rt::literals;
using rt::Value;

namespace {

// Declared anew for each run of the register, so a number typed in an earlier run does not come
// back.
constexpr const char* kLastArticle = "cArt";

rt::db::WorkArea& copy() { return rt::db::area(tables::kSeriesCopyArea); }
rt::db::WorkArea& articles() { return rt::db::area(tables::kArticleArea); }

// For settings that hold a field name: which price field v_p or v_ph stands for is decided by the
// settings.
std::string named(std::string_view setting) { return rt::trim(shell::settingText(setting)); }

dialogs::Register seriesRegister() {
  const std::string price = "VK-Preis" + shell::settingText(shell::var::w_g);
  dialogs::Register spec;
  spec.area = tables::kSeriesCopyArea;
  spec.title = "Serien von Artikeln/Leistungen bearbeiten";
  spec.colour = 6;
  spec.keyRow = false;
  spec.browseShare = 60;
  spec.editShare = 30;
  spec.columns = {column("zeile", 2, "Zeile"), column("art", 5, "Art-Nr."), column("b1", 20, "Rg-Leistung (Zeile1)"),
                  column("bezf1", 20, "Auf-Leistung (Zeile1)"), money("v_p", 8, price)};
  // The order of these fields fixes the positions 0 to 4 of the buffer that SerieAend reads and
  // refills.
  spec.fields = {column("zeile", 3, "Zeile"), column("art", 5, "Art-Nr."), column("b1", 30, "Rg-Leistung (Zeile1)"),
                 column("bezf1", 30, "Auf-Leistung (Zeile1)"), money("v_p", 8, price)};
  spec.searchRoutine = "SerieSuch";
  spec.handlers = {"SerieEntf", "SerieEinfg", "SerieAend"};
  // A new line is completed from its article as a changed one is.
  spec.addOnStore = true;
  spec.changeAfterAdding = true;
  spec.helpFile = "f1_56.dbf";
  spec.buttons = {{"~Druck", 600,
                   [](dialogs::RegisterDialog& dialog) {
                     Seriendruck(&dialog);
                     dialog.button("~Druck")->setFocus();
                   },
                   150, 50}};
  return spec;
}

// Esc asks whether to keep the changes: `discard` when they are to be thrown away.
void bindSeriesKeys(dialogs::RegisterDialog& dialog, bool& discard) {
  using namespace rt::gui;
  // The first binding of a key acts: these come before the standard ones.
  dialog.bindKey(kEsc, [&dialog, &discard](const Event&) {
    EditPanel& edit = dialog.edit();
    const std::optional<Leaving> answer =
        askOnLeaving(edit, "Änderungen speichern?"_cp850, "Programm SERIE FÜR RECHNUNG beenden."_cp850);
    // Cancel gives no answer: the register stays open with its changes.
    if (!answer) return;
    // Only this key can set discard. Leaving by F10 or by the close box keeps it false, so the
    // changes are saved without a question.
    discard = *answer == Leaving::Discard;
    dialog.postClose();
  });
  dialog.bindKey(alt('D'), [&dialog](const Event&) { dialog.postActivation(dialog.button("~Druck")); });
  dialog.bindStandardKeys();
}

}  // namespace

bool SerienEingabe(QWidget* owner) {
  const rt::db::SelectScope selected(rt::db::selected());
  rt::Memvars::PrivateScope values(rt::memvars());
  values.declare(kLastArticle, Value(""));
  // Made before the dialog and destroyed after it, because the dialog works on the copy's area
  // throughout.
  SeriesCopy series;
  bool discard = false;
  {
    // The inner block ends the dialog before writeBack closes the area it shows.
    dialogs::RegisterDialog dialog(owner, seriesRegister());
    bindSeriesKeys(dialog, discard);
    dialog.run();
  }
  // Nothing written to the copy: serie stays as other workstations left it.
  if (!discard && series.changed()) static_cast<void>(series.writeBack(owner));
  return true;
}

// Completes the line on which the copy stands from the typed values: line number, article, two
// texts and the price in the leading currency. Blank texts and zero prices are filled from the
// article. When the article is unknown, neither the line nor the buffer is touched.
void SerieAend(rt::Array& values) {
  const std::string number = tables::typedArticleKey(values.at(1).text());
  // Set before the article is sought, so that SerieSuch can start from an unknown number too.
  rt::memvars().set(kLastArticle, Value(rt::trimRight(number)));
  rt::db::WorkArea& line = copy();
  const bool dmLeading = shell::dmLeads();
  const double typed = values.at(4).num();
  const double factor = print::numberValue(print::var::xfaktor);
  // Starts from the line's stored prices, so with a factor of 0 the side not typed keeps its
  // value.
  shell::MoneyPair pair{line.get("vk_pr").num(), line.get("vk_preu").num()};
  (dmLeading ? pair.dm : pair.eur) = typed;
  // The other price is always the typed one converted, not kept while it is
  // a cent off; a factor of 0 leaves it.
  if (factor != 0) pair = shell::filled(dmLeading ? shell::MoneyPair{typed, 0} : shell::MoneyPair{0, typed}, factor);
  if (!articles().seek(Value(number), false)) return;
  const auto either = [](const Value& typedText, const Value& article) {
    return rt::trim(typedText.text()).empty() ? article : typedText;
  };
  // In the order of the field names below. A typed price of 0 gives 0 on both sides when there is
  // a factor, and both prices then come from the article: for article 2000, 19.56 DM and 10 EUR.
  const Value completed[] = {values.at(0),
                             articles().get("art_lei"),
                             either(values.at(2), articles().get("bez")),
                             either(values.at(3), articles().get("bezf1")),
                             pair.dm != 0 ? Value(pair.dm) : articles().get("vk_preis"),
                             pair.eur != 0 ? Value(pair.eur) : articles().get("vk_preiseu")};
  const char* fields[] = {"zeile", "art", "b1", "bezf1", "vk_pr", "vk_preu"};
  // Held until the function returns, so it covers the writes, the commit and the reading back.
  const rt::db::RecordLock lock(line);
  for (std::size_t i = 0; i < 6; ++i) line.put(fields[i], completed[i]);
  line.commit();
  // The panel stores nothing over what was written here.
  for (std::size_t i = 0; i < 4; ++i) values.at(i) = line.get(fields[i]);
  // The panel shows the leading price only; a typed 0 thus turns into the article's price there.
  values.at(4) = line.get(dmLeading ? "vk_pr" : "vk_preu");
}

// Opens the article list and puts the chosen article into the current line, or into a new one. The
// list starts at the typed number, else at the last number typed in this register, else at the
// article of the current line.
void SerieSuch(std::string_view number, QWidget* owner) {
  std::string wanted = tables::typedArticleKey(number);
  if (rt::trim(wanted).empty()) wanted = rt::memvars().text(kLastArticle);
  if (rt::trim(wanted).empty() && !copy().eof()) wanted = copy().get("art").text();
  const rt::db::SelectScope selected(rt::db::selected());
  // The result does not matter here: the list opens even when no article has the number.
  static_cast<void>(articles().seek(Value(rt::trimRight(wanted)), false));
  invoices::ListPicker picker;
  picker.title = invoices::articlePickerTitle();
  picker.columns = {column("art_lei", -1, "Art-Nr."), invoices::articleTextColumn("Leistung (Zeile1)", 40),
                    column("bezf1", 10, "Leistung (Zeile2)"),
                    money("v_p_s", -1, "Preis/" + shell::settingText(shell::var::w_g)), column("ausg", -1, "K")};
  picker.helpFile = "f1_56.dbf";
  // Escape, or a list left with no article current, changes nothing.
  if (!invoices::pickFromList(owner, picker) || articles().eof()) return;
  // Satzappend is given no area, so the copy has to be the selected one before it.
  rt::db::select(tables::kSeriesCopyArea);
  rt::db::WorkArea& line = copy();
  std::optional<rt::db::RecordLock> lock;
  // A line that already has an article is not overwritten: a new one is appended, as it is when
  // the copy stands at its end. Only a line with a blank article is filled in place.
  if (line.eof() || !rt::trim(line.get("art").text()).empty()) {
    tables::Satzappend();
    lock.emplace(rt::db::RecordLock::appended(line));
  } else {
    lock.emplace(line);
  }
  // The line number is not set here, so an appended line keeps 0 until the user numbers it.
  line.put("art", articles().get("art_lei"));
  line.put("b1", articles().get("bez"));
  line.put("bezf1", articles().get("bezf1"));
  // Both currencies are taken from the article as they stand, without conversion.
  line.put(named("v_p"), articles().get(named("v_p_s")));
  line.put(named("v_ph"), articles().get(named("v_p_sh")));
  line.commit();
}

bool Seriendruck(QWidget*) {
  // The whole job lies in the function handed over and begins with goTop, so another try prints
  // from the first line again.
  return print::printRetrying([] {
    print::Drucker_anW(2);
    rt::db::WorkArea& lines = copy();
    lines.goTop();
    print::Sage(2, 8, Value("Liste der Serien-Leistungen:"));
    print::Sage(4, 8,
                Value("Nr  Art/Lstg Leistung                                  VK-Preis/" +
                      shell::settingText(shell::var::w_g)));
    const std::string price = named("v_p");
    int row = 6;
    for (; !lines.eof(); lines.skip()) {
      print::Sage(row, 6, lines.get("zeile"));
      print::Sage(row, 11, lines.get("art"));
      print::Sage(row, 18, lines.get("b1"));
      print::Sage(row + 1, 18, lines.get("bezf1"));
      print::Sage(row + 1, 65, lines.get(price));
      // Each line takes two rows, from row 6 on. The 28th stands on rows 60 and 61, which is past
      // the limit, so the next one starts a new page at row 6, without the heading.
      if (row + 1 > 60) {
        print::NeueSeite();
        row = 6;
      } else {
        row += 2;
      }
    }
    print::NeueSeite();
    print::Drucker_aus();
  });
}

}  // namespace registers
