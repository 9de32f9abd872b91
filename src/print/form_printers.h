#pragma once

#include <string>
#include <string_view>

namespace print {

// The text-mode form printers: a form table's elements at HP cursor positions
// on the line printer, in the fonts of the printer-command table.

// Asks the form's input elements on console question screens, then prints
// the form: on the line printer, or as positioned text into "blattdr.txt" when
// `output` begins with "S". `codePage` beginning with "A" prints the texts in
// the Windows code page. The caller's work area is selected again at the end.
void BlattDR_(std::string_view form, std::string_view output = {}, std::string_view codePage = {});

// Prints the fixed form table "blatt1" from the case in work area 1: labels in
// the small font hpres1, values in the normal font.
void Blatt1DR();

// The long form of a marital-status or confession code ("vh": "verheiratet");
// any other text unchanged.
std::string Kurzlang(std::string_view code);

// Positions the HP printer at a row and column (rows of 80 and more, and their
// columns, in printer units) and sets the counters there; nothing for Epson.
bool ZS_(double row, double column);
// Prints a text in the font of a control string, then the normal font again;
// the counters count the text only.
void Fdr_(std::string_view text, std::string_view font, std::string_view normalFont);

}  // namespace print
