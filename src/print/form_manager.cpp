#include "print/form_manager.h"

#include <string>

#include "dialogs/ak_dialog.h"
#include "dialogs/highlight.h"
#include "dialogs/modal_dialog.h"
#include "print/form_table_upkeep.h"
#include "print/graphical_form_printer.h"
#include "print/print_values.h"
#include "print/printer_fonts_dialog.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/browse_panel.h"
#include "rt/gui/edit_panel.h"
#include "rt/gui/gui.h"
#include "tables/tables.h"

namespace print {

using namespace rt::literals;

namespace {

constexpr int kFormArea = 21;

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

std::string currentPrompt() { return rt::trim(rt::db::area(kFormArea).get("prompt").text()); }

// What the user asked for when the dialog closed.
struct Outcome {
  bool insert = false;
  bool search = false;
};

class ManagerDialog {
 public:
  ManagerDialog(QWidget *owner, bool keepPosition)
      : scale_(rt::gui::Scale::widthAndHeight()),
        window_(owner, {10, scale_.y(30)}, {scale_.x(770), scale_.y(500)},
                {{rt::gui::PresParam::Background, rt::gui::Colour::index(4)}}) {
    window_.setObjectName(QStringLiteral("formManager"));
    window_.setTitle("Formular-Verwaltung  -  Datei: " + textValue("cDatei", "bl_1"));
    window_.setTaskListEntry(true);
    window_.setMaximizeButton(false);
    window_.setFixedBorder(true);
    buildControlRow();
    if (!keepPosition) rt::db::area(kFormArea).goTop();
    buildPanels();
    window_.setEventHandler([this](const rt::gui::Event &event) { handle(event); });
  }

  Outcome run() {
    name_->setFocus();
    window_.run();
    setValue("cDatei", rt::trim(name_->getData()));
    return outcome_;
  }

 private:
  rt::gui::PushButton *button(int x, int width, std::string_view caption, const char *objectName) {
    auto *part =
        new rt::gui::PushButton(&window_, {scale_.x(x), scale_.y(220)}, {scale_.x(width), scale_.y(25)}, caption);
    part->setObjectName(QString::fromLatin1(objectName));
    return part;
  }

  void label(int x, int width, std::string_view caption) {
    new rt::gui::Label(&window_, {scale_.x(x), scale_.y(220)}, {scale_.x(width), scale_.y(25)}, caption,
                       Qt::AlignRight | Qt::AlignVCenter);
  }

  void buildControlRow() {
    button(20, 40, "Fonts", "fonts")->setAction([this] { Zeichen(&window_); });
    label(100, 190, "Formular-Ausdruck");
    form_ = button(300, 40, "~Form", "form");
    form_->setAction([this] { BlattDRG(currentPrompt(), &window_); });
    label(350, 140, "~Formular-Name:");
    name_ = new rt::gui::EntryField(&window_, {scale_.x(500), scale_.y(220)}, {scale_.x(80), scale_.y(25)}, 6);
    name_->setObjectName(QStringLiteral("name"));
    name_->setDataLink({[] { return rt::Value(textValue("cDatei", "bl_1")); },
                        [](const rt::Value &value) { setValue("cDatei", value); }});
    name_->setData(currentPrompt());
    dialogs::highlightOnFocus(*name_);
    search_ = button(600, 40, "~Such", "search");
    search_->setAction([this] {
      outcome_.search = true;
      window_.postClose();
    });
    print_ = button(680, 40, "~Druck", "print");
    print_->setAction([] {
      rt::db::SelectScope scope(kFormArea);
      FVFormBDruck();
    });
  }

  void buildPanels() {
    std::string font = window_.fontName();
    browse_ = new rt::gui::BrowsePanel(&window_, kFormArea,
                                       rt::gui::PanelPlace::docked(rt::gui::PanelPlace::Edge::Top, 100, 45), font);
    browse_->setObjectName(QStringLiteral("browse"));
    edit_ = new rt::gui::EditPanel(&window_, kFormArea,
                                   rt::gui::PanelPlace::docked(rt::gui::PanelPlace::Edge::Bottom, 100, 45), font);
    edit_->setObjectName(QStringLiteral("edit"));
    for (const Column &column : kColumns) {
      rt::gui::PanelColumn definition;
      definition.field = column.field;
      definition.heading = column.heading;
      definition.width = column.browseWidth;
      browse_->fieldDef(definition);
      definition.width = column.editWidth;
      edit_->fieldDef(definition);
    }
    browse_->display();
    edit_->display();
  }

  void showPrompt() { name_->setData(currentPrompt()); }

  bool inEditPanel(QWidget *target) const { return target && target != name_ && !edit_->fieldName(*target).empty(); }

  void handle(const rt::gui::Event &event) {
    using rt::gui::Event;
    QWidget *target = event.target;
    if (event.code == Event::kClick && target == browse_) {
      showPrompt();
    } else if (event.code == Event::kClick && target == name_ && textValue("cDatei", "").starts_with("bl_1")) {
      showPrompt();
      name_->setFocus();
    } else if ((event.code == Event::kClick || event.code == Event::kActivation) && target == &edit_->saveButton()) {
      edit_->save();
    } else if (event.code == Event::kDoubleClick && target == browse_) {
      showPrompt();
      name_->setFocus();
      window_.postActivation(search_);
    } else if (event.isKey(rt::gui::kEnter)) {
      window_.postActivation(target);
    } else if (event.isKey(rt::gui::alt('D'))) {
      window_.postActivation(print_);
    } else if (event.isKey(rt::gui::alt('F'))) {
      window_.postActivation(form_);
    } else if (event.isKey(rt::gui::alt('K'))) {
      name_->setFocus();
    } else if (event.isKey(rt::gui::alt('E'))) {
      outcome_.insert = true;
      window_.postClose();
    } else if (event.isKey(rt::gui::alt('N'))) {
      rt::db::SelectScope scope(kFormArea);
      tables::Satzappend();
      browse_->refresh();
    } else if (event.isKey(rt::gui::alt('S'))) {
      outcome_.search = true;
      window_.postClose();
    } else if (event.isKey(rt::gui::kEsc) || event.isKey(rt::gui::fKey(10))) {
      if (inEditPanel(target)) {
        edit_->save();
        window_.setFocus();
      }
      outcome_ = {};
      window_.postClose();
    } else if (event.isKey(rt::gui::fKey(1))) {
      dialogs::F1(tables::dataDirectory() + "f1_FV.dbf", "Bedienungshinweise", &window_, scale_.x(680), scale_.y(460));
    }
  }

  rt::gui::Scale scale_;
  dialogs::AKDialog window_;
  rt::gui::EntryField *name_ = nullptr;
  rt::gui::PushButton *form_ = nullptr;
  rt::gui::PushButton *search_ = nullptr;
  rt::gui::PushButton *print_ = nullptr;
  rt::gui::BrowsePanel *browse_ = nullptr;
  rt::gui::EditPanel *edit_ = nullptr;
  Outcome outcome_;
};

// The table a switch opens: the name typed, else the form the current element
// names, else bl_1.
void switchTable() {
  std::string name = textValue("cDatei", "");
  if (!name.starts_with("bl_")) {
    std::string prompt = currentPrompt();
    name = prompt.starts_with("bl_") ? prompt : "bl_1";
    setValue("cDatei", name);
  }
  if (name == "bl_1")
    tables::DBaufmachen(name, "", "E");
  else
    openFormTable(name);
}

}  // namespace

bool FormularVerwaltung(QWidget *owner) {
  rt::db::SelectScope selection(kFormArea);
  rt::Memvars::PrivateScope values(rt::memvars());
  values.declare("cDatei", "bl_1");
  tables::DBaufmachen("bl_1", "", "E");
  for (bool search = true; search;) {
    Outcome outcome{true, false};
    for (bool keepPosition = false; outcome.insert;) {
      outcome = ManagerDialog(owner, keepPosition).run();
      keepPosition = false;
      if (outcome.insert) {
        rt::db::WorkArea &form = rt::db::area(kFormArea);
        FVSatzEinfg(form.recNo());
        keepPosition = true;
      }
    }
    search = outcome.search;
    if (search) switchTable();
  }
  rt::db::WorkArea &form = rt::db::area(kFormArea);
  form.pack();
  form.close();
  return true;
}

}  // namespace print
