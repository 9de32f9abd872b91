/*
 * Makes the printing routines callable by name from menus, screens and stored expressions.
 * registerPrint adds one adapter per name to the shared registry; the adapter reads its arguments
 * by position, calls the C++ function and turns the result into an rt::Value. It has to run before
 * an expression uses one of these names. Some routines are added with kStoredTexts, which opens
 * them to stored texts; the others keep the registry's default callers.
 */
#include "print/registration.h"

#include <optional>
#include <string>
#include <vector>

#include "dialogs/window_value.h"
#include "print/colour_screen.h"
#include "print/field_correction.h"
#include "print/form_manager.h"
#include "print/form_printers.h"
#include "print/form_table_upkeep.h"
#include "print/formatters.h"
#include "print/graphical_form_printer.h"
#include "print/list_report.h"
#include "print/placeholders.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/printer_commands.h"
#include "print/printer_fonts_dialog.h"
#include "print/screen_frame.h"
#include "rt/core/joined_parts.h"
#include "rt/expr/argument_reader.h"
#include "rt/expr/registry.h"

namespace print {

namespace {

using Arguments = std::vector<rt::Value>;
using rt::expr::ArgumentReader;

using Formatter = std::string (*)(double, Places, Places);

// Given to the formatters, KWert, Verbunden and MyMemoLine, which turn their arguments into a
// value. A routine that prints or opens a screen is added without it.
constexpr auto kStoredTexts = rt::expr::Routines::Callers::StoredTexts;

// The formatter is captured as a plain function pointer, so one adapter serves every function of
// this signature. The second and third arguments are read as optional ones.
void addFormatter(rt::expr::Routines& routines, std::string_view name, Formatter formatter) {
  routines.add(
      name,
      [formatter](Arguments& arguments) -> rt::Value {
        const ArgumentReader read(arguments);
        return formatter(read.number(0), read.optionalCount(1), read.optionalCount(2));
      },
      kStoredTexts);
}

// A routine without a result of use, run for its effect.
template <class Step>
rt::Routine effect(Step step) {
  return [step](Arguments& arguments) -> rt::Value {
    step(arguments);
    return {};
  };
}

}  // namespace

void registerPrint() {
  rt::expr::Routines& routines = rt::expr::routines();
  routines.add("Sage", effect([](Arguments& a) {
                 const ArgumentReader read(a);
                 Sage(read.count(0, 0), read.count(1, 0), read.at(2));
               }));
  routines.add("Drucker_an", [](Arguments& a) -> rt::Value { return Drucker_an(ArgumentReader(a).count(0, 2)); });
  routines.add("Drucker_anW", [](Arguments& a) -> rt::Value { return Drucker_anW(ArgumentReader(a).count(0, 2)); });
  routines.add("Drucker_aus", [](Arguments&) -> rt::Value { return Drucker_aus(); });
  routines.add("NeueSeite", [](Arguments&) -> rt::Value { return NeueSeite(); });
  // A print of a folder below this one: the block, tried again while the printer fails.
  routines.add("Drucken", [](Arguments& a) -> rt::Value {
    // The block can run more than once, so it should be one that can be started afresh. Its own
    // result is dropped; the caller gets that of printRetrying.
    const rt::Value block = ArgumentReader(a).at(0);
    return printRetrying([&block] { static_cast<void>(block.call()); });
  });
  routines.add("BILD", effect([](Arguments&) { BILD(); }));
  routines.add("UEBDR", effect([](Arguments&) { UEBDR(); }));
  routines.add("SCPR", [](Arguments&) -> rt::Value { return SCPR(); });
  routines.add("LENDE", effect([](Arguments&) { LENDE(); }));
  routines.add("DRUBEF", effect([](Arguments&) { DRUBEF(); }));
  routines.add("FARBEN", effect([](Arguments&) { FARBEN(); }));
  routines.add("BlattDR_", effect([](Arguments& a) {
                 const ArgumentReader read(a);
                 // Only arguments 0, 5 and 6 are used; a caller has to keep the positions between
                 // them filled.
                 BlattDR_(read.text(0), read.text(5), read.text(6));
               }));
  routines.add("Blatt1DR", effect([](Arguments&) { Blatt1DR(); }));
  routines.add("Kurzlang", [](Arguments& a) -> rt::Value { return Kurzlang(ArgumentReader(a).text(0)); });

  routines.add("BlattDRG", [](Arguments& a) -> rt::Value {
    const ArgumentReader read(a);
    // The run record carries argument 6 in, and the copies and the section out.
    FormPrintRun run{read.text(6)};
    std::optional<double> total = BlattDRG(read.text(0), dialogs::windowOf(read.at(2)), &run);
    // The results go back through the argument vector, but only into places the caller passed:
    // with eight arguments the copies are returned and the section is not.
    if (a.size() > 7) a[7] = run.copies;
    if (a.size() > 8) a[8] = run.section;
    // Without a total the caller gets an empty value, which differs from a total of 0.
    return total ? rt::Value(*total) : rt::Value();
  });
  routines.add("BSEingabe", [](Arguments& a) -> rt::Value {
    const ArgumentReader read(a);
    // The elements arrive as arrays, are edited as FormElement values and are turned back into
    // arrays. The caller gets a new array and must use that one to see the changes.
    std::vector<FormElement> elements;
    for (const rt::Value& element : read.array(0)) elements.push_back(elementFromArray(element));
    rt::Array result;
    for (const FormElement& element : BSEingabe(std::move(elements), dialogs::windowOf(read.at(1))))
      result.push_back(elementArray(element));
    return rt::Value::array(std::move(result));
  });
  routines.add("FormularVerwaltung", [](Arguments& a) -> rt::Value {
    return FormularVerwaltung(dialogs::windowOf(ArgumentReader(a).at(0)));
  });
  // The form manager passes the number of its name field as well; the dialog has no use for it.
  routines.add("Zeichen", effect([](Arguments& a) { Zeichen(dialogs::windowOf(ArgumentReader(a).at(0))); }));
  routines.add("FVFormBDruck", [](Arguments&) -> rt::Value { return FVFormBDruck(); });

  // StrV and StrX are further names for StrS. The list compiles only while its functions share one
  // signature, since the pairs must be of one type.
  for (auto [name, formatter] :
       {std::pair{"StrP", &StrP}, std::pair{"StrL", &StrL}, std::pair{"StrPE", &StrPE}, std::pair{"StrEP", &StrEP},
        std::pair{"StrS", &StrS}, std::pair{"StrV", &StrS}, std::pair{"StrX", &StrS}, std::pair{"StrU", &StrU}})
    addFormatter(routines, name, formatter);
  routines.add(
      "KWert", [](Arguments& a) -> rt::Value { return KWert(ArgumentReader(a).at(0)); }, kStoredTexts);
  routines.add(
      "Verbunden",
      [](Arguments& a) -> rt::Value {
        const ArgumentReader read(a);
        std::vector<std::string> parts;
        // Argument 0 is the separator, so the parts start at 1, however many there are: ', ' with
        // 'Vogt  ', 'Anna ' and '' hands three parts on and gives "Vogt, Anna".
        for (std::size_t i = 1; i < a.size(); ++i) parts.push_back(read.text(i));
        return rt::joinedParts(read.text(0), parts);
      },
      kStoredTexts);
  routines.add("VariErsatz", [](Arguments& a) -> rt::Value { return VariErsatz(ArgumentReader(a).text(0)); });
  routines.add(
      "MyMemoLine",
      [](Arguments& a) -> rt::Value {
        const ArgumentReader read(a);
        return MyMemoLine(read.text(0), read.count(1, 79), read.count(2, 1), read.count(3, 4), read.logical(4, true));
      },
      kStoredTexts);
}

}  // namespace print
