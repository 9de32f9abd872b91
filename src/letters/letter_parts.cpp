#include "letters/letter_parts.h"

#include "letters/case_record.h"
#include "print/form_values.h"
#include "rt/core/codepage.h"
#include "rt/core/value.h"
#include "shell/firm.h"

namespace letters {

namespace {

using namespace rt::literals;

std::string greetHerr(std::string_view name) { return "Sehr geehrter Herr " + rt::trim(name) + ","; }

bool within(std::string_view text, std::size_t length, std::string_view part) {
  return text.substr(0, length).find(part) != std::string_view::npos;
}

}  // namespace

std::string Anrede(std::string_view salutation, bool title) {
  const std::size_t blank = salutation.find(' ');
  const std::string_view head = blank == std::string_view::npos ? std::string_view() : salutation.substr(0, blank + 1);
  const std::string_view rest = blank == std::string_view::npos ? salutation : salutation.substr(blank + 1);
  if (salutation.starts_with("Herr")) return "Herrn " + std::string(title ? rest : std::string_view());
  return std::string(head) + std::string(title ? rest : std::string_view());
}

std::string Adresse() {
  std::string address = Anrede(caseText("ansp_anr"));
  for (const std::string& line : {rt::trim(caseText("ansp_vname")) + " " + caseText("ansp_name"), caseText("ansp_str"),
                                  std::string(), caseText("ansp_ort")})
    address += std::string(kCrlf) + line;
  return address;
}

std::string Betreff(std::string_view levelName) {
  return std::string(levelName) + std::string(kCrlf) + "Sterbefall: " + rt::trim(Anrede(caseText("anrede"))) + " " +
         rt::trim(caseText("vorname")) + " " + caseText("name") + std::string(kCrlf) +
         "Auftragnummer: " + print::caseNumberText() + " (bitte bei Antwort/Zahlung stets angeben)" +
         std::string(kCrlf);
}

std::string SehrGeehrte(std::string_view salutation, std::string_view name) {
  if (salutation.starts_with("Herr")) return greetHerr(name);
  if (salutation.starts_with("Frau")) return "Sehr geehrte Frau " + rt::trim(name) + ",";
  if (within(name, 7, "Herr ") || within(name, 8, "Herrn ")) {
    const std::size_t blank = name.find(' ', name.find("Herr"));
    return greetHerr(name.substr(blank + 1));
  }
  if (within(name, 7, "Frau ")) return "Sehr geehrte " + rt::trim(name.substr(name.find("Frau"))) + ",";
  if (salutation.starts_with("Eheleute"))
    return "Sehr geehrte Frau " + rt::trim(name) + ", sehr geehrter Herr " + rt::trim(name) + ",";
  return "Sehr geehrte Damen und Herren,";
}

std::string SehrGeehrte() { return SehrGeehrte(caseText("ansp_anr"), caseText("ansp_name")); }

std::string MfG() { return std::string("Mit freundlichen Grüßen"_cp850); }

std::string Unterschrift() { return shell::firmSignature(); }

std::string Anlagen(int level) { return level == 1 ? "Anlagen" : ""; }

}  // namespace letters
