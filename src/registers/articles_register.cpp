#include <optional>
#include <string>

#include "dialogs/register_dialog.h"
#include "dialogs/window_value.h"
#include "print/print_values.h"
#include "print/value_names.h"
#include "print/vat_shares.h"
#include "registers/internal/columns.h"
#include "registers/internal/handlers.h"
#include "registers/registers.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui.h"
#include "rt/gui/message_box.h"
#include "tables/article_key.h"
#include "tables/key_claim.h"
#include "tables/work_areas.h"

namespace registers {

using namespace rt::literals;

namespace {

rt::db::WorkArea& articles() { return rt::db::area(tables::kArticleArea); }

// The number typed in its key's form, without the key's trailing blanks, so
// that "2" still reaches the first number from 2 on.
std::string articleSought(std::string_view typed) { return rt::trimRight(tables::typedArticleKey(typed)); }

// The number among the values, put into its key's form.
std::string typedNumber(rt::Array& values) {
  if (values.empty() || !values[0].isText()) return {};
  values[0] = rt::Value(tables::typedArticleKey(values[0].text()));
  return values[0].text();
}

std::string taken(std::string_view number) {
  return "Die Artikel-Nr. " + rt::trim(number) + std::string(" ist schon vergeben. Bitte eine andere wählen."_cp850);
}

// Why an article cannot be stored under the number; nothing when it can.
std::optional<std::string> refusal(const std::string& number, rt::db::RecNo except) {
  if (rt::trim(number).empty()) return std::string("Ohne Artikel-Nr. kann der Artikel nicht gespeichert werden.");
  if (std::string fault = tables::articleNumberFault(number); !fault.empty()) return fault;
  if (tables::keyHeld(articles(), number, except)) return taken(number);
  return std::nullopt;
}

// Another station may have stored the number since it was found free.
std::optional<std::string> claimAdded() {
  const std::string number = articles().get("art_lei").text();
  if (tables::claimKey(articles())) return std::nullopt;
  return taken(number);
}

}  // namespace

bool ArtikelEingabe(QWidget* owner) {
  dialogs::Register spec;
  spec.area = tables::kArticleArea;
  spec.title = "Eingabe/Änderung von Artikeln und Leistungen"_cp850;
  spec.colour = 2;
  spec.keyCaption = {"~Artikel-Nr.:", 400, 90};
  spec.keyX = 500;
  spec.keyLength = 6;
  spec.keyPrefill = articles().isOpen() ? rt::trimRight(articles().get("art_lei").text()) : std::string();
  spec.focusKey = rt::gui::alt('A');
  // "~Such" seeks softly: "12" reaches the first number text from 12 on.
  spec.search = [](dialogs::RegisterDialog& dialog) {
    articles().seek(rt::Value(articleSought(dialog.takeKey())), true);
    dialog.keyField().setFocus();
  };
  spec.searchRoutine = "ArtSuch";
  spec.handlers = {"ArtEntf", "ArtEinfg", "ArtAend"};
  spec.addOnStore = true;
  spec.claimAdded = claimAdded;
  spec.helpFile = "f1_AL.dbf";
  spec.columns = {
      column("art_lei", 5, "Art-Nr"),
      column("kennz", 2, "Gr."),
      column("ausg", 2, "E/F"),
      column("bez", 20, "Rg-Leistung (Zeile1)"),
      column("bezf1", 20, "Auf-Leistung (Zeile1)"),
      column("bezf2", 10, "Auf-Leistung (Zeile2)"),
      money("v_p_s", 8, "VK-Preis"),
      column("mwst_schl", 2, "MwSt"),
      money("e_p_s", 8, "EK-Preis"),
      money("u_z", 8, "Umsatz"),
  };
  spec.fields = {
      column("art_lei", 5, "Art-Nr"),
      column("kennz", 2, "Gruppe", "1 Kennbuchstaben angeben"),
      column("ausg", 2, "E/F", "1 für Eigenleistung / 2 für Fremdleistung"_cp850),
      column("bez", 30, "Rg-Leistung (Zeile1)"),
      column("bezf1", 30, "Auf-Leistung (Zeile1)(bzw. Rg-Leist. Zeile2)"),
      column("bezf2", 10, "Auf-Leistung (Zeile2)"),
      money("v_p_s", 6, "VK-Preis"),
      money("v_p_sh", 6, "VK-Pr.-H"),
      column("mwst_schl", 2, "MwSt", print::VatShares::keyHint()),
      money("e_p_s", 6, "EK-Preis"),
      money("u_z", 8, "Umsatz"),
      column("mgjahr", 4, "Jahresmenge"),
      column("bestand", 4, "Bestand"),
      column("mind_best", 4, "Mind.-Best."),
      column("lief", 5, "Lieferant"),
      column("liefbez", 15, "Bezeichnung"),
      column("leing", 8, "Eing.-Datum"),
  };
  return dialogs::runRegister(owner, spec);
}

void ArtSuch(std::string_view number) { articles().seek(rt::Value(articleSought(number)), false); }

int ArtEinfg(rt::Array& values) {
  const std::optional<std::string> why = refusal(typedNumber(values), 0);
  if (!why) return 0;
  rt::gui::messageBox(dialogs::namedWindow("oCB"), *why, "Artikel nicht gespeichert", rt::gui::Buttons::Ok,
                      rt::gui::Icon::Warning);
  return 1;
}

void ArtAend(rt::Array& values) {
  const std::string number = typedNumber(values);
  // Only a number changed here is looked at, so that an article of a number
  // stored twice before stays open to changes.
  if (rt::trimRight(number) == rt::trimRight(articles().get("art_lei").text())) return;
  if (const std::optional<std::string> why = refusal(number, articles().recNo()))
    throw rt::Error(rt::Error::Kind::Data, "ArtAend", *why);
}

}  // namespace registers
