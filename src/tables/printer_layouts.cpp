#include <initializer_list>
#include <string>
#include <string_view>

#include "tables/internal/layouts.h"

namespace tables::layout {

// Sixteen texts in this order: the font dialog finds a font slot by position.
// Record 1 holds the line printer's control strings, the last record the
// page printer's font names; both hold a geometry string of four three-digit
// numbers (vertical offset, horizontal offset, units per row, per column).
Structure printerCommandFields() {
  const int width = 40;  // proposed: holds a font name such as "12.Courier New Fett"
  return {
      text("HP12P", width),  text("HP14P", width),  text("HPNORM", width), text("EP12P", width),
      text("EP14P", width),  text("EPNORM", width), text("HPRES1", width), text("HPRES2", width),
      text("HPRES3", width), text("HPRES4", width), text("HPRES5", 12),  // proposed: the geometry string
      text("EPRES1", width), text("EPRES2", width), text("EPRES3", width), text("EPRES4", width),
      text("EPRES5", 12),  // proposed: as HPRES5
  };
}

namespace {

// A printer sends ESC before each string, so a string is its commands
// without the first ESC.
std::string chained(std::initializer_list<std::string_view> commands) {
  std::string result;
  for (std::string_view command : commands) {
    if (!result.empty()) result += '\x1b';
    result += command;
  }
  return result;
}

}  // namespace

// Record 1 of a new installation, the control strings for the seven font
// slots of each printer family:
//
//   slot  field         HP PCL 5                         Epson ESC/P
//   1     hpnorm epnorm Courier 12 cpi 10 pt, PC-850     10 cpi; bold, italic, double
//                       symbol set                       width and height, proportional
//                                                        and condensed off
//   2     hp12p  ep12p  Courier 12 pt bold               bold
//   3     hp14p  ep14p  Courier 14 pt bold               bold, double height (plain
//                                                        ESC/P has no 14 point)
//   4     hpres1 epres1 Line Printer 16.67 cpi 8.5 pt    condensed 10 cpi (17 cpi),
//                       (the small font of the fixed     the nearest
//                       form)
//   5     hpres2 epres2 Courier 12 cpi 10 pt             12 cpi
//   6     hpres3 epres3 Courier italic                   italic
//   7     hpres4 epres4 CG Times 12 pt proportional      proportional
//
// The printers send the normal string after every text, so it undoes whatever
// the other slots switch on. The geometry strings serve the page printer in
// 0.1 mm and the HP form printer in PCL units (300 per inch): 5 mm from the
// top of the printable area, 4.2 mm a row and 2.5 mm a column, so that 66 rows
// and 80 columns stand on an A4 sheet; on an HP printer that is about 7 lines
// and 12 characters an inch, the pitch of the normal font.
Record printerCommands() {
  const std::string geometry = "050000042025";
  return {
      {"HPNORM", chained({"(12U", "(s0p12h10v0s0b4099T"})},
      {"HP12P", "(s0p10h12v0s3b4099T"},
      {"HP14P", "(s0p8.57h14v0s3b4099T"},
      {"HPRES1", "(s0p16.67h8.5v0s0b0T"},
      {"HPRES2", "(s0p12h10v0s0b4099T"},
      {"HPRES3", "(s0p10h12v1s0b4099T"},
      {"HPRES4", "(s1p12v0s0b4101T"},
      {"HPRES5", geometry},
      {"EPNORM", chained({"P", "F", "5", "W0", "w0", "p0\x12"})},  // DC2 ends condensed
      {"EP12P", "E"},
      {"EP14P", chained({"E", "w1"})},
      {"EPRES1", "P\x0f"},  // SI: condensed
      {"EPRES2", "M"},
      {"EPRES3", "4"},
      {"EPRES4", "p1"},
      {"EPRES5", geometry},
  };
}

// The page printer's font record: Courier New in the slots' sizes, so that
// rows and columns keep the line printer's pitch; 5 mm from the top and the
// left of the printable area, 4.2 mm a row and 2.5 mm a column in 0.1 mm.
Record pageFonts() {
  const std::string geometry = "050050042025";
  const std::pair<const char*, const char*> slots[] = {
      {"HPNORM", "10.Courier New"},        {"HP12P", "12.Courier New Fett"}, {"HP14P", "14.Courier New Fett"},
      {"HPRES1", " 8.Courier New"},        {"HPRES2", "10.Courier New"},     {"HPRES3", "10.Courier New Kursiv"},
      {"HPRES4", "12.Times New Roman"},    {"EPNORM", "10.Courier New"},     {"EP12P", "12.Courier New Fett"},
      {"EP14P", "14.Courier New Fett"},    {"EPRES1", " 8.Courier New"},     {"EPRES2", "10.Courier New"},
      {"EPRES3", "10.Courier New Kursiv"}, {"EPRES4", "12.Times New Roman"},
  };
  Record record;
  for (const auto& [field, font] : slots) record.push_back({field, std::string(font)});
  record.push_back({"HPRES5", geometry});
  record.push_back({"EPRES5", geometry});
  return record;
}

// Printers read form tables by name; the form manager's insertion copies by
// position within one table, so every form table keeps this order. Widths
// are what the form manager's edit panel shows.
Structure formFields() {
  return {
      text("SEITE", 2), text("NA", 2), text("PROMPT", 12), text("TEXT", 50), number("TFONT", 2), text("BEREICH", 2),
      text("FELD", 40), number("FFONT", 2), number("ZEILE", 6, 1),  // proposed decimals: half
                                                                    // rows place, since rows
                                                                    // turn into 0.1 mm by
                                                                    // multiplying
      number("SPALTE", 6, 1),                                       // proposed decimals: as ZEILE
  };
}

}  // namespace tables::layout
