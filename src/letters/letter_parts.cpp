/*
 * Builds the letter parts that come from the current case and the firm, as strings with line
 * breaks inside. The client's fields begin with "ansp_", while the subject takes the deceased's
 * own salutation and names.
 */
#include "letters/letter_parts.h"

#include "letters/case_record.h"
#include "print/form_values.h"
#include "print/greeting.h"
#include "rt/core/codepage.h"
#include "rt/core/joined_parts.h"
#include "rt/core/value.h"
#include "shell/firm.h"

namespace letters {

namespace {

using namespace rt::literals;

}  // namespace

// Splits at the first blank, which stays with the first word. A field of ten characters holding
// "Herr" comes back with eleven, as the "n" is added and the padding kept; "Frau" keeps its ten.
std::string Anrede(std::string_view salutation, bool title) {
  const std::size_t blank = salutation.find(' ');
  const std::string_view head = blank == std::string_view::npos ? std::string_view() : salutation.substr(0, blank + 1);
  const std::string_view rest = blank == std::string_view::npos ? salutation : salutation.substr(blank + 1);
  if (salutation.starts_with("Herr")) return "Herrn " + std::string(title ? rest : std::string_view());
  return std::string(head) + std::string(title ? rest : std::string_view());
}

std::string Adresse() {
  std::string address = Anrede(caseText("ansp_anr"));
  // Each line is put after a break, so the address ends without one, and the empty string gives
  // the blank line above the town.
  for (const std::string& line : {rt::joinedParts(" ", {caseText("ansp_vname"), caseText("ansp_name")}),
                                  caseText("ansp_str"), std::string(), caseText("ansp_ort")})
    address += std::string(kCrlf) + line;
  return address;
}

std::string Betreff(std::string_view levelName) {
  return std::string(levelName) + std::string(kCrlf) +
         "Sterbefall: " + rt::joinedParts(" ", {Anrede(caseText("anrede")), caseText("vorname"), caseText("name")}) +
         std::string(kCrlf) + "Auftragnummer: " + print::caseNumberText() +
         " (bitte bei Antwort/Zahlung stets angeben)" + std::string(kCrlf);
}

std::string SehrGeehrte() { return print::greeting(caseText("ansp_anr"), caseText("ansp_name")); }

std::string MfG() { return std::string("Mit freundlichen Grüßen"_cp850); }

std::string Unterschrift() { return shell::firmSignature(); }

std::string Anlagen(int level) { return level == 1 ? "Anlagen" : ""; }

}  // namespace letters
