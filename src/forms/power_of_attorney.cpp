/*
 * Fills a one-sided letter from an insurer's address and the case: the insurer is picked by key,
 * the presets add two names and the client's street and town, and runForm shows the lines, asks
 * for confirmation and prints.
 */
#include "forms/forms.h"
#include "forms/internal/form_frame.h"
#include "forms/internal/working_values.h"
#include "rt/core/codepage.h"

namespace forms {

namespace {

using namespace rt::literals;

// Names fill a box of 29 characters; a longer one keeps its length.
std::string boxedName(std::string_view firstName, std::string_view name) {
  // "Anna" with a surname of 23 letters makes 28 characters and gets one blank; with 25 letters it
  // makes 30 and is returned unpadded.
  const std::string joinedName = nameLine(firstName, name);
  return joinedName.size() >= 29 ? joinedName : rt::padRight(joinedName, 29);
}

}  // namespace

void DRVOLL() {
  FormSpec form;
  const Labels line{17};
  form.title = "Drucken Vollmacht";
  form.mask = "1000100";
  form.pick = InsurerPick::SetAnew;
  form.presets = [] {
    assign("zeile1", boxedName("VORNAME", "NAME"));
    assign("zeile2", boxedName("ANSP_VNAME", "ANSP_NAME"));
    assign("aansp_str", caseTrimmed("ANSP_STR"));
    assign("aansp_ort", caseTrimmed("ANSP_ORT"));
  };
  // The insurer's lines come first, from row 5; the case's own lines start at row 11 to stay below
  // them.
  form.lines = insurerLines(5);
  form.lines.insert(form.lines.end(),
                    {line(11, "Vor- u. Nachname", "zeile1"), line(13, "Vollmachtgeber", ""), line(14, "Name", "zeile2"),
                     line(15, "Straße"_cp850, "aansp_str"), line(16, "Ort", "aansp_ort")});
  form.confirmation = "Alle Eingaben O.K ?  (j/n/a) ";
  form.confirmationRow = 21;
  form.paper = Paper::Letter;
  form.sides = {{at(5, 5, "aname1"), at(6, 5, "aname2"), at(7, 5, "astr"), at(9, 5, "aplz_ort"),
                 at(11, 25, "zeile1", kName), at(26, 48, "zeile2", kName), at(27, 48, "aansp_str", kStreet),
                 at(28, 48, "aansp_ort", kWhole)}};
  runForm(form);
}

}  // namespace forms
