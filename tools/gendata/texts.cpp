/*
 * Puts ready-made German texts into a generated installation: letters, follow-up pages, the
 * closing lines of invoices and the dunning templates. The constant tables hold them in UTF-8, and
 * the conversion happens once, where a row or a file is written. The first three groups go into
 * database records through fill and amend, the templates into files of their own. Letters and
 * templates take their dates from the calendar passed in.
 */
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "internal/firm.h"
#include "internal/steps.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/os/paths.h"
#include "rt/os/whole_file.h"

namespace gendata {

namespace {

using Lines = std::initializer_list<std::string_view>;

// Spreads the lines over numbered fields, counting from 1: the prefix "Z" fills Z1, Z2 and so on.
// An empty line uses up its number too, which keeps the gaps between paragraphs. The lines are
// converted here, so a caller must pass them as UTF-8.
void putLines(Row& a, std::string_view prefix, Lines lines) {
  int number = 1;
  for (std::string_view line : lines) a.putLine(std::string(prefix) + std::to_string(number++), rt::utf8ToCp850(line));
}

// One row of txdat. The name and the addressee are stored unconverted and so have to be plain
// ASCII; the other texts may hold umlauts.
struct StoredLetter {
  std::string_view name;
  std::string_view addressee;  // adrschl
  Lines address;               // an addressee of the register gets its address from there
  std::string_view subject;
  Lines body;
};

// A letter to an insurer, and a serial letter to the clients of the first
// forty cases: its name lines hold the range.
const StoredLetter kLetters[] = {
    {"LIND",
     "LIND",
     {},
     "Sterbegeldversicherung: Stand der Auszahlung",
     {"Sehr geehrte Damen und Herren,", "", "die Unterlagen zum Sterbefall haben wir Ihnen vor drei Wochen",
      "zugesandt. Bitte teilen Sie uns mit, wann wir mit der Auszahlung", "rechnen dürfen.", "",
      "Mit freundlichen Grüßen"}},
    {"SERIE1",
     "SERIE1",
     {"     1", "    40", "", ""},
     "Einladung zum Gedenkgottesdienst",
     {"Sehr geehrte Damen und Herren,", "", "am Totensonntag gedenken wir in der Friedhofskapelle aller",
      "Verstorbenen, die wir im vergangenen Jahr begleiten durften. Dazu",
      "laden wir Sie und Ihre Angehörigen herzlich ein. Beginn ist um", "15 Uhr.", "", "Mit freundlichen Grüßen"}},
};

struct FollowUpPage {
  std::string_view name;
  Lines lines;
};

const FollowUpPage kPages[] = {
    {"ABLAUF",
     {"Ablauf der Trauerfeier", "", "1. Orgelvorspiel", "2. Begrüßung und Lebenslauf", "3. Lied der Gemeinde",
      "4. Ansprache", "5. Gebet und Segen", "6. Gang zum Grab", "", "Bitte seien Sie eine halbe Stunde vor Beginn",
      "in der Friedhofskapelle."}},
    {"UNTERL",
     {"Unterlagen, die wir für die Formalitäten brauchen", "", "- Personalausweis der oder des Verstorbenen",
      "- Geburtsurkunde, bei Verheirateten die Heiratsurkunde", "- bei Geschiedenen das Scheidungsurteil,",
      "  bei Verwitweten die Sterbeurkunde", "- Versicherungsscheine von Sterbegeld- und Lebensversicherungen",
      "- Rentenbescheid", "- Krankenversicherungskarte"}},
};

// The closing lines of an invoice, the statement's label of section I and
// its credit texts.
const Lines kClosingTexts = {"Die Beträge der Leistungen I und II enthalten die",
                             "gesetzliche Mehrwertsteuer; Gebühren und Auslagen sind",
                             "durchlaufende Posten.",
                             "",
                             "Bitte überweisen Sie den Rechnungsbetrag innerhalb von",
                             "14 Tagen ohne Abzug unter Angabe der Auftragsnummer.",
                             "",
                             "Wir danken Ihnen für das entgegengebrachte Vertrauen.",
                             ""};
const Lines kSectionLabels = {"Bestattungsleistungen", "Fremdleistungen"};
const Lines kCreditTexts = {"Den Betrag Ihres Guthabens überweisen wir Ihnen in den nächsten",
                            "Tagen auf das uns angegebene Konto."};

// The file is made of the opening, a line with $Betrag and the closing. The opening ends without a
// line break because the writer adds it; the closing brings its own. A closing without "{}" would
// make std::string::replace throw, as the search for the mark finds nothing.
struct DunningTemplate {
  std::string_view file;
  std::string_view opening;
  std::string_view closing;  // "{}" stands for the payment date
};

// "in Höhe von" is the phrase the dunning dialog turns into "laut folgender
// Tabelle" for the table form; the date is the one it replaces by the
// payment period's.
const DunningTemplate kTemplates[] = {
    {"ERINNER.txt",
     "sicher ist es Ihrer Aufmerksamkeit entgangen, dass unsere Rechnung zum obigen\r\n"
     "Auftrag noch nicht ganz beglichen ist. Offen ist noch ein Betrag in Höhe von",
     "Bitte überweisen Sie ihn bis zum {} auf unser Konto. Sollten Sie die\r\n"
     "Zahlung inzwischen veranlasst haben, betrachten Sie dieses Schreiben bitte\r\n"
     "als gegenstandslos.\r\n"},
    {"MAHNUNG1.txt",
     "leider konnten wir zu unserer Erinnerung bis heute keinen Zahlungseingang\r\n"
     "feststellen. Offen ist weiterhin ein Betrag in Höhe von",
     "Wir bitten Sie dringend, ihn bis zum {} zu überweisen.\r\n"},
    {"MAHNUNG2.txt",
     "trotz Erinnerung und erster Mahnung ist unsere Rechnung noch immer nicht\r\n"
     "beglichen. Offen ist ein Betrag in Höhe von",
     "Zahlen Sie ihn bitte bis spätestens {}. Danach müssen wir ohne\r\n"
     "weitere Ankündigung einen Mahnbescheid beantragen.\r\n"},
    {"MAHNUNG3.txt",
     "auch auf unsere zweite Mahnung haben Sie nicht gezahlt. Offen ist ein\r\n"
     "Betrag in Höhe von",
     "Dies ist unsere letzte Mahnung. Geht der Betrag nicht bis zum {} bei uns\r\n"
     "ein, übergeben wir die Forderung ohne weitere Nachricht dem Gericht.\r\n"},
};

void writeLetters(const Calendar& calendar) {
  fill(
      "txdat", static_cast<long>(std::size(kLetters)),
      [&](Row& a, long n) {
        const StoredLetter& letter = kLetters[n];
        a.put("TXNAME", std::string(letter.name));
        a.put("ADRSCHL", std::string(letter.addressee));
        // The letter's own lines are the fallback: a register address with the same key replaces
        // them as a whole. LIND has none of its own, so without a match its address fields would
        // not be written.
        std::vector<std::string_view> lines(letter.address);
        for (const firm::Address& address : firm::addresses())
          if (address.key == letter.addressee) lines = {address.name1, address.name2, address.street, address.town};
        // The loop below does not check for the end of these four fields, so an address may have
        // four lines at most. From its own lines SERIE1 gets "     1" in N1, "    40" in N2 and
        // empty texts in STR and ORT.
        const char* const addressFields[] = {"N1", "N2", "STR", "ORT"};
        auto field = std::begin(addressFields);
        for (std::string_view line : lines) a.put(*field++, rt::utf8ToCp850(line));
        a.put("DATUM", calendar.today - 7);
        a.put("BETRZ", rt::utf8ToCp850(letter.subject));
        putLines(a, "Z", letter.body);
      },
      {}, [](long) { return false; });
}

// Works as writeLetters does, but a page has neither date nor address. The eleven lines of ABLAUF
// become Z1 to Z11, with Z2 and Z9 empty.
void writePages() {
  fill(
      "folge", static_cast<long>(std::size(kPages)),
      [](Row& a, long n) {
        a.put("TXNAME", std::string(kPages[n].name));
        putLines(a, "Z", kPages[n].lines);
      },
      {}, [](long) { return false; });
}

// Only where the installation brought none of its own.
void writeClosingTexts() {
  // RTEXT1 decides for all three groups: once it holds more than blanks, the section labels and
  // credit texts stay as they are too, even where they are empty.
  amend("vektexte", [](Row& a) {
    if (!rt::trim(a.get("RTEXT1").text()).empty()) return;
    putLines(a, "RTEXT", kClosingTexts);
    putLines(a, "RETXT", kSectionLabels);
    putLines(a, "GUTXT", kCreditTexts);
  });
}

// Sets the payment date into each template and writes it as Windows text, unlike the table texts,
// which are CP850. All templates name the same date, fourteen days after the calendar's today.
void writeDunningTemplates(const Calendar& calendar) {
  const std::string payBy = (calendar.today + 14).text();
  for (const DunningTemplate& model : kTemplates) {
    std::string closing(model.closing);
    closing.replace(closing.find("{}"), 2, payBy);
    const std::string text = std::string(model.opening) + "\r\n$Betrag\r\n" + closing;
    // A template the installation or the firm wrote stays.
    const std::string file = "C:\\QIRA\\" + std::string(model.file);
    // A failed write is an error only if no file of that name exists afterwards; otherwise the
    // loop goes on to the next template. The check goes through hostPath because std::filesystem
    // needs the host's name for the drive path.
    if (!rt::os::writeNewFile(file, rt::cp850ToWindows(rt::utf8ToCp850(text))) &&
        !std::filesystem::exists(rt::os::hostPath(file)))
      throw rt::Error(rt::Error::Kind::File, "Mahnvorlage", "konnte nicht geschrieben werden", file);
  }
}

}  // namespace

// None of the steps reads what another wrote. An exception ends the run and leaves the results of
// the steps before it in place.
void writeTexts(const Calendar& calendar) {
  writeLetters(calendar);
  writePages();
  writeClosingTexts();
  writeDunningTemplates(calendar);
}

}  // namespace gendata
