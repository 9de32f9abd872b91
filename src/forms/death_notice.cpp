/*
 * Describes the death notice and hands it to runForm. The presets fill t1 to t14 from the case,
 * with blanks where it supplies nothing, and the lines and the sides refer to them by name. The
 * deceased and the spouse go through the same helper, so both names are built alike.
 */
#include "forms/forms.h"
#include "forms/internal/form_frame.h"
#include "forms/internal/town_titles.h"
#include "forms/internal/working_values.h"

namespace forms {

namespace {

// A birth name counts when its first five characters are not all blanks.
std::string nameWithBirthName(std::string_view firstName, std::string_view name, std::string_view birthName) {
  std::string line = nameLine(firstName, name);
  // The comparison needs the field with its blanks: a text shorter than five characters never
  // equals five blanks and would count as a birth name. "Schmidt" adds " geb.Schmidt", with no
  // blank after the point.
  if (caseText(birthName).substr(0, 5) != blanks(5)) line += " geb." + caseTrimmed(birthName);
  return rt::padRight(line, 60);
}

}  // namespace

void FOSTERBO() {
  FormSpec form;
  const Labels line{14, 1};
  form.title = deathNoticeTitle();
  form.presets = [] {
    assign("t1", nameWithBirthName("VORNAME", "NAME", "GEB_NAME"));
    assign("t2", caseValue("BERUF"));
    assign("t3", caseValue("KONF"));
    assign("t4", joined("PLZ_ORT", ", ", "STRASSE"));
    assign("t5", caseValue("GESTORBEN"));
    // Hour and minute are not taken from the case; each starts as two blanks.
    assign("t6", blanks(2));
    assign("t7", blanks(2));
    assign("t8", caseValue("VERST_IN1"));
    assign("t9", caseValue("VERST_IN2"));
    assign("t10", caseValue("VERST_IN3"));
    assign("t11", caseValue("GEB_DATUM"));
    assign("t12", caseValue("GEB_IN"));
    assign("t13", nameWithBirthName("EH_VNAME", "EH_NAME", "EH_GEBN"));
    assign("t14", blanks(60));
  };
  form.lines = {line(1, "Verstorbener", "t1"),
                line(2, "Beruf", "t2"),
                line(3, "Religion", "t3"),
                line(4, "wohnhaft in", "t4"),
                line(5, "gestorben am", "t5"),
                line(6, "    Stunde", "t6"),
                line(7, "    Minute", "t7"),
                // The whole town, the field moved right for a long one.
                {8, 1, atLeast("in " + officesTown(), 14), "t8"},
                line(9, "", "t9"),
                line(10, "", "t10"),
                line(11, "geboren am", "t11"),
                line(12, "        in", "t12"),
                line(13, "Ehe-P.  Name", "t13"),
                line(14, "        Beruf", "t14")};
  // Here the town comes before the street in t4, the reverse of the cremation order, hence
  // kTownAndStreet.
  form.sides = {{at(5, 6, "t1", kName), at(7, 6, "t2"), at(7, 55, "t3"), at(10, 15, "t4", kTownAndStreet),
                 at(13, 11, "t5"), at(15, 59, "t6"), at(15, 67, "t7"), at(17, 19, "t8"), at(20, 19, "t9"),
                 at(22, 19, "t10"), at(25, 30, "t11"), at(27, 19, "t12"), at(32, 6, "t13", kName), at(35, 6, "t14")}};
  runForm(form);
}

}  // namespace forms
