#include "dialogs/register_dialog.h"
#include "print/print_values.h"
#include "print/value_names.h"
#include "print/vat_shares.h"
#include "registers/internal/columns.h"
#include "registers/internal/handlers.h"
#include "registers/registers.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui.h"
#include "tables/article_key.h"
#include "tables/work_areas.h"

namespace registers {

using namespace rt::literals;

namespace {

// The number typed in its key's form, without the key's trailing blanks, so
// that "2" still reaches the first number from 2 on.
std::string articleSought(std::string_view typed) { return rt::trimRight(tables::typedArticleKey(typed)); }

}  // namespace

bool ArtikelEingabe(QWidget* owner) {
  rt::db::WorkArea& articles = rt::db::area(tables::kArticleArea);
  dialogs::Register spec;
  spec.area = tables::kArticleArea;
  spec.title = "Eingabe/Änderung von Artikeln und Leistungen"_cp850;
  spec.colour = 2;
  spec.keyCaption = {"~Artikel-Nr.:", 400, 90};
  spec.keyX = 500;
  spec.keyLength = 6;
  spec.keyPrefill = articles.isOpen() ? rt::trimRight(articles.get("art_lei").text()) : std::string();
  spec.focusKey = rt::gui::alt('A');
  // "~Such" seeks softly: "12" reaches the first number text from 12 on.
  spec.search = [](dialogs::RegisterDialog& dialog) {
    rt::db::area(tables::kArticleArea).seek(rt::Value(articleSought(dialog.takeKey())), true);
    dialog.keyField().setFocus();
  };
  spec.searchRoutine = "ArtSuch";
  spec.handlers = {"ArtEntf", "ArtEinfg", "ArtAend"};
  spec.addOnStore = true;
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

void ArtSuch(std::string_view number) {
  rt::db::area(tables::kArticleArea).seek(rt::Value(articleSought(number)), false);
}

void ArtEinfg(rt::Array& values) {
  if (!values.empty() && values[0].isText()) values[0] = rt::Value(tables::typedArticleKey(values[0].text()));
}

}  // namespace registers
