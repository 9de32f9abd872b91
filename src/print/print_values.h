#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rt/core/value.h"

namespace rt::db {
class WorkArea;
}

namespace print {

// The print state and the settings it reads are program-wide named values that
// the settings loader declares and callers change for a run. A value that is
// not declared yet (or holds nothing) reads as the loader's default.
std::string textValue(std::string_view name, std::string_view fallback);
double numberValue(std::string_view name, double fallback = 0);
void setValue(std::string_view name, rt::Value value);

// The text of a character or memo value; empty for any other.
std::string textOf(const rt::Value& value);

// cLPT beginning with "LPTA": the page printer instead of the line printer.
bool pagePrinterSelected();
// cLPT beginning with "LPT1": form feeds reach the line printer.
bool firstPortSelected();
// cLPTSCR: "P" while a page printer job of mode 2 is open.
bool printingOnPage();
void setPrintingOnPage(bool on);
// lSeiteLeer: nothing went on the current page yet.
bool pageEmpty();
void setPageEmpty(bool empty);
// cBriefKopf: letterhead picture of the next letter, "n" for none.
std::string letterhead();
void setLetterhead(std::string_view name);
// cDrucker in upper case beginning with "HP"; Epson otherwise.
bool hpPrinter();
// aFonts: font names a caller set for Sage's page output; empty for the default list.
std::vector<std::string> fontList();
// aPenPos: the point where the last text placed on the page ended.
void setPenPosition(double x, double y);
// Sage's font on the page: the first of the names a caller set in aFonts, the
// default list's first where none is set. Valid while aFonts stays as it is.
std::string_view sageFont();

// nPoffY, nPoffX, nPpZ, nPpS: offsets and pitches of a layout's rows and
// columns, 0.1 mm on the page printer, printer units on an HP line printer.
struct Geometry {
  double offsetY = 100;
  double offsetX = 100;
  double rowPitch = 0;
  double columnPitch = 0;
};
Geometry geometry();
void setGeometry(const Geometry& geometry);

// The printer a settings record names, in force at once: the pitches of f08,
// the port of f10 and the kind of f11. A port not beginning with "LPT" or a
// kind other than "HP" and "EP" leaves the one in force.
void takePrinterSettings(const rt::db::WorkArea& settings);

}  // namespace print
