#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>

#include "print/list_line.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/screen_questions.h"
#include "rt/console/screen.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/field.h"
#include "rt/db/workareas.h"
#include "shell/money_pair.h"
#include "shell/text_mode.h"
#include "textmode/frames/frames.h"
#include "textmode/frames/value_names.h"

namespace frames {

using namespace rt::literals;
using print::Sage;

namespace {

// One money pair of a mask: its two fields, the field-name variable of its
// leading side, and where the mask shows it.
struct Pair {
  std::string_view dm;
  std::string_view eur;
  std::string_view variable;
  std::string_view label;
  int row = 0;
  int leadWidth = 0;
  int otherColumn = 0;
  int otherWidth = 0;
  int labelColumn = 0;
  std::string_view errorLabel;
  // The label ends with the leading currency's name.
  bool currencyInLabel = false;
};

constexpr int kLabelWidth = 15;

// A filled side too wide for its field stays as it was; the pair then fails.
[[nodiscard]] bool fill(rt::db::WorkArea& area, std::string_view field, double value) {
  try {
    area.put(field, value);
    return true;
  } catch (const rt::Error& error) {
    if (error.kind() != rt::Error::Kind::Data) throw;
    return false;
  }
}

// The largest amount a number field holds, or the smallest below 0: "99999.99".
std::string room(const rt::db::FieldSpec& field, bool negative) {
  const int decimals = std::max(field.decimals, 0);
  const int whole = field.width - (decimals > 0 ? decimals + 1 : 0) - (negative ? 1 : 0);
  return (negative ? "-" : "") + std::string(static_cast<std::size_t>(std::max(whole, 1)), '9') +
         (decimals > 0 ? "." + std::string(static_cast<std::size_t>(decimals), '9') : "");
}

// The box of a pair check: three lines of what is wrong, then the wait for Enter.
void pairBox(const std::string& first, const std::string& second, const std::string& third) {
  rt::console::Console& console = rt::console::console();
  // A blank inside the border on either side of the box's lines.
  console.box(17, 48, 23, 76, rt::console::kDoubleFrame);
  Sage(18, 50, first);
  Sage(19, 50, second);
  Sage(20, 50, third);
  Sage(21, 50, std::string("Drücken Sie <Enter> "_cp850));
  Sage(22, 50, "zum Weitermachen !");
  std::string typed = " ";
  console.addField(shell::bindText(typed));
  console.showOnItsOwn();
  console.read();
  console.clear(17, 48, 23, 76);
  rt::memvars().set(var::eurofehl, 1.0);
}

// A side that could not be filled: the other side's amount converted has no
// room in its field, which setting a side to 0 cannot mend.
void tooWide(const rt::db::WorkArea& area, const Pair& pair, std::string_view field, double value) {
  const bool dm = field == pair.dm;
  const std::string currency = dm ? "DM" : "EUR";
  pairBox(std::string(pair.errorLabel) + " in " + currency, "passt nicht ins Feld:",
          std::string(value < 0 ? "mindestens " : "höchstens "_cp850) +
              room(area.field(area.fieldPos(field)), value < 0) + " " + currency + " !");
}

shell::MoneyPair read(rt::db::WorkArea& area, const Pair& pair) {
  return {area.get(pair.dm).num(), area.get(pair.eur).num()};
}

// The row as the step's mask shows it, the leading side first.
void redraw(rt::db::WorkArea& area, const Pair& pair) {
  const std::string leading = print::fieldNamedBy(pair.variable);
  const std::string other = print::fieldNamedBy(std::string(pair.variable) + "h");
  const std::string currency = print::textValue(var::w_g, "");
  std::string label(pair.label);
  if (pair.currencyInLabel) label += currency + "   ";
  label.resize(kLabelWidth, ' ');
  Sage(pair.row, 5, label + maskNumber(area.get(leading), pair.leadWidth, 2));
  Sage(pair.row, pair.otherColumn, currency + " " + maskNumber(area.get(other), pair.otherWidth, 2));
  Sage(pair.row, pair.labelColumn, print::textValue(var::w_gh, ""));
}

// Fills before the redraw, then one box for each pair out of step.
void check(std::initializer_list<Pair> pairs) {
  rt::db::WorkArea& area = rt::db::current();
  const double factor = shell::conversionFactor();
  // The side of a pair its field has no room to be filled into, and the amount.
  std::map<const Pair*, std::pair<std::string_view, double>> unfilled;
  for (const Pair& pair : pairs) {
    const shell::MoneyPair typed = read(area, pair);
    const shell::MoneyPair filled = shell::filled(typed, factor);
    if (filled.dm != typed.dm && !fill(area, pair.dm, filled.dm)) unfilled[&pair] = {pair.dm, filled.dm};
    if (filled.eur != typed.eur && !fill(area, pair.eur, filled.eur)) unfilled[&pair] = {pair.eur, filled.eur};
  }
  for (const Pair& pair : pairs) redraw(area, pair);
  for (const Pair& pair : pairs) {
    if (!shell::outOfStep(read(area, pair), factor)) continue;
    rt::memvars().set(var::fehl_feld, std::string(pair.errorLabel));
    if (const auto side = unfilled.find(&pair); side != unfilled.end())
      tooWide(area, pair, side->second.first, side->second.second);
    else
      EUROF();
  }
}

}  // namespace

void EURO2() {
  check({{"ek_preis", "ek_preiseu", var::e_p_s, "EK-Preis", 11, 8, 29, 8, 42, "EK-Preis"},
         {"vk_preis", "vk_preiseu", var::v_p_s, "VK-Preis", 12, 8, 29, 8, 42, "VK-Preis"},
         {"umsatz", "umsatzeu", var::u_z, "Umsatz", 14, 10, 31, 10, 46, "Umsatz"}});
}

void EURO4() {
  check({{"pol_betrag", "pol_betreu", var::p_b_g, "Police-Betrag", 21, 10, 31, 10, 46, "Police-Betrag"},
         {"bez_betrag", "bez_betreu", var::b_b_g, "bez. Betrag", 22, 10, 31, 10, 46, "bez. Betrag"}});
}

void EUROBE2() { check({{"betrag", "betrageu", var::b_g, "Tages-Endbetr.", 6, 8, 31, 8, 46, "Tages-Endbetr."}}); }

void EUROBU2() {
  check({{"einn", "einneu", var::e_n, "Einnahme", 6, 8, 29, 8, 42, "Einnahme"},
         {"ausg", "ausgeu", var::a_g, "Ausgabe", 7, 8, 29, 8, 42, "Ausgabe"}});
}

void EUROS2() { check({{"vk_pr", "vk_preu", var::v_p, "VK-Preis", 8, 8, 29, 7, 42, "VK-Preis"}}); }

void EUROZ2() { check({{"ekp", "ekpeu", var::e_p, "EK-Preis einz.", 8, 7, 29, 7, 42, "EK-Preis"}}); }

void EUROK2() {
  check({{"verssum", "verssumeu", var::v_m, "Vers-Summe", 9, 9, 31, 9, 46, "Vers-Summe"},
         {"provdm", "provdmeu", var::p_m, "Prov. in ", 13, 6, 31, 6, 46, "Provision", true}});
}

std::string maskNumber(const rt::Value& value, int width, int decimals) {
  return print::figureText(value.num(), std::max(width, value.numberWithFormat().width), decimals);
}

void EUROF() {
  pairBox(print::textValue(var::fehl_feld, "") + " hat", "falsche Werte DM/EUR !", "Einen Wert auf 0 setzen !");
}

}  // namespace frames
