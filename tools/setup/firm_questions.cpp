/*
 * Asks for the firm's data on a pair of streams and turns the answers into the text of a firm
 * file, which shell::parseFirm then checks as a whole. The questions are a table that ties each
 * label to a key of that text and to the member the first proposal comes from. Proposals and
 * answers stay in UTF-8 throughout; what comes from the sample firm or from an error is converted
 * from CP850 first.
 */
#include "firm_questions.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/value.h"

namespace setup {

namespace {

// The key starts the answer's line in the text for shell::parseFirm, so it has to be one the
// parser knows. The member is used just to read the sample firm.
struct Question {
  const char* label;  // UTF-8
  const char* key;
  std::string shell::Firm::*member;
};

const Question kQuestions[] = {
    {"Name der Firma", "Name", &shell::Firm::name},
    {"Straße und Hausnummer", "Straße", &shell::Firm::street},
    {"Postleitzahl", "PLZ", &shell::Firm::postcode},
    {"Ort", "Ort", &shell::Firm::town},
    {"Telefon", "Telefon", &shell::Firm::telephone},
    {"Bank", "Bank", &shell::Firm::bank},
    {"Kontonummer", "Konto", &shell::Firm::account},
    {"Bankleitzahl", "BLZ", &shell::Firm::bankCode},
    {"IBAN", "IBAN", &shell::Firm::iban},
    {"BIC", "BIC", &shell::Firm::bic},
    {"Steuernummer", "Steuernummer", &shell::Firm::taxNumber},
    {"USt-IdNr.", "USt-IdNr", &shell::Firm::vatId},
    {"Institutionskennzeichen (IK)", "IK", &shell::Firm::ik},
    {"Unterschrift, erster Teil", "Unterschrift1", &shell::Firm::signatory1},
    {"Unterschrift, zweiter Teil", "Unterschrift2", &shell::Firm::signatory2},
    {"Finanzierungspartner: Kontoinhaber", "Partner-Kontoinhaber", &shell::Firm::partnerHolder},
    {"Finanzierungspartner: Kontonummer", "Partner-Kontonummer", &shell::Firm::partnerAccount},
    {"Finanzierungspartner: Bank", "Partner-Bank", &shell::Firm::partnerBank},
    {"Finanzierungspartner: Bankleitzahl", "Partner-BLZ", &shell::Firm::partnerBankCode},
    {"Finanzierungspartner: IBAN", "Partner-IBAN", &shell::Firm::partnerIban},
    {"Finanzierungspartner: BIC", "Partner-BIC", &shell::Firm::partnerBic},
    {"Finanzierungspartner: Kurzname", "Partner-Name", &shell::Firm::partnerShortName},
};

// Blanks alone count as an empty answer and take the proposal. The result is empty only if there
// was no proposal either, which is how the branch loop finds its end.
std::string answer(std::istream& in, std::ostream& out, const std::string& label, const std::string& proposal) {
  out << label << (proposal.empty() ? "" : " [" + proposal + "]") << ": " << std::flush;
  std::string line;
  if (!std::getline(in, line))
    throw rt::Error(rt::Error::Kind::Data, "Firmendaten", "Die Eingabe endete vor der letzten Frage.");
  line = rt::trim(line);
  return line.empty() ? proposal : line;
}

// Joins the parts in the order the branch prompt asks for, so an accepted proposal reads like a
// typed line.
std::string branchText(const shell::Office& office) {
  return rt::cp850ToUtf8(office.code + ";" + office.digits + ";" + office.town + ";" + office.street + ";" +
                         office.telephone);
}

}  // namespace

shell::Firm askFirm(std::istream& in, std::ostream& out) {
  const shell::Firm& sample = shell::sampleFirm();
  std::vector<std::string> proposals;
  for (const Question& question : kQuestions) proposals.push_back(rt::cp850ToUtf8(sample.*question.member));
  std::vector<std::string> branches;
  for (const shell::Office& office : sample.branches) branches.push_back(branchText(office));
  out << "Die Daten der Firma (leer lassen übernimmt den Vorschlag in Klammern):\n";
  for (;;) {
    std::string text;
    for (std::size_t n = 0; n < std::size(kQuestions); ++n) {
      // The answer becomes the proposal for the next round, so after an error only the wrong
      // entries need typing again.
      proposals[n] = answer(in, out, kQuestions[n].label, proposals[n]);
      text += std::string(kQuestions[n].key) + "=" + proposals[n] + "\n";
    }
    out << "Filialen, je Zeile Kürzel;Ziffern der Auftragsnummern;PLZ Ort;Straße;Telefon\n"
           "(leer: keine weitere, \"-\": auch keine der vorgeschlagenen)\n";
    std::vector<std::string> given;
    for (std::size_t n = 0;; ++n) {
      // With two proposed branches, two empty answers keep both, and a third, having no proposal,
      // ends the list. A "-" at the second question keeps the first branch alone.
      const std::string line =
          answer(in, out, "Filiale " + std::to_string(n + 1), n < branches.size() ? branches[n] : "");
      if (line.empty() || line == "-") break;
      given.push_back(line);
      text += "Filiale=" + line + "\n";
    }
    // Set before parsing, so that a branch dropped with "-" is not proposed again if the data are
    // refused.
    branches = given;
    try {
      return shell::parseFirm(text);
    } catch (const rt::Error& error) {
      // The lines of the answers are no lines the user wrote.
      std::istringstream reasons(error.description());
      // The description may hold several reasons, one a line. "Zeile 3: Ort fehlt" would be shown
      // as "Ort fehlt".
      for (std::string reason; std::getline(reasons, reason);) {
        if (reason.starts_with("Zeile ")) reason.erase(0, reason.find(": ") + 2);
        out << rt::cp850ToUtf8(reason) << "\n";
      }
      out << "Bitte noch einmal:\n";
    }
  }
}

}  // namespace setup
