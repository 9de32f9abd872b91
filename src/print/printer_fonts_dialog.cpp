/*
 * Lets the user choose the page printer's seven fonts and two program paths, and edit the settings
 * and font records field by field. Zeichen opens mwstdat and drubef, leaves drubef selected on its
 * font record and runs the dialog, whose handlers work on these two open areas. A chosen font is
 * committed at once, the paths after the dialog has closed. A stored font name reads like
 * "12.Courier New Fett": two places for the size, a dot, the family, then any style words.
 */
#include "print/printer_fonts_dialog.h"

#include <array>
#include <string>
#include <vector>

#include "dialogs/ak_dialog.h"
#include "dialogs/highlight.h"
#include "print/print_values.h"
#include "print/printer_commands.h"
#include "print/value_names.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/edit_panel.h"
#include "rt/gui/gui.h"
#include "tables/tables.h"

namespace print {

using namespace rt::literals;

namespace {

constexpr int kPathLength = 20;

// Field positions in drubef of the font slots 1 to 7: HP, then Epson.
constexpr std::array<int, 7> kHpSlots = {3, 1, 2, 7, 8, 9, 10};
// The index is the slot number less one: slot 2 is field 1 for HP and field 4 for Epson. Fields
// are reached by position, so a changed column order in drubef needs both arrays changed.
constexpr std::array<int, 7> kEpsonSlots = {6, 4, 5, 12, 13, 14, 15};

// The names come from the HP fields alone. ZeichenSatz writes the same name to the Epson field, so
// the list holds for both kinds as far as fonts are chosen there.
std::vector<std::string> slotNames(rt::db::WorkArea &fonts) {
  std::vector<std::string> names;
  for (int position : kHpSlots) names.push_back(rt::trimRight(textOf(fonts.get(position))));
  return names;
}

// The family in a stored name: behind the size and its dot, without the style
// words.
std::string familyOf(const std::string &stored) {
  std::string name = rt::upper(stored);
  // Without a style word the family is whatever follows the first three characters: " 8.Arial" has
  // 8 characters, which leaves 5. On a blank field the unsigned subtraction wraps to a huge count,
  // which substr limits to the end of the text.
  std::size_t length = rt::trimRight(stored).size() - 3;
  for (const char *style : {"FETT", "KURS"}) {
    std::size_t at = name.find(style);
    if (at != std::string::npos) {
      // The position counts from the start of the text, so the three leading characters and the
      // blank before the style word come off. "10.Arial Fett" has FETT at 9, and 9 + 1 - 5 gives
      // the 5 letters of "Arial".
      length = at + 1 - 5;
      break;
    }
  }
  return stored.size() > 3 ? stored.substr(3, length) : std::string();
}

// The table is opened in the selected area, so the area is selected first. It stays selected on
// return, which Zeichen relies on.
bool openExclusive(int area, std::string_view table) {
  rt::db::select(area);
  return tables::Net_use(tables::tableName(table), true, 5);
}

void editRecord(QWidget *owner, int area) {
  // Restores the caller's selection once the window is gone: ZeichenSatz goes by the selected area
  // and must still find drubef there.
  rt::db::SelectScope selection(rt::db::selected());
  const rt::gui::Scale scale = rt::gui::Scale::widthAndHeightBy800();
  dialogs::AKDialog window(owner, {scale.x(20), scale.y(40)}, {scale.x(700), scale.y(440)});
  window.setObjectName(QStringLiteral("recordPanel"));
  window.setTitle(rt::db::area(area).alias());
  auto *panel =
      new rt::gui::EditPanel(&window, area, rt::gui::PanelPlace::docked(rt::gui::PanelPlace::Edge::Top, 100, 100));
  panel->fieldDefAll();
  panel->display();
  // Both keys store what was typed; a refusal keeps the window on the field to mend.
  window.setEventHandler([&](const rt::gui::Event &event) {
    if ((event.isKey(rt::gui::kEsc) || event.isKey(rt::gui::fKey(10))) && panel->takeEdit()) window.postClose();
  });
  window.run();
}

struct PathField {
  const char *field;
  rt::gui::EntryField *entry;
};

rt::gui::EntryField *pathField(rt::gui::Dialog &window, rt::gui::Pos pos, rt::gui::Size size, const char *field) {
  auto *entry = new rt::gui::EntryField(&window, pos, size, kPathLength);
  rt::gui::setBackground(*entry, rt::gui::Colour::index(rt::gui::Colour::kEntryFieldBackground));
  dialogs::highlightOnFocus(*entry);
  // The link ties the entry to the settings record in both directions. It keeps the field name as
  // a bare pointer, so the name must outlive the entry, as the string literals passed here do.
  entry->setDataLink(
      {[field] { return rt::Value(rt::trim(textOf(rt::db::area(tables::kLocalSettingsArea).get(field)))); },
       [field](const rt::Value &value) { rt::db::area(tables::kLocalSettingsArea).put(field, value); }});
  entry->setData();
  return entry;
}

void runDialog(QWidget *owner) {
  const rt::gui::Scale scale = rt::gui::Scale::widthAndHeightBy800();
  dialogs::AKDialog window(owner, {10, scale.y(30)}, {scale.x(740), scale.y(460)});
  window.setObjectName(QStringLiteral("printerFonts"));
  window.setTitle("Parameter und Zeichensätze auswählen"_cp850);
  window.setTaskListEntry(true);
  window.setMaximizeButton(false);
  window.setFixedBorder(true);

  auto *settings = new rt::gui::PushButton(&window, {scale.x(100), scale.y(400)}, {scale.x(40), scale.y(25)}, "Param");
  settings->setObjectName(QStringLiteral("param"));
  auto *fonts = new rt::gui::PushButton(&window, {scale.x(200), scale.y(400)}, {scale.x(40), scale.y(25)}, "Param2");
  fonts->setObjectName(QStringLiteral("param2"));
  new rt::gui::Label(&window, {scale.x(570), scale.y(400)}, {scale.x(150), 25}, "Druckerfonts 1-7:");
  auto *list = new rt::gui::ListBox(&window, {scale.x(570), scale.y(250)}, {scale.x(150), scale.y(150)});
  list->setObjectName(QStringLiteral("fonts"));
  list->setItems(slotNames(rt::db::area(tables::kPrinterCommandsArea)));
  list->markItem(1);
  // Slots and list items both count from 1, so the marked item is the slot number. With nothing
  // marked, slot 1 is taken.
  list->setItemSelectedHandler([&window, list](int) {
    std::vector<int> marked = list->markedItems();
    ZeichenSatz(&window, *list, marked.empty() ? 1 : marked.front());
  });
  new rt::gui::Label(&window, {scale.x(570), scale.y(210)}, {scale.x(150), scale.y(25)}, "Text-Programm:");
  rt::gui::EntryField *textProgram =
      pathField(window, {scale.x(570), scale.y(180)}, {scale.x(150), scale.y(25)}, "TextProg");
  textProgram->setObjectName(QStringLiteral("textProgram"));
  new rt::gui::Label(&window, {scale.x(570), scale.y(140)}, {scale.x(150), scale.y(25)}, "Command.com:");
  rt::gui::EntryField *interpreter =
      pathField(window, {scale.x(570), scale.y(110)}, {scale.x(150), scale.y(25)}, "ComCom");
  interpreter->setObjectName(QStringLiteral("interpreter"));

  // The settings panel can change the two path fields as well, so the entries are filled again
  // from the record. Otherwise they would go on showing the older paths and hand those on when the
  // dialog closes.
  auto editSettings = [&] {
    FVParam(&window);
    textProgram->setData();
    interpreter->setData();
  };
  settings->setAction(editSettings);
  fonts->setAction([&] { FVParam2(&window); });
  window.setEventHandler([&](const rt::gui::Event &event) {
    if (event.isKey(rt::gui::alt('D')))
      FVParam2(&window);
    else if (event.isKey(rt::gui::alt('P')))
      editSettings();
    else if (event.isKey(rt::gui::kEsc) || event.isKey(rt::gui::fKey(10)))
      window.postClose();
  });
  list->setFocus();
  // Returns when the dialog is closed. The handlers above refer to local variables of this
  // function, which therefore stay valid as long as a handler can run.
  window.run();

  setValue(var::cTextProg, textProgram->getData());
  setValue(var::cComCom, interpreter->getData());
  // A printer chosen in the settings panel prints the next page already.
  takePrinterSettings(rt::db::area(tables::kLocalSettingsArea));
  rt::db::area(tables::kLocalSettingsArea).commit();
}

}  // namespace

void Zeichen(QWidget *owner) {
  rt::db::SelectScope selection(rt::db::selected());
  // The order matters: drubef is opened second and so stays selected for goToFontRecord and
  // ZeichenSatz. When mwstdat is refused, drubef is not tried.
  bool opened =
      openExclusive(tables::kLocalSettingsArea, "mwstdat") && openExclusive(tables::kPrinterCommandsArea, "drubef");
  if (opened) {
    // Open exclusively, the table refuses this station nothing.
    static_cast<void>(goToFontRecord());
    runDialog(owner);
  } else {
    rt::gui::alert(owner,
                   "Die Einstellungen oder die Druckertabelle werden gerade an "
                   "einem anderen Arbeitsplatz "
                   "benutzt. Bitte später noch einmal versuchen."_cp850,
                   "Parameter und Zeichensätze auswählen"_cp850);
  }
  // Reached after a refusal too, when mwstdat may already be open.
  rt::db::area(tables::kPrinterCommandsArea).close();
  rt::db::area(tables::kLocalSettingsArea).close();
}

void ZeichenSatz(QWidget *owner, rt::gui::ListBox &list, int slot) {
  rt::db::WorkArea &fonts = rt::db::current();
  std::string stored = textOf(fonts.get(kHpSlots[slot - 1]));
  // The first two characters hold the size: " 8.Arial" gives 8, "12.Courier New" gives 12.
  int size = rt::expr::toInt(rt::expr::val(stored.substr(0, 2)).value);
  std::optional<rt::gui::FontName> chosen = rt::gui::chooseFont(owner, familyOf(stored), size);
  // Cancelled: the record and the list stay as they are.
  if (!chosen) return;
  std::string name = rt::gui::fontNameText(*chosen);
  // The size is padded to two places so that the dot remains the third character, where familyOf
  // and the size reading above expect it: 8 and Arial give " 8.Arial".
  name = rt::padLeft(std::to_string(chosen->pointSize), 2) + name.substr(name.find('.'));
  fonts.put(kHpSlots[slot - 1], name);
  fonts.put(kEpsonSlots[slot - 1], name);
  fonts.commit();
  list.setItems(slotNames(fonts));
  list.markItem(slot);
}

void FVParam(QWidget *owner) { editRecord(owner, tables::kLocalSettingsArea); }
void FVParam2(QWidget *owner) { editRecord(owner, tables::kPrinterCommandsArea); }

}  // namespace print
