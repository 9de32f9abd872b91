#include <string>
#include <vector>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/value.h"
#include "rt/db/tablefiles.h"
#include "rt/db/workareas.h"
#include "rt/os/listing.h"
#include "steps.h"
#include "tables/catalogue.h"

namespace setup {

namespace {

using namespace rt::literals;

// One element of a form table, its fields in the table's order: page code,
// kind, prompt, fixed text and its font slot, work area and field or
// expression and its font slot, row, column.
struct Element {
  std::string seite;
  std::string na;
  std::string prompt;
  std::string text;
  int tfont;
  std::string bereich;
  std::string feld;
  int ffont;
  double zeile;
  double spalte;
};

// The printers draw a value right behind its text, without the text's
// trailing blanks: a label and its value are two elements, the value in the
// column where the form's values line up.
constexpr double kValueColumn = 28;

Element text(double row, double column, std::string_view words, int font = 1) {
  return {"", "", "", std::string(words), font, "", "", 0, row, column};
}
// The value of a field or expression in a work area ("1" the case, "2" the
// insurance line, "v" none).
Element value(double row, double column, std::string field, std::string area = "1", int font = 1) {
  return {"", "", "", "", 0, std::move(area), std::move(field), font, row, column};
}
std::vector<Element> labelled(double row, std::string_view label, std::string field, std::string area = "1") {
  return {text(row, 5, label), value(row, kValueColumn, std::move(field), std::move(area))};
}

// The firm's letterhead over each form: name, street, town and telephone,
// and the bank and account under which payments reach it.
struct Letterhead {
  std::string name;
  std::string street;
  std::string town;
  std::string telephone;
  std::string bank;
  std::string account;
  // The town without its postcode, as a letter's place.
  std::string place() const { return town.substr(town.find(' ') + 1); }
};

Letterhead letterhead() {
  const shell::Firm firm = shell::firm();
  std::string account;
  if (!firm.account.empty())
    account = "Konto " + firm.account + (firm.bankCode.empty() ? "" : ", BLZ " + firm.bankCode);
  return {firm.name,         shell::firmStreet(),
          shell::firmTown(), firm.telephone.empty() ? std::string() : "Telefon " + firm.telephone,
          firm.bank,         account};
}

class Form {
 public:
  Form& add(Element element) {
    elements_.push_back(std::move(element));
    return *this;
  }
  Form& add(const std::vector<Element>& elements) {
    elements_.insert(elements_.end(), elements.begin(), elements.end());
    return *this;
  }
  Form& head(const Letterhead& firm, int nameFont) {
    return add(
        {text(2, 5, firm.name, nameFont), text(3, 5, firm.street), text(4, 5, firm.town), text(5, 5, firm.telephone)});
  }
  // The place and today's date, on the row from the column.
  Form& dated(const Letterhead& firm, double row, double column) {
    const std::string place = firm.place() + ", den";
    return add({text(row, column, place), value(row, column + static_cast<double>(place.size()) + 1, "Date()", "v")});
  }
  std::vector<Element> elements() const { return elements_; }

 private:
  std::vector<Element> elements_;
};

// The death notice to the registry office, printed on the line printer from
// the correspondence menu: one question, the office, then the deceased, the
// spouse and the firm as the one who notifies.
std::vector<Element> deathNotice(const Letterhead& firm) {
  Form form;
  form.add({"n", "t", "An das", "Standesamt " + firm.place(), 1, "", "", 1, 8, 5});
  form.head(firm, 2);
  form.add(text(12, 5, "S T E R B E F A L L A N Z E I G E", 3));
  form.add(labelled(15, "Familienname:", "NAME"));
  form.add(labelled(16, "Vornamen:", "VORNAME"));
  form.add(labelled(17, "Geburtsname:", "GEB_NAME"));
  form.add(labelled(18, "Geboren am:", "GEB_DATUM")).add(text(18, 45, "in")).add(value(18, 48, "GEB_IN"));
  form.add(labelled(19, "Wohnung:", "Verbunden(\", \",STRASSE,PLZ_ORT)"));
  form.add(labelled(20, "Familienstand:", "FAMSTAND"));
  form.add(labelled(21, "Religion:", "KONF"));
  form.add(labelled(22, "Staatsangehörigkeit:"_cp850, "STAATSAN"));
  form.add(labelled(23, "Beruf:", "BERUF"));
  form.add(labelled(25, "Gestorben am:", "GESTORBEN"));
  form.add(labelled(26, "Sterbeort:", "VERST_IN1")).add(value(27, kValueColumn, "VERST_IN2"));
  form.add(value(28, kValueColumn, "VERST_IN3"));
  form.add(labelled(29, "Leichenschau durch:", "TOTENSCH"));
  form.add(labelled(31, "Ehegatte:", "Verbunden(\" \",EH_VNAME,EH_NAME)"));
  form.add(labelled(32, "  geborene(r):", "EH_GEBN"));
  form.add(labelled(33, "  geboren am:", "EH_GEBD"));
  form.add(text(35, 5, "Anzeigender:")).add(text(35, kValueColumn, firm.name));
  form.add(text(36, kValueColumn, firm.street)).add(text(37, kValueColumn, firm.town));
  form.add(labelled(39, "im Auftrag von:", "Verbunden(\" \",ANSP_VNAME,ANSP_NAME)"));
  form.add(value(40, kValueColumn, "ANSP_BEZ"));
  form.dated(firm, 44, 5);
  form.add(text(48, 45, "______________________________")).add(text(49, 45, "Unterschrift"));
  return form.elements();
}

// The insurer letter of the claims dialog, on the line printer: the insurer
// of the current insurance line, the deceased and the policy, the firm's
// account for the payment.
std::vector<Element> insurerLetter(const Letterhead& firm) {
  Form form;
  form.head(firm, 2);
  form.add({value(9, 5, "NAME1", "2"), value(10, 5, "NAME2", "2"), value(11, 5, "STRASSE", "2"),
            value(13, 5, "PLZ_ORT", "2")});
  form.dated(firm, 13, 50);
  form.add(text(16, 5, "Sterbefall:", 2)).add(value(16, 17, "Verbunden(\" \",VORNAME,NAME)", "1", 2));
  form.add(text(17, 5, "gestorben am")).add(value(17, 18, "GESTORBEN"));
  form.add(text(18, 5, "Ihr Zeichen:")).add(value(18, 18, "ABRNAME", "2"));
  form.add(text(19, 5, "Unsere Auftragsnummer:")).add(value(19, 28, "LTrim(Str(AUFTRNR,6))"));
  form.add({value(21, 5, "UEB1", "2"), value(22, 5, "UEB2", "2")});
  form.add({text(24, 5, "Sehr geehrte Damen und Herren,"),
            text(26, 5, "wir zeigen Ihnen den Tod Ihres Versicherten an"),
            text(27, 5, "und bitten Sie, die Versicherungsleistung auf"),
            text(28, 5, "unser Konto zu überweisen:"_cp850), text(29, 10, firm.bank), text(30, 10, firm.account)});
  form.add(text(32, 5, "Versicherungssumme laut Police:")).add(value(32, 37, "POL_BETRAG", "2"));
  form.add({text(34, 5, "Die Abtretungserklärung der Angehörigen liegt bei."_cp850),
            text(36, 5, "Mit freundlichen Grüßen"_cp850), text(40, 5, firm.name), text(43, 5, "Anlagen:")});
  for (int n = 1; n <= 5; ++n) form.add(value(43 + n, 5, "ANL" + std::to_string(n), "2"));
  return form.elements();
}

// The invoice of the invoice editor, on the page printer: the client, the
// lines of the editor's copy (work area 13) in a group for the own services
// and one for the disbursements, their sums, the VAT and the other currency
// as the prompts ask. Rows below 1 continue below what was printed last.
std::vector<Element> invoice(const Letterhead& firm) {
  // The amount in the leading currency.
  const std::string amount = "IIf(xdmeu=\"D\",BETRAG,BETRAGEU)";
  const auto line = [&amount] {
    return std::vector<Element>{{"r", "", "", "", 0, "v", "BEZEICH", 1, -1, 5},
                                {"r", "", "", "", 0, "v", amount, 1, 0, 60}};
  };
  Form form;
  form.head(firm, 3);
  form.add({value(9, 5, "ANSP_ANR"), value(10, 5, "Verbunden(\" \",ANSP_VNAME,ANSP_NAME)"), value(11, 5, "ANSP_STR"),
            value(13, 5, "ANSP_ORT")});
  form.dated(firm, 13, 50);
  form.add(text(17, 5, "R E C H N U N G", 3)).add(text(17, 50, "Auftrags-Nr.:")).add(value(17, 64, "LTrim(cAuf)", "v"));
  form.add(text(19, 5, "Bestattung:")).add(value(19, 17, "Verbunden(\" \",VORNAME,NAME)"));
  form.add(line()).add({"R", "1", "", "", 0, "13", "", 0, 0, 0});
  form.add(text(-2, 5, "Summe unserer Leistungen")).add(value(0, 60, "nS1", "v"));
  form.add(value(-2, 5, "IIf(lFremd,cFremd,\"\")", "v"));
  form.add(line()).add({"R", "2", "", "", 0, "13", "", 0, 0, 0});
  form.add(text(-2, 5, "Gesamtbetrag", 2)).add(value(0, 60, "nGS", "v", 2));
  form.add({"", "M", "", "Im Rechnungsbetrag ist die gesetzliche MwSt. von", 1, "v", "nMSum", 1, -2, 5});
  form.add({"", "M", "", " EUR enthalten.", 1, "", "", 0, 0, 0});
  form.add({"", "H", "", "(Dieser Betrag entspricht", 1, "v", "nGSh", 1, -1, 5});
  form.add({"", "H", "", " DM.)", 1, "", "", 0, 0, 0});
  form.add(text(-2, 5, "Bitte überweisen Sie den Gesamtbetrag unter Angabe"_cp850));
  form.add(text(-1, 5, "der Auftragsnummer auf unser Konto:"));
  form.add(text(-1, 5, firm.bank)).add(text(-1, 5, firm.account));
  return form.elements();
}

// The questions before the invoice: copies, section, VAT and other currency.
std::vector<Element> invoicePrompts() {
  const auto ask = [](std::string prompt, std::string answer, std::string value) {
    return Element{"p", "t", std::move(prompt), std::move(answer), 1, "v", std::move(value), 1, 0, 0};
  };
  return {ask("Anzahl", "1", "cAnz"), ask("Abschnitt", "0", "cNt"), ask("MwSt j/n", "j", "cMwstjn"),
          ask("DM j/n", "n", "cHgwjn")};
}

// The form manager's own table: rows that lead to the forms the staff lay out
// themselves; they print nothing.
std::vector<Element> formDirectory() {
  return {{"", "", "Bl_sfa", "Sterbefallanzeige (Korrespondenz, Punkt 6)", 0, "", "", 0, 1, 1},
          {"", "", "Bl_v", "Anschreiben an Versicherer (Alt+G)", 0, "", "", 0, 2, 1},
          {"", "", "Bl_r", "Rechnung (Alt+G im Rechnungs-Editor)", 0, "", "", 0, 3, 1}};
}

bool holdsElements(rt::db::WorkArea& area) {
  for (area.goTop(); !area.eof(); area.skip())
    for (int field = 1; field <= static_cast<int>(area.structure().size()); ++field) {
      const rt::Value value = area.get(field);
      if (value.isText() ? !rt::trim(value.text()).empty() : value.num() != 0) return true;
    }
  return false;
}

// Over the blank records from the top, appending where they end.
void fill(const std::string& table, const std::vector<Element>& elements, const Progress& progress) {
  // One spelling on disk, as the catalogue's tables have.
  const std::string name = std::string(kDataDirectory) + rt::lower(table);
  if (!rt::os::fileExists(name + ".DBF")) rt::db::createTable(name, tables::table(table).fields);
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  rt::db::OpenOptions exclusive;
  exclusive.exclusive = true;
  if (!area.use(name, exclusive))
    throw rt::Error(rt::Error::Kind::Lock, "USE", "Tabelle ist an einem Arbeitsplatz in Gebrauch", name);
  if (!holdsElements(area)) {
    if (progress) progress(table);
    area.goTop();
    for (const Element& element : elements) {
      // A longer text would be cut on every print.
      for (const auto& [field, content] : {std::pair{"TEXT", &element.text}, std::pair{"FELD", &element.feld}})
        if (content->size() > static_cast<std::size_t>(tables::table(table).field(field)->width))
          throw rt::Error(rt::Error::Kind::Internal, "Formular " + table, "zu langer Text: " + *content);
      // Nobody else can append to a table open exclusively.
      if (area.eof()) static_cast<void>(area.appendBlank());
      area.put("SEITE", element.seite);
      area.put("NA", element.na);
      area.put("PROMPT", element.prompt);
      area.put("TEXT", element.text);
      area.put("TFONT", static_cast<double>(element.tfont));
      area.put("BEREICH", element.bereich);
      area.put("FELD", element.feld);
      area.put("FFONT", static_cast<double>(element.ffont));
      area.put("ZEILE", element.zeile);
      area.put("SPALTE", element.spalte);
      area.skip();
    }
    area.commit();
  }
  area.close();
}

}  // namespace

void fillFormTables(const Progress& progress) {
  const Letterhead firm = letterhead();
  fill("Bl_sfa", deathNotice(firm), progress);
  fill("Bl_v", insurerLetter(firm), progress);
  fill("Bl_r", invoice(firm), progress);
  fill("Bl_rp", invoicePrompts(), progress);
  fill("bl_1", formDirectory(), progress);
}

}  // namespace setup
