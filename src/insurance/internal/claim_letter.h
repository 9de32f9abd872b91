#pragma once

#include <string>
#include <vector>

#include "print/envelope_position.h"
#include "rt/core/memvars.h"
#include "rt/db/workarea.h"
#include "shell/firm.h"

namespace insurance {

// The printer kind's control strings for the claim letters, read from the
// printer-command table in work area 9 with cDrucker stored back in upper
// case: declared as z12p, z14p and znorm for Z1214 while the object lives.
class LetterCodes {
 public:
  // `keepGeometry`: the print state's offsets and pitches stay as they are.
  explicit LetterCodes(bool keepGeometry);
  // ESC and the 12-point bold string, ESC and the normal one.
  const std::string& bold() const { return bold_; }
  const std::string& normal() const { return normal_; }

 private:
  rt::Memvars::PrivateScope scope_;
  std::string bold_;
  std::string normal_;
};

// The case as a claim letter names it: fields of the case record, and the
// case number as the letter prints it.
struct LetterCase {
  std::string vorname, name, todesurs;
  std::string ansp_bez, ansp_anr, ansp_vname, ansp_name, ansp_str, ansp_ort, ansp_bankv, ansp_blz, ansp_kto;
  std::string number;
};
// The current record of work area 1, its number six wide.
LetterCase currentCase();

// The office that handles a case, by the third and fourth character of its
// number written six wide; the head office for all others.
shell::OfficeFooter officeFooter(double caseNumber);

// The claims dialog prints its letters in the letters' way; the text-mode
// screens print the cheque notice on every port and the deceased at the
// foot for every payment route.
enum class LetterStyle { Dialog, TextMode };

// Puts the claim letter of the insurance line `line` on the switched-on
// printer, item by item in ascending rows and columns.
void placeLetter(const rt::db::WorkArea& line, const LetterCase& letterCase, const LetterCodes& codes,
                 LetterStyle style);

// One envelope: the deceased's name, then the insurer's four address lines.
struct Envelope {
  std::string deceased, name1, name2, strasse, plz_ort;
};
Envelope envelopeOf(const rt::db::WorkArea& line, const std::string& deceased);

// The envelopes in landscape, one a sheet or page, the address at
// `position`; a line printer of the kind "HP" is turned and turned back.
// `letterStart`: switched on as letters are (else as lists are: a line
// printer that is not ready can be given up, and then nothing is printed).
void printEnvelopes(const std::vector<Envelope>& envelopes, print::EnvelopePosition position, bool letterStart);

}  // namespace insurance
