/*
 * Runs the dialog in which the elements of a form table are edited, and the loops that reopen it.
 * A handler that inserts or switches tables only sets a flag in Outcome and closes the dialog;
 * FormularVerwaltung does the work afterwards, when no panel shows the table, and runs a new
 * dialog. The variable cDatei carries the table name between the runs: the title shows it, the
 * name field writes it and switchTable reads and corrects it.
 */
#include "print/form_manager.h"

#include <string>

#include "dialogs/dialogs.h"
#include "print/form_table_upkeep.h"
#include "print/graphical_form_printer.h"
#include "print/print_values.h"
#include "print/printer_fonts_dialog.h"
#include "print/value_names.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/gui/browse_panel.h"
#include "rt/gui/edit_panel.h"
#include "rt/gui/gui.h"
#include "tables/tables.h"

namespace print {

namespace {

// One table field with separate widths for the two panels; formRegister builds both panels from
// the same list, so their order agrees.
struct Column {
  const char *field;
  const char *heading;
  int browseWidth;
  int editWidth;
};

constexpr Column kColumns[] = {
    {"seite", "S", 2, 2},     {"na", "NA", 2, 2},         {"prompt", "Prompt", 10, 12},      {"text", "Text", 25, 50},
    {"tfont", "Font", 2, 2},  {"bereich", "BER", 2, 2},   {"feld", "Feld/Variable", 12, 40}, {"ffont", "Font", 2, 2},
    {"zeile", "Zeile", 3, 6}, {"spalte", "Spalte", 3, 6},
};

// Reads the manager's area by its number, so the result does not depend on which area is selected.
std::string currentPrompt() { return rt::trim(rt::db::area(tables::kFormManagerArea).get("prompt").text()); }

// What the user asked for when the dialog closed.
struct Outcome {
  bool insert = false;
  bool search = false;
};

// The search callback keeps a reference to `outcome`, which therefore has to outlive the dialog
// built from this description; runManager holds both.
dialogs::Register formRegister(Outcome &outcome) {
  dialogs::Register spec;
  spec.area = tables::kFormManagerArea;
  spec.title = "Formular-Verwaltung  -  Datei: " + textValue(var::cDatei, "bl_1");
  spec.colour = 4;
  spec.keyCaption = {"~Formular-Name:", 350, 140};
  spec.keyX = 500;
  spec.keyVariable = var::cDatei;
  spec.keyPrefill = currentPrompt();
  spec.focusKey = rt::gui::alt('K');
  spec.highlightKey = true;
  spec.search = [&outcome](dialogs::RegisterDialog &dialog) {
    outcome.search = true;
    dialog.postClose();
  };
  spec.buttons = {
      // Alt+O: F, S, D, E, N and K are the row's and the panels' already.
      {"F~onts", 20, [](dialogs::RegisterDialog &dialog) { Zeichen(&dialog); }},
      {"~Form", 300, [](dialogs::RegisterDialog &dialog) { BlattDRG(currentPrompt(), &dialog); }},
      {"~Druck", 680,
       [](dialogs::RegisterDialog &) {
         rt::db::SelectScope scope(tables::kFormManagerArea);
         // The description walks the table; the manager stays on its element.
         rt::db::WorkArea &form = rt::db::current();
         const rt::db::RecNo standing = form.recNo();
         FVFormBDruck();
         form.goTo(standing);
       }},
  };
  spec.labels = {{"Formular-Ausdruck", 100, 190}};
  for (const Column &column : kColumns) {
    rt::gui::PanelColumn definition;
    definition.field = column.field;
    definition.heading = column.heading;
    definition.width = column.browseWidth;
    spec.columns.push_back(definition);
    definition.width = column.editWidth;
    spec.fields.push_back(definition);
  }
  spec.helpFile = "f1_FV.dbf";
  spec.browseVariable = var::oBrowse;
  return spec;
}

// The manager's keys and clicks beside the register's own.
void bindManagerEvents(dialogs::RegisterDialog &dialog, Outcome &outcome) {
  using rt::gui::Event;
  // The handler keeps only a view of the caption, so callers must pass text that lives as long as
  // the dialog, as the literals below do.
  const auto activate = [&dialog](std::string_view caption) {
    return [&dialog, caption](const Event &) { dialog.postActivation(dialog.button(caption)); };
  };
  // The member pointer chooses which flag is raised, so inserting and searching share one handler.
  const auto close = [&dialog, &outcome](bool Outcome::*asked) {
    return [&dialog, &outcome, asked](const Event &) {
      outcome.*asked = true;
      dialog.postClose();
    };
  };
  dialog.bindKey(rt::gui::alt('D'), activate("~Druck"));
  dialog.bindKey(rt::gui::alt('F'), activate("~Form"));
  dialog.bindKey(rt::gui::alt('O'), activate("F~onts"));
  dialog.bindKey(rt::gui::alt('E'), close(&Outcome::insert));
  dialog.bindKey(rt::gui::alt('S'), close(&Outcome::search));
  dialog.bindKey(rt::gui::alt('N'), [&dialog](const Event &) {
    // The element being typed is stored or dropped as the clerk answers, as on a row click.
    if (!dialog.edit().settleEdit()) return;
    rt::db::SelectScope scope(tables::kFormManagerArea);
    tables::Satzappend();
    dialog.browse().refresh();
  });
  for (int key : {rt::gui::kEsc, rt::gui::fKey(10)}) {
    // If takeEdit refuses, the dialog stays open. Otherwise both flags are cleared, which ends
    // both loops in FormularVerwaltung.
    dialog.bindKey(key, [&dialog, &outcome](const Event &) {
      if (!dialog.edit().takeEdit()) return;
      dialog.setFocus();
      outcome = {};
      dialog.postClose();
    });
  }
  // The handler set before is captured first and called first, so the register's own behaviour
  // stays and the name field is filled after it.
  dialog.setEventHandler([&dialog, standard = dialog.eventHandler()](const Event &event) {
    standard(event);
    const bool onBrowse = event.target == &dialog.browse();
    const bool onKey = event.target == &dialog.keyField();
    if (event.code == Event::kClick && onBrowse) {
      // A single click only shows the element's name; a double click in the browse also presses
      // the search button and so switches to that table. A click on the name field fills it only
      // while cDatei begins with "bl_1", which "bl_10" does too.
      dialog.keyField().setData(currentPrompt());
    } else if ((event.code == Event::kClick && onKey && textValue(var::cDatei, "").starts_with("bl_1")) ||
               (event.code == Event::kDoubleClick && onBrowse)) {
      dialog.keyField().setData(currentPrompt());
      dialog.keyField().setFocus();
      if (onBrowse) dialog.postActivation(&dialog.searchButton());
    }
  });
}

Outcome runManager(QWidget *owner, bool keepPosition) {
  Outcome outcome;
  // The name field shows the element that was current before the table goes to its top.
  dialogs::Register spec = formRegister(outcome);
  if (!keepPosition) rt::db::area(tables::kFormManagerArea).goTop();
  dialogs::RegisterDialog dialog(owner, spec);
  dialog.setObjectName(QStringLiteral("formManager"));
  dialog.keyField().setObjectName(QStringLiteral("name"));
  bindManagerEvents(dialog, outcome);
  dialog.run();
  // Stored on every way out, so the next dialog title and switchTable work with what the name
  // field held at the end.
  setValue(var::cDatei, rt::trim(dialog.takeKey()));
  return outcome;
}

// The table a switch opens: the name typed, else the form the current element
// names, both filled up to 50 records, bl_1 among them; else bl_1 as it is.
void switchTable() {
  std::string name = textValue(var::cDatei, "");
  // With "xyz" typed while the current element names bl_9, bl_9 is opened. If neither begins with
  // "bl_", cDatei is set back to bl_1 so that the title agrees with the open table.
  if (!name.starts_with("bl_")) name = currentPrompt();
  if (!name.starts_with("bl_")) {
    setValue(var::cDatei, "bl_1");
    return tables::DBaufmachen("bl_1", "", "E");
  }
  setValue(var::cDatei, name);
  openFormTable(name);
}

}  // namespace

bool FormularVerwaltung(QWidget *owner) {
  rt::db::SelectScope selection(tables::kFormManagerArea);
  rt::Memvars::PrivateScope values(rt::memvars());
  // Private to this call: the helpers see it while the manager runs, and it goes when the scope
  // ends.
  values.declare(var::cDatei, "bl_1");
  tables::DBaufmachen("bl_1", "", "E");
  for (bool search = true; search;) {
    // The flag starts true only to enter the inner loop; runManager replaces it at once.
    Outcome outcome{true, false};
    for (bool keepPosition = false; outcome.insert;) {
      outcome = runManager(owner, keepPosition);
      keepPosition = false;
      if (outcome.insert) {
        rt::db::WorkArea &form = rt::db::area(tables::kFormManagerArea);
        FVSatzEinfg(form.recNo());
        // The next dialog opens on the record FVSatzEinfg went to; without this runManager would
        // go to the top.
        keepPosition = true;
      }
    }
    search = outcome.search;
    if (search) switchTable();
  }
  // The area is looked up again because a switch may have opened another table in it; pack then
  // removes the records marked as deleted.
  rt::db::WorkArea &form = rt::db::area(tables::kFormManagerArea);
  form.pack();
  form.close();
  return true;
}

}  // namespace print
