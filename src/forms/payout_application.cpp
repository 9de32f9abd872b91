/*
 * Fills and prints a one-page application for paying out a death benefit, addressed to an insurer
 * picked at the start. The presets set t1 to t21 from the case, the settings and the firm's data;
 * the entry lines offer them below the insurer's address, and the side places both on letter
 * paper. A value therefore appears under the same name in the presets, the lines and the side, and
 * runForm takes the finished FormSpec through entry and printing.
 */
#include "forms/forms.h"
#include "forms/internal/form_frame.h"
#include "forms/internal/working_values.h"
#include "rt/core/codepage.h"
#include "shell/firm.h"

namespace forms {

namespace {

using namespace rt::literals;

// The town of the firm's postcode-and-town line.
std::string firmTown() {
  // Trimmed first, since a padded line without a postcode would otherwise be split at its padding
  // and give an empty town. "37415 Quellbrunn-Nord" is cut at the first blank and gives
  // "Quellbrunn-Nord"; a line without a blank is returned whole.
  const std::string town = rt::trimRight(text("zbestort"));
  const std::size_t blank = town.find(' ');
  return rt::trimLeft(blank == std::string::npos ? town : town.substr(blank));
}

}  // namespace

void FOSTGELD() {
  FormSpec form;
  // The longest label, "Versichere Person", has 17 characters; the fields after these labels begin
  // at column 23.
  const Labels line{17};
  form.title = "Antrag-Auszahlung Sterbegeld";
  form.headBlanks = " ";
  form.mask = "1000100";
  form.firmData = true;
  // On another pass the insurer's address is read again, while what was typed into the form's own
  // fields stays.
  form.pick = InsurerPick::KeepValues;
  form.presets = [] {
    assign("t1", nameLine("VORNAME", "NAME"));
    assign("t2", caseValue("GEB_DATUM"));
    // t3 to t6, t8 and t9 have no source in the case; the number of blanks sets how much can be
    // typed.
    assign("t3", blanks(20));
    assign("t4", blanks(10));
    assign("t5", blanks(20));
    assign("t6", blanks(10));
    assign("t7", caseValue("GESTORBEN"));
    assign("t8", blanks(25));
    assign("t9", blanks(25));
    assign("t10", shell::firm().name);
    assign("t11", rt::trimRight(text("zbeststr")));
    assign("t12", rt::trimRight(text("zbestort")));
    assign("t13", rt::trimRight(text("zbestblz")));
    assign("t14", rt::trimRight(text("zbestbank")));
    // The added blank keeps the field one character wide even when the town is empty.
    assign("t15", firmTown() + " ");
    assign("t16", rt::trimRight(text("zbestkto")));
    assign("t17", shell::firmSignature());
    assign("t18", caseValue("TODESURS"));
    assign("t19", nameLine("ANSP_VNAME", "ANSP_NAME"));
    assign("t20", caseTrimmed("ANSP_STR"));
    assign("t21", caseTrimmed("ANSP_ORT"));
  };
  form.lines = insurerLines(1);
  // The form's own lines start at row 6, below the insurer's. Rows 16 and 17 hold two fields each:
  // the left one has columns 23 to 39 before the right one begins at 40.
  form.lines.insert(form.lines.end(), {line(6, "Versichere Person", "t1"),
                                       line(7, "geb. am", "t2"),
                                       line(8, "Vers-Schein-Nr", "t3"),
                                       {8, 45, "Sterbegeld", "t4"},
                                       line(9, "Vers-Schein-Nr", "t5"),
                                       {9, 45, "Sterbegeld", "t6"},
                                       line(10, "Sterbedatum", "t7"),
                                       line(11, "Sonstiges", "t8"),
                                       line(12, "", "t9"),
                                       line(13, "Empfänger"_cp850, "t10"),
                                       line(14, "", "t11"),
                                       line(15, "", "t12"),
                                       line(16, "Bankverbindung", "t13"),
                                       {16, 40, "", "t14"},
                                       line(17, "", "t15"),
                                       {17, 40, "", "t16"},
                                       line(18, "", "t17"),
                                       line(19, "Todesursache", "t18"),
                                       line(20, "Auftraggeber", "t19"),
                                       line(21, "", "t20"),
                                       line(22, "", "t21")});
  // Answering n leads back through the entry, a ends the form.
  form.confirmation = "Alle Eingaben O.K ?  (j/n/a) ";
  form.paper = Paper::Letter;
  form.sides = {
      {at(5, 6, "aname1"),        at(6, 6, "aname2"),        at(7, 6, "astr"),           at(9, 6, "aplz_ort"),
       at(13, 25, "t1", kName),   at(13, 58, "t2"),          at(14, 27, "t3"),           at(14, 58, "t4"),
       at(15, 27, "t5"),          at(15, 58, "t6"),          at(18, 24, "t7"),           at(20, 51, "t8"),
       at(21, 51, "t9"),          at(25, 18, "t10", kWhole), at(26, 14, "t11", kStreet), at(26, 48, "t12", kWhole),
       at(28, 14, "t13"),         at(28, 48, "t14"),         at(29, 14, "t15"),          at(29, 48, "t16"),
       at(30, 14, "t17", kWhole), at(36, 15, "t18"),         at(39, 10, "t19", kName),   at(40, 10, "t20", kStreet),
       at(41, 10, "t21", kWhole)}};
  runForm(form);
}

}  // namespace forms
