#include "rt/core/joined_parts.h"
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// A branch office: its short code, the thousands digits of the case numbers
// it handles (the third character of the six-place number), and its address
// and telephone as the letters print them ("37520 Kestorf", "Hauptstraße 21",
// "(05522) 3115").
struct Office {
  std::string code;
  std::string digits;
  std::string town;
  std::string street;
  std::string telephone;

  bool operator==(const Office&) const = default;
};

// The firm's own data as the installation holds them (CP850): its address,
// its bank account and institution code, the two name parts it signs forms
// with, its branches (five at most: the workstation configuration has a row
// for each branch's two computers), the financing partner's account that the
// alternative payment text names, the name it goes by in its own texts, and
// its account's IBAN (in groups of four) and BIC, which its invoices name,
// the name the partner goes by in the statement's texts, the partner's IBAN
// and BIC, which a transfer to it takes, and the firm's tax number and VAT
// identification number, of which its invoices name one.
struct Firm {
  std::string name;
  std::string street;
  std::string postcode;
  std::string town;
  std::string telephone;
  std::string bank;
  std::string account;
  std::string bankCode;
  std::string ik;
  std::string signatory1;
  std::string signatory2;
  std::vector<Office> branches;
  std::string partnerHolder;
  std::string partnerAccount;
  std::string partnerBank;
  std::string partnerBankCode;
  std::string shortName;
  std::string iban;
  std::string bic;
  std::string partnerShortName;
  std::string partnerIban;
  std::string partnerBic;
  std::string taxNumber;
  std::string vatId;

  bool operator==(const Firm&) const = default;
};

// The firm an installation made without a firm's own data holds.
const Firm& sampleFirm();

// The firm's data from their file form: UTF-8, one "Schlüssel=Wert" a line,
// "#" lines and empty lines ignored, keys without regard to case; "Filiale"
// once per branch as "Kürzel;Ziffern;PLZ Ort;Straße;Telefon". Lines the
// program cannot take make one Data error that names each of them with its
// reason in German, a line apiece, so that nothing half read is ever written.
Firm parseFirm(std::string_view utf8);
// The file form of the data, which parseFirm reads back as they are.
std::string firmFileText(const Firm& firm);

// Where the installation keeps the firm's data.
inline constexpr std::string_view kFirmFile = "C:\\QIRA\\FIRMA.INI";
inline constexpr std::size_t kMostBranches = 5;
// The codes the head office (QZ, its server's folder QN) and the laptop (LT)
// exchange under; no branch can take them.
inline constexpr std::string_view kOwnSiteCodes[] = {"QZ", "QN", "LT"};
// The installation's firm; the sample firm when the file is missing, as in
// an installation made before the file existed. A file that is there but
// cannot be read is never taken for the sample firm, which would print
// another firm's name and account: the clerk is told which of its lines are
// wrong, and what wanted the firm's data is given up by a notice (an Error
// of severity 1, which the error handlers pass over and a print takes as not
// printed), so nothing is printed or stored for it.
Firm firm();
// The firm for what only shows it by the way (window titles, the menu's
// header, the start's banner, the error box's telephone), which must go on
// without it: nothing, and nothing told, when its file cannot be read.
std::optional<Firm> shownFirm();
// Why the firm file cannot be read, in lines for the screen: the file, then
// each line it refused with its reason; none when it can be or is missing.
std::vector<std::string> firmFileFault();
// Tells the clerk firmFileFault() in a box, `consequence` below it; nothing
// for a file that can be read, nor where the console has no screen.
void tellFirmFileFault(std::string_view consequence);

// The name of the financing partner as the statement's account choice and
// follow-up name it: the firm file's "Partner-Name", else the partner
// account's holder; empty for a firm without a partner.
std::string partnerName(const Firm& own);
std::string partnerName();

// The firm's tax number and VAT identification number as its sheets name
// them ("Steuernummer 181/815/08155", "USt-IdNr. DE136695976"), those it has.
std::vector<std::string> taxIdentifications(const Firm& firm);

// The firm's street line and its postcode-and-town line ("37412 Quellbrunn"):
// the settings fields BESTSTR and BESTORT, which the settings panel edits,
// else the installation's firm.
std::string firmStreet();
std::string firmTown();
std::string firmStreet(const Firm& own);
std::string firmTown(const Firm& own);
// The name a letter is signed with ("Tiro Vorlandtke"): the settings fields
// UNTER1 and UNTER2, else the installation's firm's signatories, else its name.
std::string firmSignature();
std::string firmSignature(const Firm& own);
// The name the firm goes by in its own texts ("Vorlandtke"): the firm file's
// "Kurzname", else the first word of its name.
std::string firmShortName();
// The firm as the text-mode frames name it in their 21 places: its name
// where it fits, else its short name; the sample firm's frame word.
std::string firmFrameName();
// The firm as window titles name it: its name and town ("Bestattungs-Institut
// Tiro Vorlandtke Quellbrunn"), or its signature and town ("Tiro Vorlandtke Quellbrunn");
// empty while its file cannot be read.
std::string firmTitle();
std::string firmSignedTown();

// The foot of a letter from one of the firm's offices: the address line
// (postcode, town, street) and the telephone line.
struct OfficeFooter {
  std::string address;
  std::string telephone;

  bool operator==(const OfficeFooter&) const = default;
};
// The offices by the digit a case number's letters are chosen with: the
// branch that handles the digits 2, 4 and 5 (else 6), the head office last;
// a digit no branch handles leaves the head office's foot.
std::array<OfficeFooter, 4> officeFooters();

// What stands between the parts of the firm's lines in letterheads and
// letters (rt::joinedParts): a middle dot (CP850).
inline constexpr std::string_view kLineDot = " \xFA ";
// The firm's account as the letterhead's foot and the sheets that ask for
// money name it: bank, account number and bank code; IBAN and BIC. A line
// for each that the firm gave, none for a firm without bank data.
std::vector<std::string> accountLines(const Firm& firm);

// The sender of a letter on paper without a letterhead, set as a letter sets
// it, for the address that begins at Sage's row `addressRow` and column
// `column`: the firm's name, street and town in one small line right above
// the address, in the window of an envelope, and the firm's full details
// (name; street, town and telephone; account; tax numbers) small at the head
// of the page, where a letterhead has them; each line whole, set narrower
// where it is long. Nothing on the line printer, whose paper is the firm's.
void printSender(int addressRow, int column);

}  // namespace shell
