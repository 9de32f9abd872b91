/*
 * Builds the two notices of a death to the registry office, one for a death at home and one for a
 * death in hospital. Both follow the same path: presets fill the variables t1 onwards from the
 * case or with blanks to type in, the lines offer them on two screen pages, and a single printed
 * side places them by row and column. The small helpers compose the values that both forms need,
 * so a change to one of them alters both sheets. The numbering is separate for each form: t3 is a
 * free line in FOKESTHA but the occupation in FOKESTKH.
 */
#include "forms/forms.h"
#include "forms/internal/form_frame.h"
#include "forms/internal/town_titles.h"
#include "forms/internal/working_values.h"
#include "rt/core/codepage.h"
#include "shell/firm.h"

namespace forms {

namespace {

using namespace rt::literals;

// Wide enough for the longest labels, such as "Staatsangehörigkeit", which is 19 characters
// because code page 850 stores the umlaut in one byte. With lines starting at column 5, the values
// begin at column 26.
constexpr std::size_t kLabelWidth = 20;

// The padding to 40 leaves room to type a longer name over the preset. "Erika Muster" has 12
// characters and gets 28 blanks.
std::string paddedName(std::string_view firstName, std::string_view name) {
  return rt::padRight(nameLine(firstName, name), 40);
}

// The comma is put in unconditionally, so it stands even when the birthplace is empty; joined,
// used by the helpers below, leaves its separator out when both fields are empty.
std::string birth() { return caseDate("GEB_DATUM") + ", " + caseText("GEB_IN"); }

// Town first, with no blank after the comma. The places that print this value use kTownAndStreet,
// so the order here and that constant have to change together.
std::string home() { return joined("PLZ_ORT", ",", "STRASSE"); }

std::string placeOfDeath() { return joined("VERST_IN1", ", ", "VERST_IN2"); }

// Not padded, unlike paddedName: the field on the screen is as long as the name itself.
std::string clientName() { return nameLine("ANSP_VNAME", "ANSP_NAME"); }

// Street first, the reverse of home, and therefore printed with kStreetAndTown.
std::string clientAddress() { return joined("ANSP_STR", ", ", "ANSP_ORT"); }

}  // namespace

// The notice for a death at home. What the case does not record, such as the registry office of
// birth or the notary, is preset with blanks whose number fixes how much can be typed.
void FOKESTHA() {
  FormSpec form;
  const Labels line{kLabelWidth};
  form.title = homeDeathTitle();
  form.presets = [] {
    assign("t1", paddedName("VORNAME", "NAME"));
    assign("t2", caseValue("GEB_NAME"));
    assign("t3", blanks(35));
    assign("t4", caseValue("BERUF"));
    assign("t5", blanks(8));
    assign("t6", caseValue("KONF"));
    assign("t7", caseValue("STAATSAN"));
    assign("t8", home());
    assign("t9", caseValue("GESTORBEN"));
    assign("t10", placeOfDeath());
    assign("t11", caseValue("TOTENSCH"));
    assign("t12", blanks(30));
    assign("t13", birth());
    assign("t14", blanks(40));
    assign("t15", paddedName("EH_VNAME", "EH_NAME"));
    assign("t16", caseValue("EH_GEBN"));
    assign("t17", caseValue("EH_STR"));
    assign("t18", caseValue("EH_ORT"));
    assign("t19", blanks(35));
    assign("t20", blanks(35));
    assign("t21", blanks(30));
    assign("t22", clientName());
    assign("t23", clientAddress());
    // Four lines of 40 for the estate, which share the one label on the first of them.
    for (const char* name : {"t24", "t25", "t26", "t27"}) assign(name, blanks(40));
    assign("t28", blanks(10));
    for (const char* name : {"t29", "t30", "t31"}) assign(name, blanks(30));
  };
  // The last argument 2 puts a line on the second page; the others belong to the first. The order
  // of the list is the order in which Enter walks through the fields, so t3 and t20 are reached
  // after t31 despite their numbers.
  form.lines = {line(1, "Verstorbener", "t1"), line(2, "Geb-Name", "t2"), line(3, "Beruf", "t4"),
                line(4, "Akad. Grad", "t5"), line(5, "Konfession", "t6"), line(6, "Staatsangehörigkeit"_cp850, "t7"),
                line(7, "Wohnort, Wohnung", "t8"), line(8, "Todestag", "t9"), line(9, "Todesort", "t10"),
                line(10, "Arzt", "t11"), line(11, "", "t12"), line(12, "Geb-Tag und Ort", "t13"),
                line(13, "Geb-Standesamt", "t14"), line(14, "Ehegatte: Name", "t15"),
                line(15, "          Geb-Name", "t16"), line(16, "          Straße"_cp850, "t17"),
                line(17, "          Ort", "t18"), line(18, "Eheschließung"_cp850, "t19"), line(19, "Fam-Buch", "t21"),
                line(20, "Auskunft", "t22"), line(21, "", "t23"), line(2, "Nachlaß"_cp850, "t24", 2),
                line(3, "", "t25", 2), line(4, "", "t26", 2), line(5, "", "t27", 2), line(6, "Amtsgericht", "t28", 2),
                line(7, "Notar", "t29", 2), line(8, "Versorgungsamt", "t30", 2), line(9, "Anzeigender", "t31", 2),
                // Both print in the blank lines of the sheet that the case cannot fill.
                line(10, "", "t3", 2), line(11, "", "t20", 2)};
  // Rows are used twice, for instance row 2 by t2 and by t24, so the pages cannot share a screen.
  // Each is read on its own, and PgDn leads from the first to the second.
  form.pagePerRead = true;
  // Rows and columns count from zero. The names and addresses carry a constant that tells the
  // layout which parts they consist of, for when the room is too narrow.
  form.sides = {{at(4, 40, "t1", kName),
                 at(5, 40, "t2"),
                 at(6, 40, "t3"),
                 at(10, 40, "t4"),
                 at(12, 46, "t5"),
                 at(14, 40, "t6"),
                 at(16, 46, "t7"),
                 at(17, 40, "t8", kTownAndStreet),
                 at(19, 40, "t9"),
                 at(21, 40, "t10"),
                 at(24, 52, "t11"),
                 at(25, 52, "t12"),
                 at(27, 40, "t13"),
                 at(29, 40, "t14"),
                 at(33, 40, "t15", kName),
                 at(34, 40, "t16"),
                 at(35, 40, "t17", kStreet),
                 at(36, 40, "t18", kWhole),
                 at(38, 40, "t19"),
                 at(39, 40, "t20"),
                 at(41, 47, "t21"),
                 at(48, 40, "t22", kName),
                 at(49, 40, "t23", kStreetAndTown),
                 at(51, 40, "t24"),
                 at(52, 40, "t25"),
                 at(53, 40, "t26"),
                 at(54, 40, "t27"),
                 at(56, 62, "t28"),
                 at(58, 42, "t29"),
                 at(60, 40, "t30"),
                 at(62, 40, "t31")}};
  runForm(form);
}

// The notice for a death in hospital. It differs from the one at home in asking for more about the
// spouse and in adding the firm's own name and address on page two.
void FOKESTKH() {
  FormSpec form;
  const Labels line{kLabelWidth};
  form.title = hospitalDeathTitle();
  form.presets = [] {
    assign("t1", paddedName("VORNAME", "NAME"));
    assign("t2", caseValue("GEB_NAME"));
    assign("t3", caseValue("BERUF"));
    assign("t4", blanks(8));
    assign("t5", birth());
    assign("t6", blanks(40));
    assign("t7", caseValue("KONF"));
    assign("t8", caseValue("STAATSAN"));
    assign("t9", home());
    assign("t10", blanks(40));
    assign("t11", blanks(35));
    assign("t12", paddedName("EH_VNAME", "EH_NAME"));
    assign("t13", caseValue("EH_GEBN"));
    assign("t14", caseValue("EH_GEBD"));
    assign("t15", caseValue("EH_GEST"));
    // t15, t16 and t17 print side by side on row 27. From column 38 these 25 characters end at
    // column 62, well before t17 at 71, whose seven end at 77.
    assign("t16", blanks(25));
    assign("t17", blanks(7));
    assign("t18", placeOfDeath());
    assign("t19", caseValue("GESTORBEN"));
    assign("t20", caseValue("TOTENSCH"));
    assign("t21", blanks(30));
    assign("t22", clientName());
    assign("t23", clientAddress());
    // The firm's name and address come from the shell's settings, not from the case, so they are
    // the same for whichever case is chosen.
    assign("t24", shell::firm().name);
    assign("t25", shell::firmStreet() + ", " + shell::firmTown());
    // t30 is left out of the loop because it prints at column 61, where 40 characters would run to
    // column 100; it gets ten instead.
    for (const char* name : {"t26", "t27", "t28", "t29", "t31", "t32"}) assign(name, blanks(40));
    assign("t30", blanks(10));
  };
  form.lines = {line(1, "Verstorbener", "t1"),
                line(2, "Geb-Name", "t2"),
                line(3, "Beruf", "t3"),
                line(4, "Akad. Grad", "t4"),
                line(5, "Geb-Tag und Ort", "t5"),
                line(6, "Geb-Standesamt", "t6"),
                line(7, "Konfession", "t7"),
                line(8, "Staatsangehörigkeit"_cp850, "t8"),
                line(9, "Wohnort, Wohnung", "t9"),
                line(10, "Eheschließung"_cp850, "t10"),
                line(11, "Familienbuch", "t11"),
                line(12, "Ehegatte Name", "t12"),
                line(13, "         Geb-Name", "t13"),
                line(14, "         Geb-Datum", "t14"),
                line(15, "         verstorben", "t15"),
                line(16, "         in", "t16"),
                line(17, "         Nr", "t17"),
                line(18, "wo gestorben", "t18"),
                line(19, "wann gestorben", "t19"),
                line(20, "Arzt", "t20"),
                line(21, "", "t21"),
                line(2, "Auskunft", "t22", 2),
                line(3, "", "t23", 2),
                line(4, "Diraderer", "t24", 2),
                line(5, "", "t25", 2),
                line(6, "Nachlaß"_cp850, "t26", 2),
                line(7, "", "t27", 2),
                line(8, "", "t28", 2),
                line(9, "", "t29", 2),
                line(10, "Amtsgerich/Wohnung", "t30", 2),
                line(11, "Notar", "t31", 2),
                line(12, "Versorgungsamt", "t32", 2)};
  form.pagePerRead = true;
  // Row 9 holds two values: t3 from column 38 has 29 columns before t4 begins at 67. Moving either
  // one changes the room of the first.
  form.sides = {{at(6, 38, "t1", kName),
                 at(7, 38, "t2"),
                 at(9, 38, "t3"),
                 at(9, 67, "t4"),
                 at(10, 38, "t5"),
                 at(11, 38, "t6"),
                 at(12, 38, "t7"),
                 at(14, 43, "t8"),
                 at(15, 38, "t9", kTownAndStreet),
                 at(18, 38, "t10"),
                 at(20, 44, "t11"),
                 at(23, 38, "t12", kName),
                 at(24, 38, "t13"),
                 at(25, 38, "t14"),
                 at(27, 21, "t15"),
                 at(27, 38, "t16"),
                 at(27, 71, "t17"),
                 at(29, 38, "t18"),
                 at(30, 38, "t19"),
                 at(33, 47, "t20"),
                 at(34, 47, "t21"),
                 at(41, 36, "t22", kName),
                 at(42, 36, "t23", kStreetAndTown),
                 at(44, 38, "t24", kWhole),
                 at(45, 38, "t25", kStreetAndTown),
                 at(48, 38, "t26"),
                 at(49, 38, "t27"),
                 at(50, 38, "t28"),
                 at(51, 38, "t29"),
                 at(54, 61, "t30"),
                 at(55, 38, "t31"),
                 at(56, 38, "t32")}};
  runForm(form);
}

}  // namespace forms
