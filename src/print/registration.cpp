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
#include "rt/expr/conversions.h"
#include "rt/expr/registry.h"

namespace print {

namespace {

using Arguments = std::vector<rt::Value>;

const rt::Value& argument(const Arguments& arguments, std::size_t index) {
  static const rt::Value none;
  return index < arguments.size() ? arguments[index] : none;
}

std::optional<int> count(const Arguments& arguments, std::size_t index) {
  const rt::Value& value = argument(arguments, index);
  if (value.isNil()) return std::nullopt;
  return rt::expr::toInt(value.num());
}

int number(const Arguments& arguments, std::size_t index, int fallback) {
  return count(arguments, index).value_or(fallback);
}

std::string text(const Arguments& arguments, std::size_t index) { return textOf(argument(arguments, index)); }

using Formatter = std::string (*)(double, Places, Places);

constexpr auto kStoredTexts = rt::expr::Routines::Callers::StoredTexts;

void addFormatter(rt::expr::Routines& routines, std::string_view name, Formatter formatter) {
  routines.add(
      name,
      [formatter](Arguments& arguments) -> rt::Value {
        return formatter(argument(arguments, 0).num(), count(arguments, 1), count(arguments, 2));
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
  routines.add("Sage", effect([](Arguments& a) { Sage(number(a, 0, 0), number(a, 1, 0), argument(a, 2)); }));
  routines.add("Drucker_an", [](Arguments& a) -> rt::Value { return Drucker_an(number(a, 0, 2)); });
  routines.add("Drucker_anW", [](Arguments& a) -> rt::Value { return Drucker_anW(number(a, 0, 2)); });
  routines.add("Drucker_aus", [](Arguments&) -> rt::Value { return Drucker_aus(); });
  routines.add("NeueSeite", [](Arguments&) -> rt::Value { return NeueSeite(); });
  routines.add("BILD", effect([](Arguments&) { BILD(); }));
  routines.add("UEBDR", effect([](Arguments&) { UEBDR(); }));
  routines.add("SCPR", [](Arguments&) -> rt::Value { return SCPR(); });
  routines.add("LENDE", effect([](Arguments&) { LENDE(); }));
  routines.add("DRUBEF", effect([](Arguments&) { DRUBEF(); }));
  routines.add("FARBEN", effect([](Arguments&) { FARBEN(); }));
  routines.add("BlattDR_", effect([](Arguments& a) { BlattDR_(text(a, 0), text(a, 5), text(a, 6)); }));
  routines.add("Blatt1DR", effect([](Arguments&) { Blatt1DR(); }));
  routines.add("Kurzlang", [](Arguments& a) -> rt::Value { return Kurzlang(text(a, 0)); });

  routines.add("BlattDRG", [](Arguments& a) -> rt::Value {
    FormPrintRun run{text(a, 6)};
    std::optional<double> total = BlattDRG(text(a, 0), dialogs::windowOf(argument(a, 2)), &run);
    if (a.size() > 7) a[7] = run.copies;
    if (a.size() > 8) a[8] = run.section;
    return total ? rt::Value(*total) : rt::Value();
  });
  routines.add("BSEingabe", [](Arguments& a) -> rt::Value {
    std::vector<FormElement> elements;
    const rt::Value& given = argument(a, 0);
    if (given.isArray())
      for (const rt::Value& element : given.elements()) elements.push_back(elementFromArray(element));
    rt::Array result;
    for (const FormElement& element : BSEingabe(std::move(elements), dialogs::windowOf(argument(a, 1))))
      result.push_back(elementArray(element));
    return rt::Value::array(std::move(result));
  });
  routines.add("FormularVerwaltung",
               [](Arguments& a) -> rt::Value { return FormularVerwaltung(dialogs::windowOf(argument(a, 0))); });
  // The form manager passes the number of its name field as well; the dialog has no use for it.
  routines.add("Zeichen", effect([](Arguments& a) { Zeichen(dialogs::windowOf(argument(a, 0))); }));
  routines.add("FVFormBDruck", [](Arguments&) -> rt::Value { return FVFormBDruck(); });

  for (auto [name, formatter] :
       {std::pair{"StrP", &StrP}, std::pair{"StrL", &StrL}, std::pair{"StrPE", &StrPE}, std::pair{"StrEP", &StrEP},
        std::pair{"StrS", &StrS}, std::pair{"StrV", &StrS}, std::pair{"StrX", &StrS}, std::pair{"StrU", &StrU}})
    addFormatter(routines, name, formatter);
  routines.add(
      "KWert", [](Arguments& a) -> rt::Value { return KWert(argument(a, 0)); }, kStoredTexts);
  routines.add("VariErsatz", [](Arguments& a) -> rt::Value { return VariErsatz(text(a, 0)); });
  routines.add(
      "MyMemoLine",
      [](Arguments& a) -> rt::Value {
        const rt::Value& wrap = argument(a, 4);
        return MyMemoLine(text(a, 0), number(a, 1, 79), number(a, 2, 1), number(a, 3, 4),
                          wrap.isNil() || wrap.logical());
      },
      kStoredTexts);
}

}  // namespace print
