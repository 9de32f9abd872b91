/*
 * Reads, checks and writes the firm's data file and hands out the texts that prints and screens
 * take from it. The file is UTF-8 with one key=value per line, while a Firm holds CP850; the table
 * kKeys drives both parseFirm and firmFileText. readFirm is the one way in and keeps nothing, so a
 * corrected file counts from the next call on. A missing file gives the sample firm. A damaged one
 * makes firm() tell the reasons and throw, whereas shownFirm() gives an empty optional to callers
 * that must go on.
 */
#include "shell/firm.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "rt/console/alert.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/joined_parts.h"
#include "rt/core/value.h"
#include "rt/db/workareas.h"
#include "rt/os/listing.h"
#include "rt/os/whole_file.h"
#include "shell/settings.h"
#include "tables/catalogue.h"

namespace shell {

namespace {

using namespace rt::literals;

// A line of the file form. Values that end up in a settings field may be as
// wide as that field; the partner's values follow a label of 19 characters in
// payment texts of 70.
struct Key {
  std::string_view name;  // UTF-8, as the file writes it
  std::string Firm::*member;
  // When set, the width comes from this field of MWSTDAT and the width below is not used, hence
  // its 0 in the table.
  std::string_view settingsField;
  std::size_t width;
  bool required;
};

constexpr std::size_t kPartnerWidth = 70 - 19;

// The position of a row is also its index in the list of keys seen, and firmFileText writes the
// keys in this order.
const Key kKeys[] = {
    // A form prints the name as a text element of 50 characters.
    {"Name", &Firm::name, "", 50, true},
    {"Straße", &Firm::street, "BESTSTR", 0, true},
    {"PLZ", &Firm::postcode, "", 5, true},
    // The postcode, a blank and the town make BESTORT.
    {"Ort", &Firm::town, "", 22, true},
    {"Telefon", &Firm::telephone, "", 30, false},
    {"Bank", &Firm::bank, "BESTBANK", 0, false},
    {"Konto", &Firm::account, "BESTKTO", 0, false},
    {"BLZ", &Firm::bankCode, "BESTBLZ", 0, false},
    // Checked and written in groups of four: 34 characters and their blanks.
    {"IBAN", &Firm::iban, "", 42, false},
    {"BIC", &Firm::bic, "", 11, false},
    {"IK", &Firm::ik, "IK", 0, false},
    {"Unterschrift1", &Firm::signatory1, "UNTER1", 0, false},
    {"Unterschrift2", &Firm::signatory2, "UNTER2", 0, false},
    {"Partner-Kontoinhaber", &Firm::partnerHolder, "", kPartnerWidth, false},
    {"Partner-Kontonummer", &Firm::partnerAccount, "", kPartnerWidth, false},
    {"Partner-Bank", &Firm::partnerBank, "", kPartnerWidth, false},
    {"Partner-BLZ", &Firm::partnerBankCode, "", kPartnerWidth, false},
    {"Partner-IBAN", &Firm::partnerIban, "", 42, false},
    {"Partner-BIC", &Firm::partnerBic, "", 11, false},
    // "Heute Fax an " and the name stand in an appointment of 60 characters.
    {"Partner-Name", &Firm::partnerShortName, "", 20, false},
    // "Rechnung - Fa. " and the name stand in a heading of 40 characters.
    {"Kurzname", &Firm::shortName, "", 20, false},
    {"Steuernummer", &Firm::taxNumber, "", 20, false},
    {"USt-IdNr", &Firm::vatId, "", 14, false},
};
// Kept out of kKeys because it may come several times and its value has parts of its own.
constexpr std::string_view kBranchKey = "Filiale";
constexpr std::size_t kBranchFieldWidth = 40;

// "Straße", for one, may be as wide as BESTSTR is in the table catalogue, so a change there moves
// the limit here.
std::size_t widthOf(const Key& key) {
  if (key.settingsField.empty()) return key.width;
  return static_cast<std::size_t>(tables::table("MWSTDAT").field(key.settingsField)->width);
}

// Keys compare in CP850 upper case; "Strasse" is read as "Straße".
std::string keyText(std::string_view utf8) {
  std::string key = rt::upper(rt::utf8ToCp850(rt::trim(utf8)));
  // The ß stays as it is in capitals, so "Straße" becomes STRAßE and the spelling with ss has to
  // be mapped onto it.
  if (key == "STRASSE") key = std::string("STRAßE"_cp850);
  return key;
}

[[noreturn]] void refuse(int line, const std::string& reason) {
  throw rt::Error(rt::Error::Kind::Data, "Firmendaten",
                  line > 0 ? "Zeile " + std::to_string(line) + ": " + reason : reason);
}

// The value in CP850; a character the program cannot show is refused rather
// than printed as a question mark on every letter.
std::string cp850Value(std::string_view utf8, int line) {
  std::string value = rt::utf8ToCp850(utf8);
  // The way there and back shows a loss: a character without a place in CP850 does not come back
  // as it was.
  if (rt::cp850ToUtf8(value) != utf8)
    refuse(line, std::string("enthält Zeichen, die das Programm nicht darstellen kann"_cp850));
  return value;
}

// The value is CP850 by now, one byte a character, so size() counts characters: "Mühlenweg" is 9.
std::string fits(std::string value, std::size_t width, std::string_view name, int line) {
  if (value.size() > width)
    refuse(line, std::string(name) + std::string(": höchstens "_cp850) + std::to_string(width) + " Zeichen");
  return value;
}

bool allDigits(std::string_view text) {
  // all_of is true for an empty text, so that case is excluded first.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isPostcode(std::string_view text) { return text.size() == 5 && allDigits(text); }

// Knows the capitals A to Z only, so the callers raise the text to upper case first.
bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool isLetterOrDigit(char c) { return isLetter(c) || (c >= '0' && c <= '9'); }

// The IBAN without blanks, in capitals, in groups of four; refused when its
// form or its check digits are wrong, so that no sheet names a wrong account.
std::string ibanValue(std::string_view typed, const std::string& name, int line) {
  std::string iban;
  // Blanks may stand anywhere, so the grouped form that firmFileText writes is read back alike.
  for (char c : typed)
    if (c != ' ') iban += rt::upper(std::string(1, c));
  if (iban.empty()) return iban;
  // The length is tested first: it guards the access to the first letters and the substr calls
  // further down.
  if (iban.size() < 15 || iban.size() > 34 || !isLetter(iban[0]) || !isLetter(iban[1]) ||
      !allDigits(iban.substr(2, 2)) || !std::all_of(iban.begin(), iban.end(), isLetterOrDigit))
    refuse(line, name + std::string(": zwei Buchstaben des Landes, zwei Prüfziffern und bis zu 30 Buchstaben oder "
                                    "Ziffern erwartet"_cp850));
  if (iban.starts_with("DE") && iban.size() != 22) refuse(line, name + ": eine deutsche IBAN hat 22 Stellen");
  // The remainder by 97 is taken digit by digit, as the whole number would not fit an int. Country
  // and check digits move to the end, and a letter counts as two digits, A as 10 to Z as 35, hence
  // the factor 100. For the sample firm's IBAN, which starts with DE87, the account part leaves
  // 52; D gives 5213 % 97 = 72, E gives 7214 % 97 = 36, 8 gives 368 % 97 = 77 and 7 gives 777 % 97
  // = 1, the remainder asked for.
  int rest = 0;
  for (char c : iban.substr(4) + iban.substr(0, 4)) {
    const int value = isLetter(c) ? c - 'A' + 10 : c - '0';
    rest = (rest * (value >= 10 ? 100 : 10) + value) % 97;
  }
  if (rest != 1) refuse(line, name + std::string(": die Prüfziffern stimmen nicht, bitte die IBAN prüfen"_cp850));
  std::string grouped;
  // The 22 places of a German IBAN become five groups of four and one of two, 27 characters in
  // all; the longest, 34, becomes 42.
  for (std::size_t at = 0; at < iban.size(); at += 4) grouped += (at == 0 ? "" : " ") + iban.substr(at, 4);
  return grouped;
}

// The BIC in capitals: bank, country, place and perhaps branch.
std::string bicValue(std::string_view typed, const std::string& name, int line) {
  std::string bic = rt::upper(rt::trim(typed));
  if (bic.empty()) return bic;
  // The length is tested before begin() + 6 is formed, which a shorter text would not allow.
  if ((bic.size() != 8 && bic.size() != 11) || !std::all_of(bic.begin(), bic.begin() + 6, isLetter) ||
      !std::all_of(bic.begin() + 6, bic.end(), isLetterOrDigit))
    refuse(line,
           name + std::string(": 8 oder 11 Stellen erwartet, die ersten sechs Buchstaben (wie SPQBDE21XXX)"_cp850));
  return bic;
}

// The tax number as the tax office writes it: the 10 or 11 digits of the
// state's form in its groups ("181/815/08155") or the 13 of the federal form.
std::string taxNumberValue(std::string_view typed, int line) {
  const std::string number = rt::trim(typed);
  if (number.empty()) return number;
  // The digits are counted without regard to their grouping: 181/815/08155 has 11 and passes,
  // 181/815/081 has 9 and is refused.
  const auto digits = std::count_if(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
  const bool grouped = std::all_of(number.begin(), number.end(),
                                   [](char c) { return (c >= '0' && c <= '9') || c == '/' || c == ' '; }) &&
                       number.front() != '/' && number.back() != '/' && number.find("//") == std::string::npos;
  if (!grouped || (digits != 10 && digits != 11 && digits != 13))
    refuse(line, "Steuernummer: 10, 11 oder 13 Ziffern erwartet, in Gruppen durch / getrennt (wie 181/815/08155)");
  return number;
}

// The VAT identification number in capitals without blanks: the country's
// two letters and its number; a German one is nine digits with a check digit.
std::string vatIdValue(std::string_view typed, int line) {
  std::string id;
  for (char c : typed)
    if (c != ' ') id += rt::upper(std::string(1, c));
  if (id.empty()) return id;
  if (id.size() < 4 || id.size() > 14 || !isLetter(id[0]) || !isLetter(id[1]) ||
      !std::all_of(id.begin() + 2, id.end(), isLetterOrDigit))
    refuse(line, "USt-IdNr: zwei Buchstaben des Landes und die Nummer erwartet (wie DE136695976)");
  // Numbers of other countries are checked for their form alone.
  if (!id.starts_with("DE")) return id;
  if (id.size() != 11 || !allDigits(id.substr(2)))
    refuse(line, std::string("USt-IdNr: eine deutsche Nummer ist DE und neun Ziffern (wie DE136695976)"_cp850));
  // The check digit follows from the eight digits before it. For DE136695976 the product starts at
  // 10 and runs 2, 10, 1, 3, 4, 7, 1, 5 over 13669597; 11 - 5 = 6 is the last digit. A sum of 0
  // counts as 10, which keeps the product from becoming 0, and a final product of 1 gives 10,
  // taken as check digit 0.
  int product = 10;
  for (char c : id.substr(2, 8)) {
    int sum = (c - '0' + product) % 10;
    if (sum == 0) sum = 10;
    product = 2 * sum % 11;
  }
  if ((11 - product) % 10 != id.back() - '0')
    refuse(line, std::string("USt-IdNr: die Prüfziffer stimmt nicht, bitte die Nummer prüfen"_cp850));
  return id;
}

// Empty parts are kept and the rest after the last separator is a part too, so there is at least
// one: "LI;2;" gives three, the last empty.
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
    parts.emplace_back(rt::trim(text.substr(start, at - start)));
  parts.emplace_back(rt::trim(text.substr(start)));
  return parts;
}

// The branches accepted so far come in as before, since codes and digits must differ between them.
// A full value reads "LI;2;37431 Lindenau;Marktplatz 3;(05524) 2210".
Office parseBranch(const std::string& value, const std::vector<Office>& before, int line) {
  std::vector<std::string> parts = split(value, ';');
  if (parts.size() < 2 || parts.size() > 5)
    refuse(line, std::string("Filiale: Kürzel;Ziffern;PLZ Ort;Straße;Telefon erwartet"_cp850));
  // Town, street and telephone may be left out at the end; as empty parts they pass the checks
  // below.
  parts.resize(5);
  Office office{rt::upper(parts[0]), parts[1], parts[2], parts[3], parts[4]};
  if (office.code.empty() || office.code.find(' ') != std::string::npos || office.code.size() > 8)
    refuse(line, std::string("Filiale: das Kürzel ist ein Wort von höchstens 8 Zeichen"_cp850));
  if (!allDigits(office.digits)) refuse(line, "Filiale: die Ziffern der Auftragsnummern fehlen");
  if (std::find(std::begin(kOwnSiteCodes), std::end(kOwnSiteCodes), office.code) != std::end(kOwnSiteCodes))
    refuse(line, std::string("Filiale: das Kürzel "_cp850) + office.code +
                     std::string(" gehört der Zentrale oder dem Laptop"_cp850));
  // A town of fewer than five characters gives a shorter piece, which isPostcode refuses.
  if (!office.town.empty() && !isPostcode(office.town.substr(0, 5)))
    refuse(line, std::string("Filiale: PLZ Ort beginnt mit den fünf Ziffern der PLZ"_cp850));
  if (before.size() == kMostBranches) refuse(line, std::string("höchstens fünf Filialen"_cp850));
  for (const Office& other : before) {
    if (other.code == office.code) refuse(line, "Filiale " + office.code + " kommt zweimal vor");
    // A digit belongs to one branch alone, since officeFooters finds the office by it: with 56
    // taken, a further branch with 6 is refused.
    for (char digit : office.digits)
      if (other.digits.find(digit) != std::string::npos)
        refuse(line, std::string("Filiale: die Ziffer ") + digit + " hat schon die Filiale " + other.code);
  }
  // Called for the refusal alone; the parts stay as they are.
  for (std::string* part : {&office.town, &office.street, &office.telephone})
    fits(*part, kBranchFieldWidth, "Filiale", line);
  return office;
}

// The firm's foot line of an office: postcode and town, then the street.
OfficeFooter footerOf(std::string_view town, std::string_view street, std::string_view telephone) {
  // "37431 Lindenau" and "Marktplatz 3" give "37431 Lindenau, Marktplatz 3"; without a street the
  // comma goes too.
  return {std::string(town) + (street.empty() ? "" : ", " + std::string(street)),
          telephone.empty() ? std::string() : "Telefon " + std::string(telephone)};
}

// A field of the settings record, trimmed; empty when it cannot be read.
std::string settingsField(std::string_view field) {
  // Opened in a free area under an alias of its own, so that tables open elsewhere are left alone,
  // and closed again before the value is returned.
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  rt::db::OpenOptions options;
  options.alias = "FIRMSET";
  try {
    if (!area.use(kSettingsTable, options)) return {};
  } catch (const rt::Error&) {
    return {};
  }
  std::string value = area.hasField(field) ? rt::trim(area.get(field).text()) : std::string();
  area.close();
  return value;
}

// One line of the file form into `firm`; a line it cannot take is refused.
void parseLine(const std::string& line, int number, Firm& firm, std::vector<bool>& seen) {
  // The first = parts key and value, so a value may hold further ones.
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) refuse(number, std::string("\"Schlüssel=Wert\" erwartet"_cp850));
  // Kept as typed for the message about an unknown key; the upper-case form is for comparing.
  const std::string written = rt::utf8ToCp850(rt::trim(line.substr(0, equals)));
  const std::string key = keyText(line.substr(0, equals));
  const std::string value = cp850Value(rt::trim(line.substr(equals + 1)), number);
  // Handled before the list of keys seen is asked, as this key may be repeated.
  if (key == rt::upper(kBranchKey)) {
    firm.branches.push_back(parseBranch(value, firm.branches, number));
    return;
  }
  const auto known =
      std::find_if(std::begin(kKeys), std::end(kKeys), [&key](const Key& k) { return keyText(k.name) == key; });
  if (known == std::end(kKeys)) refuse(number, "unbekannte Angabe \"" + written + "\"");
  const std::size_t index = static_cast<std::size_t>(known - std::begin(kKeys));
  const std::string name = rt::utf8ToCp850(known->name);
  if (seen[index]) refuse(number, name + " kommt zweimal vor");
  // Marked before the value is checked, so that a refused value is not reported a second time as
  // missing at the end of parseFirm.
  seen[index] = true;
  if (known->required && value.empty()) refuse(number, "Es fehlt die Angabe " + name + ".");
  if (known->member == &Firm::postcode && !isPostcode(value))
    refuse(number, std::string("Die PLZ hat fünf Ziffern."_cp850));
  // Values with a form of their own go to their checking function and are stored as it returns
  // them, here in groups of four.
  if (known->member == &Firm::iban || known->member == &Firm::partnerIban) {
    firm.*known->member = ibanValue(value, name, number);
    return;
  }
  if (known->member == &Firm::bic || known->member == &Firm::partnerBic) {
    firm.*known->member = bicValue(value, name, number);
    return;
  }
  if (known->member == &Firm::taxNumber) {
    firm.taxNumber = taxNumberValue(value, number);
    return;
  }
  if (known->member == &Firm::vatId) {
    firm.vatId = vatIdValue(value, number);
    return;
  }
  firm.*known->member = fits(value, widthOf(*known), name, number);
}

}  // namespace

// The values are given by position and must follow the order of the members in Firm: a member
// added in the middle there needs its value in the same place here.
const Firm& sampleFirm() {
  static const Firm firm = {
      "Bestattungs-Institut Tiro Vorlandtke",
      std::string("Kirchstraße 14"_cp850),
      "37412",
      "Quellbrunn",
      "(05521) 1234",
      "Sparkasse Quellbrunn",
      "4711000815",
      "26051450",
      "590312345",
      "Tiro",
      "Vorlandtke",
      {{"LI", "2", "37431 Lindenau", "Marktplatz 3", "(05524) 2210"},
       {"KE", "4", "37520 Kestorf", std::string("Hauptstraße 21"_cp850), "(05522) 3115"},
       {"HA", "56", "37574 Hainfeld", std::string("Mühlenweg 9"_cp850), "(05561) 4470"}},
      "Bestattungs-Vorsorge Treuhand GmbH",
      "600123456",
      "Volksbank Kestorf",
      "26062433",
      "Vorlandtke",
      "DE87 2605 1450 4711 0008 15",
      "SPQBDE21XXX",
      "Omvira",
      "DE70 2606 2433 0600 1234 56",
      "GENODEF1KES",
      "20/123/45678",
      "",
  };
  return firm;
}

// A refused line does not stop the reading: the reasons are gathered and thrown as one error with
// a line for each, so that they can be corrected in one go. A Firm is returned only when nothing
// was refused.
Firm parseFirm(std::string_view utf8) {
  Firm firm;
  std::vector<bool> seen(std::size(kKeys), false);
  std::vector<std::string> refusals;
  std::istringstream lines{std::string(utf8)};
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Counted before blank lines and remarks are skipped, so the number in a message is the one an
    // editor shows.
    ++number;
    // A UTF-8 byte order mark may precede the first line; left there, it would become part of the
    // first key.
    if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    // getline takes off the line feed alone, so a file with CR LF lines leaves the CR.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (rt::trim(line).empty() || rt::trim(line).starts_with('#')) continue;
    try {
      parseLine(line, number, firm, seen);
    } catch (const rt::Error& error) {
      refusals.push_back(error.description());
    }
  }
  // Keys that were there but empty or wrong are marked as seen and have been refused already.
  for (std::size_t i = 0; i < std::size(kKeys); ++i)
    if (kKeys[i].required && !seen[i])
      refusals.push_back("Es fehlt die Angabe " + rt::utf8ToCp850(kKeys[i].name) + ".");
  if (!refusals.empty()) {
    std::string text;
    for (const std::string& refusal : refusals) text += (text.empty() ? "" : "\n") + refusal;
    refuse(0, text);
  }
  return firm;
}

// parseFirm can read the text again: the two remarks are skipped there, and empty values are
// accepted for keys that are not required.
std::string firmFileText(const Firm& firm) {
  std::string text =
      "# Die Daten der Firma, eine Angabe je Zeile.\n"
      "# Filiale=Kürzel;Ziffern der Auftragsnummern;PLZ Ort;Straße;Telefon\n";
  for (const Key& key : kKeys) text += std::string(key.name) + "=" + rt::cp850ToUtf8(firm.*key.member) + "\n";
  for (const Office& office : firm.branches)
    text += std::string(kBranchKey) + "=" +
            rt::cp850ToUtf8(office.code + ";" + office.digits + ";" + office.town + ";" + office.street + ";" +
                            office.telephone) +
            "\n";
  return text;
}

namespace {

// The firm file read: the firm (the sample firm for a missing file), or the
// reasons it cannot be read.
struct FirmRead {
  std::optional<Firm> firm;
  std::vector<std::string> refused;
};

// One of the two members is filled: firm when the file is missing or in order, refused otherwise.
FirmRead readFirm() {
  const std::optional<std::string> text = rt::os::readWholeFile(kFirmFile);
  if (!text) {
    // A file that is there but cannot be read must not pass for a missing one, or prints would
    // carry the sample firm's name.
    if (!rt::os::fileExists(kFirmFile)) return {sampleFirm(), {}};
    return {std::nullopt, {std::string("Die Datei ließ sich nicht öffnen."_cp850)}};
  }
  try {
    return {parseFirm(*text), {}};
  } catch (const rt::Error& error) {
    // Undoes the joining in parseFirm, so that each reason is a line of its own again.
    return {std::nullopt, split(error.description(), '\n')};
  }
}

// A box of 25 rows holds so many reasons, each on up to two lines, with the
// heading and the consequence.
constexpr std::size_t kShownRefusals = 8;

// With 10 reasons the first 8 are listed, followed by "... und 2 weitere".
std::vector<std::string> faultLines(const std::vector<std::string>& refused) {
  std::vector<std::string> lines = {"Die Firmendaten in " + std::string(kFirmFile) + " sind fehlerhaft:"};
  for (std::size_t n = 0; n < refused.size() && n < kShownRefusals; ++n) lines.push_back(refused[n]);
  if (refused.size() > kShownRefusals)
    lines.push_back("... und " + std::to_string(refused.size() - kShownRefusals) + " weitere");
  return lines;
}

// An empty list means no fault and shows no box, so tellFirmFileFault can be called without asking
// first.
void tell(const std::vector<std::string>& lines, std::string_view consequence) {
  // A program without a screen (the installation builder) has the lines in the notice alone.
  if (lines.empty() || rt::console::console().terminal() == nullptr) return;
  std::string message;
  // The box parts its lines at semicolons, which a branch's reason holds.
  for (std::string line : lines) {
    std::replace(line.begin(), line.end(), ';', ',');
    message += line + ";";
  }
  static_cast<void>(rt::console::alert(rt::console::console(), message + std::string(consequence), {"OK"}, "W+/R,N/W"));
}

}  // namespace

// Empty for a missing file too, as that is no fault.
std::vector<std::string> firmFileFault() {
  const FirmRead read = readFirm();
  return read.firm ? std::vector<std::string>() : faultLines(read.refused);
}

void tellFirmFileFault(std::string_view consequence) { tell(firmFileFault(), consequence); }

Firm firm() {
  FirmRead read = readFirm();
  if (read.firm) return *std::move(read.firm);
  const std::vector<std::string> lines = faultLines(read.refused);
  tell(lines, "Gedruckt wird mit den Firmendaten erst, wenn die Datei berichtigt ist.");
  std::string reasons;
  for (const std::string& line : lines) reasons += (reasons.empty() ? "" : "\n") + line;
  // Severity 1 makes it a notice, which FehlerBehandlung and defaultErrorBox let pass without a
  // box; where there is a screen, tell has shown the reasons already.
  throw rt::Error(rt::Error::Kind::Data, "Firmendaten", reasons, std::string(kFirmFile)).withSeverity(1);
}

// Shows no box and raises no error for a damaged file, so the error report can use it while
// another error is being handled.
std::optional<Firm> shownFirm() { return readFirm().firm; }

std::vector<std::string> taxIdentifications(const Firm& firm) {
  std::vector<std::string> named;
  if (!firm.taxNumber.empty()) named.push_back("Steuernummer " + firm.taxNumber);
  if (!firm.vatId.empty()) named.push_back("USt-IdNr. " + firm.vatId);
  return named;
}

// The settings table goes before the firm file, which fills in when the field is empty or cannot
// be read. The town and the signature below follow the same order.
std::string firmStreet(const Firm& own) {
  std::string street = settingsField("BESTSTR");
  return street.empty() ? own.street : street;
}

std::string firmTown(const Firm& own) {
  std::string town = settingsField("BESTORT");
  return town.empty() ? own.postcode + " " + own.town : town;
}

std::string firmSignature(const Firm& own) {
  // trim takes off the blank between the two when one is empty. After the settings come the file's
  // signatories, and last the firm's name, which a file that was accepted cannot lack.
  std::string signature = rt::trim(settingsField("UNTER1") + " " + settingsField("UNTER2"));
  if (!signature.empty()) return signature;
  signature = rt::trim(own.signatory1 + " " + own.signatory2);
  return signature.empty() ? own.name : signature;
}

// The settings' lines stand for the firm only where its file can be read:
// a print in the settings' name with a damaged file would still be a guess.
std::string firmStreet() { return firmStreet(firm()); }
std::string firmTown() { return firmTown(firm()); }
std::string firmSignature() { return firmSignature(firm()); }

// Empty when the file gives neither, as both keys are optional.
std::string partnerName(const Firm& own) {
  return own.partnerShortName.empty() ? own.partnerHolder : own.partnerShortName;
}

std::string partnerName() { return partnerName(firm()); }

namespace {

// Without a short name the first word serves: "Bestattungen Hohlweg" gives "Bestattungen". A name
// of one word is taken whole, since find then returns npos.
std::string shortNameOf(const Firm& own) {
  if (!own.shortName.empty()) return own.shortName;
  return own.name.substr(0, own.name.find(' '));
}

}  // namespace

std::string firmShortName() { return shortNameOf(firm()); }

// A frame is a screen to work in: while the firm's file cannot be read its
// place stays blank.
std::string firmFrameName() {
  constexpr std::size_t kFrameNameWidth = 21;
  const std::optional<Firm> own = shownFirm();
  if (!own) return "";
  if (*own == sampleFirm()) return "Verezovavizezirizuvad";
  // A name that is too long gives way to the short name, and only that is cut. In CP850 a
  // character is one byte, so the cut cannot split an umlaut.
  if (own->name.size() <= kFrameNameWidth) return own->name;
  return shortNameOf(*own).substr(0, kFrameNameWidth);
}

std::string firmTitle() {
  // Uses shownFirm, so a damaged file leaves the title empty instead of raising an error.
  const std::optional<Firm> own = shownFirm();
  return own ? rt::trim(own->name + " " + own->town) : std::string();
}

std::string firmSignedTown() {
  const std::optional<Firm> own = shownFirm();
  return own ? rt::trim(firmSignature(*own) + " " + own->town) : std::string();
}

// The order is fixed: the offices for the order digits 2, 4 and 5 or 6, then the head office.
std::array<OfficeFooter, 4> officeFooters() {
  const Firm own = firm();
  const OfficeFooter head = footerOf(firmTown(), firmStreet(), own.telephone);
  const auto handling = [&own, &head](std::string_view digits) {
    // The first branch that has one of the digits is taken, else the head office. With the sample
    // firm "56" gives "37574 Hainfeld, Mühlenweg 9"; a firm without branches gets the head
    // office's footer four times.
    for (char digit : digits)
      for (const Office& office : own.branches)
        if (office.digits.find(digit) != std::string::npos)
          return footerOf(office.town, office.street, office.telephone);
    return head;
  };
  return {handling("2"), handling("4"), handling("56"), head};
}

// Gives none, one or two lines. A label is put only before a value that is there, so a missing
// account or BIC leaves no bare "Konto" or "BIC" behind.
std::vector<std::string> accountLines(const Firm& firm) {
  std::vector<std::string> lines;
  const std::string account = rt::joinedParts(kLineDot, {firm.bank, firm.account.empty() ? "" : "Konto " + firm.account,
                                                         firm.bankCode.empty() ? "" : "BLZ " + firm.bankCode});
  if (!account.empty()) lines.push_back(account);
  const std::string iban = rt::joinedParts(
      kLineDot, {firm.iban.empty() ? "" : "IBAN " + firm.iban, firm.bic.empty() ? "" : "BIC " + firm.bic});
  if (!iban.empty()) lines.push_back(iban);
  return lines;
}

}  // namespace shell
