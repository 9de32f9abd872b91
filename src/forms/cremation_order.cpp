/*
 * Describes the cremation order and hands it to runForm. Date, firm, deceased and contact are
 * preset in t1 to t12 with t2a among them, then offered line by line and placed on the sheet under
 * the same names.
 */
#include "forms/forms.h"
#include "forms/internal/form_frame.h"
#include "forms/internal/town_titles.h"
#include "forms/internal/working_values.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "shell/firm.h"

namespace forms {

using namespace rt::literals;

void FOEINAE() {
  FormSpec form;
  const Labels line{20};
  form.title = cremationTitle();
  form.presets = [] {
    assign("t1", rt::today());
    // The sheet's lines are as long as the firm's name and street.
    assign("t2", atLeast(shell::firmSignature(), 18));
    assign("t2a", atLeast(shell::firmStreet(), 18));
    assign("t3", shell::firmTown());
    assign("t4", caseValue("NAME"));
    assign("t5", caseValue("VORNAME"));
    assign("t6", caseValue("GEB_NAME"));
    assign("t7", caseValue("STRASSE"));
    assign("t8", caseValue("PLZ_ORT"));
    assign("t9", nameLine("ANSP_VNAME", "ANSP_NAME"));
    assign("t10", joined("ANSP_STR", ", ", "ANSP_ORT"));
    // The trailing blanks bring this text to the 28 characters of the next one; its umlaut needs
    // the code page conversion.
    assign("t11", "Stille Einäscherung         "_cp850);
    assign("t12", "Urne wird von uns abgeholt !");
  };
  form.lines = {line(1, "Datum", "t1"),    line(2, "Beerdigungsinstitut", "t2"),
                line(3, "", "t2a"),        line(4, "", "t3"),
                line(5, "Name", "t4"),     line(6, "Vorname", "t5"),
                line(7, "Geb-Name", "t6"), line(8, "wohnhaft gewesen", "t7"),
                line(9, "", "t8"),         line(10, "Veranlasser", "t9"),
                line(11, "", "t10"),       line(12, "Zusatztext", "t11"),
                line(13, "", "t12")};
  // The rule given with a value has to fit how it was put together: t10 is joined as street, then
  // town.
  form.sides = {{at(0, 62, "t1"), at(1, 10, "t2", kWhole), at(2, 10, "t2a", kStreet), at(3, 10, "t3", kWhole),
                 at(8, 13, "t4", kSurname), at(8, 52, "t5", kFirstNames), at(10, 26, "t6"), at(12, 26, "t7", kStreet),
                 at(14, 26, "t8", kWhole), at(16, 26, "t9", kName), at(18, 26, "t10", kStreetAndTown), at(54, 8, "t11"),
                 at(55, 8, "t12")}};
  runForm(form);
}

}  // namespace forms
