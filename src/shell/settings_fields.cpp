/*
 * Holds the name tables that tie run values to settings fields and currency fields, and checks an
 * opened settings table against the catalogue's layout. The loader walks codeWords and
 * currencyNames to declare and fill its values, and uses unfitSettingsFields to decide whether the
 * table can be read or must be replaced. setCurrencyNames then points the money names at the
 * leading currency's fields.
 */
#include "shell/internal/settings_fields.h"

#include <algorithm>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "shell/settings.h"
#include "tables/catalogue.h"

namespace shell {

using namespace rt::literals;

// Twelve entries, built at the first call: the one without a digit or letter, 1 to 9, then S and
// P. The order is that of declaring and reading.
const std::vector<CodeWord>& codeWords() {
  static const std::vector<CodeWord> words = [] {
    std::vector<CodeWord> list{{"cCodewortm", "zcodewort", ""}};
    for (const char* letter : {"1", "2", "3", "4", "5", "6", "7", "8", "9"})
      list.push_back({std::string("cCodewort") + letter, std::string("zcodewort") + letter, letter});
    list.push_back({"cCodeworts", "zcodeworts", "S"});
    list.push_back({"cCodewortp", "zcodewortp", "P"});
    return list;
  }();
  return words;
}

// The EUR names are the tables' own field names, irregular as they are.
const std::vector<CurrencyName>& currencyNames() {
  static const std::vector<CurrencyName> names = {
      {"w_g", "DM ", "EUR"},
      {"vb_g", "vbetrag", "vbetrageu"},
      {"b_g", "betrag", "betrageu"},
      {"b_b_g", "bez_betrag", "bez_betreu"},
      {"p_b_g", "pol_betrag", "pol_betreu"},
      {"p_s", "preis", "preiseu"},
      {"e_p_s", "ek_preis", "ek_preiseu"},
      {"v_p_s", "vk_preis", "vk_preiseu"},
      {"e_p", "ekp", "ekpeu"},
      {"v_p", "vk_pr", "vk_preu"},
      {"u_z", "umsatz", "umsatzeu"},
      {"e_n", "einn", "einneu"},
      {"a_g", "ausg", "ausgeu"},
      {"v_m", "verssum", "verssumeu"},
      {"p_m", "provdm", "provdmeu"},
      {"r_b_1", "rechbetr1", "rechbtr1eu"},
      {"r_b_2", "rechbetr2", "rechbtr2eu"},
  };
  return names;
}

// Loader limits the check to what the start-up reads, so a flaw in another field does not make it
// reject the table; otherwise every field of the layout is checked.
UnfitFields unfitSettingsFields(const rt::db::WorkArea& settings, SettingsReaders readers) {
  // A field that the loader's readRecord gets must be named here too, or a table without it would
  // pass the check and fail only when read.
  static const std::vector<std::string> loaderReads = [] {
    std::vector<std::string> names = {"datver", "netver",     "qzver",  "system",    "pubauf",   "f08",  "f09",
                                      "f10",    "f11",        "f12",    "f13",       "f14",      "dmeu", "textprog",
                                      "comcom", "loc_or_net", "faktor", "schl_voll", "schl_halb"};
    for (int k = 1; k <= 6; ++k) names.push_back("kto" + std::to_string(k));
    for (const CodeWord& word : codeWords()) names.push_back(word.field);
    return names;
  }();
  const tables::TableSpec& layout = tables::table("MWSTDAT");
  static const std::vector<std::string> programReads = [&layout] {
    std::vector<std::string> names;
    // In lower case, because optional compares its lower-cased field names with these.
    for (const rt::db::FieldSpec& field : layout.fields) names.push_back(rt::lower(field.name));
    return names;
  }();
  const std::vector<std::string>& read = readers == SettingsReaders::Loader ? loaderReads : programReads;
  const auto optional = [&layout](std::string_view name) {
    return std::ranges::any_of(layout.optionalFields,
                               [name](const std::string& field) { return rt::lower(field) == name; });
  };
  UnfitFields unfit;
  for (const std::string& name : read) {
    const int position = settings.fieldPos(name);
    // Null for a name the layout does not know; such a field is checked for presence only.
    const rt::db::FieldSpec* wanted = layout.field(name);
    if (position == 0) {
      // An optional field may be absent, but one that is present must still have the right type
      // and width.
      if (!optional(name)) unfit.missing.push_back(name);
    } else if (wanted != nullptr &&
               (settings.field(position).type != wanted->type || settings.field(position).width != wanted->width)) {
      unfit.mistyped.push_back(name);
    }
  }
  return unfit;
}

// Empty when nothing is unfit. With netver and qzver missing and faktor mistyped it reads "es
// fehlen die Felder netver, qzver; Typ oder Länge falsch bei faktor".
std::string UnfitFields::text() const {
  std::string text;
  const auto list = [&text](const std::vector<std::string>& names, std::string_view head) {
    if (names.empty()) return;
    text += std::string(text.empty() ? "" : "; ") + std::string(head);
    for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? " " : ", ") + names[i];
  };
  list(missing, "es fehlen die Felder");
  list(mistyped, "Typ oder Länge falsch bei"_cp850);
  return text;
}

std::string settingText(std::string_view name) {
  const rt::Value* value = rt::memvars().find(name);
  return value && value->isText() ? value->text() : std::string();
}

// Each name is set with its twin, marked by a final h, so the two never name the same currency:
// with DM leading b_g is "betrag" and b_gh "betrageu", otherwise the reverse.
void setCurrencyNames(bool dmLeading) {
  for (const CurrencyName& name : currencyNames()) {
    rt::memvars().set(name.value, dmLeading ? name.dm : name.eur);
    rt::memvars().set(name.value + "h", dmLeading ? name.eur : name.dm);
  }
}

}  // namespace shell
