#include <algorithm>
#include <utility>

#include "caseform/caseform.h"
#include "print/envelope_position.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/printer_commands.h"
#include "rt/core/collation.h"
#include "rt/core/joined_parts.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace caseform {

namespace {

using rt::Value;

constexpr char kEsc = '\x1b';
// Rows of a small envelope's address above a large one's.
constexpr int kSmallEnvelopeRise = 8;
// The deceased's surname stands this many columns left of the address.
constexpr int kReferenceIndent = 40;

// A place left of the first column or above the first row prints at 0, not nowhere.
void put(double row, double column, const Value& value) {
  print::Sage(static_cast<int>(std::max(row, 0.0)), static_cast<int>(std::max(column, 0.0)), value);
}

}  // namespace

bool printEnvelope(std::string_view cUm, const EnvelopeAddress& address, std::string_view turnPrefix,
                   std::optional<bool> hp) {
  print::EnvelopePosition position = print::envelopePosition(tables::kEnvelopeSettingsArea);
  if (cUm.starts_with("k")) position.row -= kSmallEnvelopeRise;

  rt::db::select(tables::kCaseArea);
  // Only a line printer that is exactly "HP" is turned to landscape and back.
  const bool turnsPage = !print::pagePrinterSelected() && hp.value_or(print::textValue("cDrucker", "HP") == "HP");
  const bool printed = print::printRetrying([&] {
    auto [row, column] = position;
    print::setValue("nOrientierung", 2);
    print::Drucker_anW(2);
    if (turnsPage) put(0, 0, Value(std::string(turnPrefix) + kEsc + "&l1O"));
    for (const Value& line : address.lines) put(row++, column, line);
    put(row++, column - kReferenceIndent, address.reference);
    put(row, column, address.town);
    if (turnsPage) put(row + 1, 0, Value(std::string{kEsc} + "&l0O"));
    if (print::firstPortSelected()) print::NeueSeite();
    print::Drucker_aus();
  });
  print::setValue("nOrientierung", 1);
  return printed;
}

void KuvertDruck(std::string_view cUm) {
  rt::db::select(tables::kEnvelopeCommandsArea);
  const print::PrinterKind kind = rt::upper(print::textValue("cDrucker", "HP")).starts_with("E")
                                      ? print::PrinterKind::Epson
                                      : print::PrinterKind::Hp;
  const std::string normal = print::readPrinterCommands(kind).fontSlots[0];
  const rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  printEnvelope(cUm,
                {{cases.get("ansp_anr"),
                  Value(rt::joinedParts(" ", {cases.get("ansp_vname").text(), cases.get("ansp_name").text()})),
                  cases.get("ansp_str")},
                 cases.get("name"),
                 cases.get("ansp_ort")},
                std::string{kEsc} + normal + " ");
}

}  // namespace caseform
