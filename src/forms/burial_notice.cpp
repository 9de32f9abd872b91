/*
 * Describes the burial notice and hands it to runForm. The presets fill the working values t1 to
 * t9 from the case and the firm, the lines offer them under their labels, and the sides place them
 * by row and column. The three parts are tied together by the values' names alone, so a name
 * changed in one must change in the others.
 */
#include "forms/forms.h"
#include "forms/internal/form_frame.h"
#include "forms/internal/town_titles.h"
#include "forms/internal/working_values.h"
#include "rt/expr/conversions.h"

namespace forms {

void FOFRIEDB() {
  FormSpec form;
  const Labels line{20};
  form.title = burialNoticeTitle();
  form.firmData = true;
  form.presets = [] {
    assign("t1", nameLine("VORNAME", "NAME") + blanks(20));
    assign("t2", caseValue("GEB_DATUM"));
    assign("t3", caseValue("GESTORBEN"));
    assign("t4", firmName() + ", " + firmPlace());
    assign("t5", caseValue("BEERD_DAT"));
    assign("t6", rt::expr::str(caseValue("BEERD_ZEIT").numberWithFormat(), 5, 2));
    assign("t7", caseValue("BEIFRIED"));
    // Name, street and town keep their commas, empty or not: the line printer
    // spares each part by its own rule, found by its place between them.
    assign("t8", nameLine("ANSP_VNAME", "ANSP_NAME") + "," + caseTrimmed("ANSP_STR") + "," + caseTrimmed("ANSP_ORT"));
    // The remark has no source in the case and starts as 50 blanks.
    assign("t9", blanks(50));
  };
  form.lines = {
      line(1, "Verstorbener", "t1"),       line(2, "Geburtsdatum", "t2"),      line(3, "Sterbedatum", "t3"),
      line(4, "Bestattungsuntern.", "t4"), line(5, "Beerdigungs-Datum", "t5"), line(6, "            Zeit", "t6"),
      line(7, "Friedhof", "t7"),           line(8, "Auftrag-Geber", "t8"),     line(9, "Bemerkung", "t9")};
  // The three rules of t8 follow the order of its parts: names, street, town.
  form.sides = {{at(12, 18, "t1", kName), at(12, 56, "t2"), at(12, 67, "t3"), at(16, 41, "t4", kWhole),
                 at(19, 39, "t5"), at(19, 55, "t6"), at(21, 10, "t7"),
                 at(48, 8, "t8", {Spare::Names, Spare::Street, Spare::Nothing}), at(59, 18, "t9")}};
  runForm(form);
}

}  // namespace forms
