/*
 * Paints the screen that stands behind a sub-menu: a header of six rows in two halves of 40
 * columns, below it a still picture of the main menu on the left and a cleared area on the right.
 * Small helpers build the rows as text already padded to its width, and writeRows puts a block of
 * them on the shared console. The drawing functions change that console's current colour as they
 * go and do not put the old one back; drawSubMenuBackdrop ends by setting the cFarbe colours.
 */
#include "shell/internal/backdrop.h"

#include <array>
#include <optional>
#include <vector>

#include "rt/console/console.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "shell/firm.h"
#include "shell/settings.h"
#include "shell/workstations.h"

namespace shell {

namespace {

using namespace rt::literals;

constexpr std::size_t kHalf = 40;
constexpr std::size_t kPictureWidth = 42;

// The sample firm's name line, as the installations made without a firm's
// own data have always shown it.
constexpr std::string_view kSampleFirmLine = "    VEREZOVAVIZEZIRIZUVAD - VORLANDTKE  ";
// A name that leaves no blank at either edge of its half goes on two rows.
constexpr std::size_t kNameWidth = kHalf - 2;

// The min keeps the unsigned subtraction from wrapping when the text is longer than the half. An
// odd rest goes to the right: 11 characters get 14 blanks before and 15 after.
std::string centred(std::string_view text) {
  return rt::padRight(std::string((kHalf - std::min(kHalf, text.size())) / 2, ' ') + std::string(text), kHalf);
}

// Rows 1 and 2 of the left half: the installation's firm, its whole name;
// blank while its file cannot be read, which the start has told.
std::array<std::string, 2> firmRows(const std::optional<Firm>& own) {
  if (!own) return {std::string(kHalf, ' '), std::string(kHalf, ' ')};
  // The fixed line has 4 blanks before the name and 2 after, where centred() would give 3 and 3,
  // so it is returned as it stands.
  if (*own == sampleFirm()) return {std::string(kSampleFirmLine), std::string(kHalf, ' ')};
  const std::string& name = own->name;
  if (name.size() <= kNameWidth) return {centred(name), std::string(kHalf, ' ')};
  // The search starts at index 38, since a blank there still leaves 38 characters for the first
  // row.
  std::size_t cut = name.find_last_of(' ', kNameWidth);
  // Without a blank, or when the rest would be too long for the second row, the name is split hard
  // at 38. With 50 characters and the last usable blank at index 5 the rest would be 44, so the
  // rows get 38 and 12.
  if (cut == std::string::npos || name.size() - cut - 1 > kNameWidth) cut = kNameWidth;
  // After a cut at a blank the second part still begins with that blank; trim drops it before
  // centring.
  return {centred(rt::trim(name.substr(0, cut))), centred(rt::trim(name.substr(cut)))};
}

// Nothing is cleared first, so callers pad each row to its full width to cover what stood there.
void writeRows(int column, const std::vector<std::string>& rows, int firstRow = 0) {
  rt::console::Console& console = rt::console::console();
  for (std::size_t i = 0; i < rows.size(); ++i) console.write(firstRow + static_cast<int>(i), column, rows[i]);
}

std::string modeLine() {
  // Any text in cLon that does not begin with a capital L reads as network.
  return settingText(var::cLon).starts_with("L") ? "    Sie arbeiten LOKAL                  "
                                                 : "    Sie arbeiten im Netzwerk            ";
}

// The main menu as it looks behind a sub-menu's box: a picture only.
std::vector<std::string> picture(bool dataMenu, bool euroLine) {
  // The texts with umlauts are in CP850, where a character is one byte, so that string length and
  // screen columns agree.
  std::vector<std::string> items = {"1  Verwalten der Daten",
                                    std::string("2  Übersichten / Statistiken"_cp850),
                                    "3  Korrespondenz",
                                    "4  Formulardruck",
                                    "5  Terminkalender",
                                    "6  Kassenbuch",
                                    dataMenu ? "7  Archivierung" : "7  Programm/Datenpflege",
                                    std::string("8  Jahresabschluß"_cp850),
                                    std::string("9  Vorverträge"_cp850),
                                    "S  Sonstige Programme",
                                    std::string("P  Prüflauf"_cp850)};
  if (!dataMenu && euroLine) items.push_back("X  DM/EURO-Umschaltung");
  // Heading, blank row and 11 or 12 items make 13 or 14 rows; filled up to 19 and drawn from row
  // 6, the picture ends on row 24.
  std::vector<std::string> rows = {rt::padRight("    [   H A U P T A U S W A H L   ]", kPictureWidth),
                                   std::string(kPictureWidth, ' ')};
  for (const std::string& item : items) rows.push_back(rt::padRight("      " + item, kPictureWidth));
  while (rows.size() < 19) rows.push_back(std::string(dataMenu ? kPictureWidth : kHalf, ' '));
  return rows;
}

}  // namespace

std::string headerColour() { return colourString({"N", "BG", "W", "N", "W", "N"}); }

std::string pictureColour() { return colourString({"N", "W", "W", "N", "W", "N"}); }

void drawLeftHeader() {
  rt::console::console().setColour(headerColour());
  // While there is no firm to show, rows 1 to 4 are still written, as blanks, so that no earlier
  // text stays.
  const std::optional<Firm> own = shownFirm();
  const std::array<std::string, 2> name = firmRows(own);
  writeRows(0, {std::string(kHalf, ' '), name[0], name[1], centred(own ? firmStreet(*own) : ""),
                centred(own ? firmTown(*own) : ""),
                rt::padRight(workstationLine(settingText(var::cNetver), settingText(var::cQZver)), kHalf)});
}

void drawRightHeader(bool marker) {
  const std::string weekday = "   " + rt::weekdayName(rt::today().dayOfWeek());
  // With the marker the weekday is padded to 36 columns; xdmeu, the slash, cLon and a blank take
  // the last 4 if both values are one character long.
  const std::string weekdayLine =
      marker ? rt::padRight(weekday, 36) + settingText(var::xdmeu) + "/" + settingText(var::cLon) + " "
             : rt::padRight(weekday, kHalf);
  const std::string version = marker ? "    Version vom " + settingText(var::cVersionsDatum) : "";
  // Set again here because drawSubMenuBackdrop switches to the picture's colour between the two
  // header halves.
  rt::console::console().setColour(headerColour());
  writeRows(kHalf, {std::string(kHalf, ' '), rt::padRight(weekdayLine, kHalf), std::string(kHalf, ' '),
                    rt::padRight("   " + rt::today().text() + "     " + rt::timeText(), kHalf),
                    rt::padRight(version, kHalf), modeLine()});
}

void drawSubMenuBackdrop(bool dataMenu, bool euroLine, bool marker) {
  rt::console::Console& console = rt::console::console();
  drawLeftHeader();
  console.setColour(pictureColour());
  writeRows(0, picture(dataMenu, euroLine), 6);
  drawRightHeader(dataMenu || marker);
  console.setColour("N/W");
  // Has to follow the picture, whose rows can reach column 41; cleared earlier, the right half
  // would keep two columns in the picture's colour.
  console.clear(6, 40, rt::console::kLastRow, rt::console::kLastColumn);
  console.setColour(settingText(var::cFarbe));
}

}  // namespace shell
