/*
 * Builds a two-sided pension notice as a FormSpec and hands it to runForm. The presets fill
 * variables from the case, the lines offer them for editing, and the sides place the same
 * variables on paper by row and column, so what is typed over a preset reaches the print. The
 * variable names are the link between the three lists: a renamed one has to change in its preset,
 * its line and its place. There is no t18.
 */
#include "forms/forms.h"
#include "forms/internal/form_frame.h"
#include "forms/internal/working_values.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"

namespace forms {

using namespace rt::literals;

void FORENTE() {
  FormSpec form;
  const Labels line{16};
  form.title = "Änderungsanzeige Rentendienst"_cp850;
  form.presets = [] {
    // The pension service's reference number is typed; the case has none.
    const std::string rentenr = blanks(20);
    // The ten blanks are room to type: "Muster, Erika" becomes 23 characters long.
    const std::string deceased = joined("NAME", ", ", "VORNAME") + blanks(10);
    assign("t1", caseValue("ANSP_ANR"));
    // Room for the contact's whole name field behind the first name, to type in.
    assign("t2", atLeast(nameLine("ANSP_VNAME", "ANSP_NAME"),
                         caseTrimmed("ANSP_VNAME").size() + 1 + caseText("ANSP_NAME").size()));
    assign("t3", caseValue("ANSP_STR"));
    assign("t4", caseValue("ANSP_ORT"));
    assign("t5", caseValue("ANSP_TELP"));
    assign("t6", rentenr + blanks(10));
    assign("t7", deceased);
    assign("t8", caseValue("GEB_DATUM"));
    assign("t9", joined("STRASSE", ", ", "PLZ_ORT") + blanks(10));
    // A second variable for the same name, printed on row 36 where t7 prints on row 16; correcting
    // one line leaves the other as it was.
    assign("t10", deceased);
    assign("t11", caseValue("GESTORBEN"));
    assign("t12", joined("ANSP_NAME", ", ", "ANSP_VNAME") + blanks(5));
    assign("t13", joined("STRASSE", ", ", "PLZ_ORT") + blanks(5));
    assign("t14", caseValue("ANSP_KTOI"));
    assign("t15", caseValue("ANSP_BLZ"));
    assign("t16", caseValue("ANSP_BANKV"));
    assign("t17", caseValue("ANSP_KTO"));
    assign("t19", rt::today());
  };
  // Rows 18 and 19 hold two fields apiece, so the second is given column 55 outright and no label.
  form.lines = {line(5, "Ansprech-Partner", "t1"),
                line(6, "", "t2"),
                line(7, "", "t3"),
                line(8, "", "t4"),
                line(9, "", "t5"),
                line(10, "Post-Abr-Nr", "t6"),
                line(11, "Verstorbener", "t7"),
                line(12, "", "t9"),
                line(13, "Geburts-Datum", "t8"),
                line(14, "Verstorbener", "t10"),
                line(15, "Sterbe-Datum", "t11"),
                line(16, "Ansprech-Partner", "t12"),
                line(17, "", "t13"),
                line(18, "Konto", "t14"),
                {18, 55, "", "t15"},
                line(19, "", "t16"),
                {19, 55, "", "t17"},
                line(20, "Tages-Datum", "t19")};
  form.confirmationRow = 22;
  // The first inner list is the front of the sheet, the second the back, printed after the prompt
  // to turn it over.
  form.sides = {{at(0, 9, "t1"), at(1, 9, "t2", kName), at(2, 9, "t3", kStreet), at(4, 9, "t4", kWhole),
                 at(6, 19, "t5"), at(14, 9, "t6"), at(16, 9, "t7", kName), at(16, 67, "t8"),
                 at(18, 9, "t9", kStreetAndTown), at(36, 9, "t10", kName), at(36, 67, "t11")},
                {at(4, 20, "t12", kName), at(7, 20, "t13", kStreetAndTown), at(10, 20, "t14", kName), at(10, 51, "t15"),
                 at(13, 20, "t16", kWhole), at(13, 51, "t17"), at(31, 3, "t19")}};
  form.turnOver = "A C H T U N G :  FORMULAR UMDREHEN ... DANN ENTER...";
  form.clearBeforeTurnOver = true;
  runForm(form);
}

}  // namespace forms
