/*
 * Spreads one firm record over the places that keep parts of it: the settings table, the partner's
 * payment lines in vektexte, the firm file and the branch lines of the head office file.
 * OnlyRecord opens a table exclusively for the two table steps, which put their fields and then
 * commit. Failures to open or write surface as exceptions, and steps already done are not undone.
 */
#include <optional>
#include <sstream>

#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/error.h"
#include "rt/core/value.h"
#include "rt/db/workareas.h"
#include "rt/os/whole_file.h"
#include "shell/head_office.h"
#include "shell/settings.h"
#include "steps.h"
#include "tables/catalogue.h"

namespace setup {

namespace {

// The one record of a table, open for this set-up alone.
class OnlyRecord {
 public:
  // Takes a free work area and leaves it on the first record, or on a new blank one if the table
  // is empty, so put has a record to write to.
  explicit OnlyRecord(std::string_view table) : area_(rt::db::area(rt::db::freeArea())) {
    rt::db::OpenOptions exclusive;
    exclusive.exclusive = true;
    if (!area_.use(table, exclusive))
      throw rt::Error(rt::Error::Kind::Lock, "USE", "Tabelle ist an einem Arbeitsplatz in Gebrauch",
                      std::string(table));
    area_.goTop();
    // Nobody else can append to a table open exclusively.
    if (area_.eof()) static_cast<void>(area_.appendBlank());
  }
  ~OnlyRecord() { area_.close(); }
  // A copy would refer to the same work area and close it a second time.
  OnlyRecord(const OnlyRecord&) = delete;
  OnlyRecord& operator=(const OnlyRecord&) = delete;

  std::string text(std::string_view field) const { return rt::trim(area_.get(field).text()); }
  void put(std::string_view field, const std::string& value) { area_.put(field, value); }
  void commit() { area_.commit(); }

 private:
  rt::db::WorkArea& area_;
};

void writeSettings(const shell::Firm& firm) {
  OnlyRecord settings(shell::kSettingsTable);
  settings.put("UNTER1", firm.signatory1);
  settings.put("UNTER2", firm.signatory2);
  settings.put("BESTSTR", firm.street);
  settings.put("BESTORT", firm.postcode + " " + firm.town);
  settings.put("BESTKTO", firm.account);
  settings.put("BESTBLZ", firm.bankCode);
  settings.put("BESTBANK", firm.bank);
  settings.put("IK", firm.ik);
  // Unlike the fields above, which are overwritten even with empty values, a letterhead file
  // already entered is kept.
  if (settings.text("DFILE3").empty()) settings.put("DFILE3", std::string(kLetterhead));
  settings.commit();
}

std::string partnerLabel(std::string_view field) {
  for (const auto& [name, label] : tables::paymentTextDefaults())
    if (name == field) return label.text();
  return {};
}

// The values follow their labels. Transfers go by IBAN: where the partner
// has one, it and the BIC stand in place of account number and bank code.
void writePartnerAccount(const shell::Firm& firm) {
  OnlyRecord texts(std::string(kDataDirectory) + "vektexte");
  // Pads a label to the width of the default label of ZBTXT3, so that the values line up. Were
  // that 20 characters wide, "   IBAN:" with its 8 would get 12 blanks.
  const auto labelled = [](std::string_view label, const std::string& value) {
    return rt::padRight("   " + std::string(label) + ":", partnerLabel("ZBTXT3").size()) + value;
  };
  // Labels come from the defaults, not from the record, so a second run replaces the old value
  // instead of adding to it.
  texts.put("ZBTXT3", partnerLabel("ZBTXT3") + firm.partnerHolder);
  texts.put("ZBTXT4", firm.partnerIban.empty() ? partnerLabel("ZBTXT4") + firm.partnerAccount
                                               : labelled("IBAN", firm.partnerIban));
  texts.put("ZBTXT5", partnerLabel("ZBTXT5") + firm.partnerBank);
  texts.put("ZBTXT6",
            firm.partnerBic.empty() ? partnerLabel("ZBTXT6") + firm.partnerBankCode : labelled("BIC", firm.partnerBic));
  texts.commit();
}

// The branch lines name code and digits; the share, account and telephone
// lines of the file stay as they are.
void writeBranchLines(const shell::Firm& firm) {
  const std::string file(shell::kHeadOfficeFile);
  std::string text;
  // A missing file counts as empty; the result then holds just the branch lines.
  std::istringstream lines(rt::os::readWholeFile(file).value_or(std::string()));
  for (std::string line; std::getline(lines, line);) {
    // Case and blanks around the key do not matter: "filiale = A 1" is dropped as well. A line
    // without "=" is its own key as a whole.
    const std::string key = rt::upper(rt::trim(line.substr(0, line.find('='))));
    if (key != "FILIALE") text += line + "\n";
  }
  // The new branches go to the end of the file; with none given, the old ones are simply gone.
  for (const shell::Office& office : firm.branches) text += "Filiale=" + office.code + " " + office.digits + "\n";
  if (!rt::os::writeWholeFile(file, text)) cannotWrite(file);
}

}  // namespace

void writeFirm(const shell::Firm& firm) {
  writeSettings(firm);
  writePartnerAccount(firm);
  if (!rt::os::writeWholeFile(shell::kFirmFile, shell::firmFileText(firm))) cannotWrite(shell::kFirmFile);
  writeBranchLines(firm);
}

// Never returns, so callers need no handling after it.
void cannotWrite(std::string_view file) {
  throw rt::Error(rt::Error::Kind::File, "Schreiben", "die Datei kann nicht geschrieben werden", std::string(file));
}

}  // namespace setup
