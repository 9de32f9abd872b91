/*
 * Builds the window for maintaining one table out of a Register description: a browse panel, a row
 * of controls and an edit panel, both panels on the same work area. The constructor links the key
 * field, hands the edit panel its search and handlers, and publishes the window and panels as
 * named values for as long as the dialog lives. The standard keys are closures that mostly call
 * the edit panel. runRegister() holds the area selected around all of this and takes the key text
 * once more before the dialog goes.
 */
#include "dialogs/register_dialog.h"

#include "dialogs/highlight.h"
#include "dialogs/modal_dialog.h"
#include "dialogs/value_names.h"
#include "dialogs/window_value.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "rt/gui/focus_order.h"
#include "rt/gui/gui.h"

namespace dialogs {

using namespace rt::gui;

namespace {

// F9 posts this and the constructor's event handler answers it with refresh().
constexpr int kRefresh = Event::kUser;

}  // namespace

RegisterDialog::RegisterDialog(QWidget* owner, const Register& spec)
    : AKDialog(owner, {10, Scale::widthAndHeight().y(30)},
               {Scale::widthAndHeight().x(770), Scale::widthAndHeight().y(500)},
               {{PresParam::Background, Colour::index(spec.colour)}}),
      shared_(rt::memvars()),
      area_(spec.area),
      helpFile_(spec.helpFile) {
  const Scale scale = Scale::widthAndHeight();
  setObjectName(QStringLiteral("registerDialog"));
  setTitle(spec.title);
  setMaximizeButton(false);
  setFixedBorder(true);
  // The names go with shared_, a member, and so before the base class destructor deletes the child
  // widgets they refer to.
  shared_.declare(var::oCB, windowValue(this));

  // Heights count from the bottom edge of the window: at 800 x 600, y 220 with height 25 in a
  // window 500 high puts the top of a control 500 - 220 - 25 = 255 below the upper edge.
  const int rowHeight = scale.y(25);
  // The row reaches into the edit panel's share; it stays in front of it.
  std::vector<QWidget*> row;
  const auto label = [&](const RegisterLabel& text) {
    row.push_back(new Label(this, {scale.x(text.x), scale.y(220)}, {scale.x(text.width), rowHeight}, text.caption,
                            Qt::AlignRight | Qt::AlignVCenter));
  };
  const auto button = [&](std::string_view caption, int x, int y, int width) {
    auto* part = new PushButton(this, {scale.x(x), scale.y(y)}, {scale.x(width), rowHeight}, caption);
    row.push_back(part);
    return part;
  };
  if (spec.keyRow) {
    label(spec.keyCaption);
    keyField_ = new EntryField(this, {scale.x(spec.keyX), scale.y(220)}, {scale.x(80), rowHeight}, spec.keyLength);
    row.push_back(keyField_);
    keyField_->setObjectName(QStringLiteral("key"));
    keyField_->setTabStop(true);
    setBackground(*keyField_, Colour::index(Colour::kEntryFieldBackground));
    if (spec.highlightKey) highlightOnFocus(*keyField_);
    if (spec.keyLink) {
      // Leaving the field shows what the link made of the text.
      keyField_->setDataLink(*spec.keyLink);
      // The handler already installed is kept and runs first. Then getData() sends the text
      // through the link and setData() shows what the link now returns, which may differ from what
      // was typed.
      setFocusLossHandler(*keyField_, [this, lost = focusLossHandler(*keyField_)](QWidget& part) {
        if (lost) lost(part);
        keyField_->getData();
        keyField_->setData();
      });
    } else if (!spec.keyVariable.empty()) {
      // The link closures own a copy of the name, so they do not depend on how long the spec
      // lives.
      const std::string name = spec.keyVariable;
      keyField_->setDataLink({[name] { return rt::memvars().get(name); },
                              [name](const rt::Value& value) { rt::memvars().set(name, value); }});
    }
    keyField_->setData(spec.keyPrefill);

    searchButton_ = button("~Such", spec.searchX, 220, 40);
    searchButton_->setObjectName(QStringLiteral("search"));
    searchButton_->setAction([this, search = spec.search] {
      if (search) return search(*this);
      edit_->seek();
      enterPart(*keyField_);
    });
  }
  for (const RegisterLabel& text : spec.labels) label(text);
  for (const RegisterButton& own : spec.buttons) {
    PushButton* part = button(own.caption, own.x, own.y, own.width);
    if (own.action) part->setAction([this, action = own.action] { action(*this); });
    buttons_.push_back(part);
  }

  browse_ = new BrowsePanel(this, area_, PanelPlace::docked(PanelPlace::Edge::Top, 100, spec.browseShare), fontName());
  browse_->setObjectName(QStringLiteral("browse"));
  for (const PanelColumn& column : spec.columns) browse_->fieldDef(column);
  browse_->display();
  shared_.declare(spec.browseVariable, windowValue(browse_));

  // Stays empty without a routine. Otherwise takeKey() updates the key variable before the routine
  // runs, and only the routine's argument is trimmed: for "3 " the variable holds "3 " and the
  // routine gets "3".
  std::function<void()> search;
  if (!spec.searchRoutine.empty()) {
    search = [this, routine = spec.searchRoutine, upperCase = spec.upperCaseKey] {
      std::string key = rt::trim(takeKey());
      rt::expr::routines().call(routine, {rt::Value(upperCase ? rt::upper(key) : key), windowValue(this)});
    };
  }
  edit_ = new EditPanel(this, area_, PanelPlace::docked(PanelPlace::Edge::Bottom, 100, spec.editShare), fontName(),
                        spec.handlers, std::move(search));
  if (spec.addOnStore) edit_->addOnStore(spec.changeAfterAdding);
  if (spec.claimAdded) edit_->claimAdded(spec.claimAdded);
  if (spec.notTaken) edit_->storeByChangeHandler(*spec.notTaken);
  // Qt stacks a widget above the siblings made before it, so the row, created ahead of both
  // panels, has to be raised.
  for (QWidget* part : row) part->raise();
  edit_->setObjectName(QStringLiteral("edit"));
  for (const PanelColumn& field : spec.fields) edit_->fieldDef(field);
  edit_->display();
  shared_.declare(var::oEdit, windowValue(edit_));

  if (spec.focusKey != 0) bindKey(spec.focusKey, [this](const Event&) { enterPart(*keyField_); });
  bindKey(fKey(1), [this, scale](const Event&) {
    // The two texts are joined without a separator, so cDatver has to end in one.
    F1(rt::memvars().text(var::cDatver) + helpFile_, "Bedienungshinweise", this, scale.x(680), scale.y(460));
  });
  setEventHandler([this](const Event& event) {
    if (event.code == Event::kClick && keyField_ != nullptr && event.target == keyField_) keyField_->setFocus();
    if (event.code == kRefresh) refresh();
  });
  if (keyField_ != nullptr) {
    enterPart(*keyField_);
  } else {
    edit_->edit();
  }
}

void RegisterDialog::bindStandardKeys() {
  // Without a key row there is no search button, and Alt+S stays unbound.
  if (searchButton_ != nullptr) bindKey(alt('S'), [this](const Event&) { postActivation(searchButton_); });
  bindKey(kEsc, [this](const Event&) { postClose(); });
  bindKey(fKey(10), [this](const Event&) {
    // A refusal keeps the register open on the field to mend.
    if (!edit_->takeEdit()) return;
    setFocus();
    postClose();
  });
  bindKey(fKey(2), [this](const Event&) { edit_->goTop(); });
  bindKey(fKey(3), [this](const Event&) { edit_->goPrevious(); });
  bindKey(fKey(4), [this](const Event&) { edit_->goNext(); });
  bindKey(fKey(5), [this](const Event&) { edit_->goBottom(); });
  bindKey(fKey(6), [this](const Event&) { edit_->seek(); });
  // What was typed is saved from wherever the focus is (the key field too);
  // a refusal leaves the focus on the field to mend.
  bindKey(fKey(7), [this](const Event& event) {
    const bool inPanel = isEditField(event.target);
    // In an edit field F7 saves and stays there. Elsewhere it saves only if something was typed,
    // then moves into the panel; with nothing typed it just starts editing.
    if ((inPanel || edit_->edited()) && !edit_->save()) return;
    if (!inPanel) edit_->edit();
  });
  bindKey(fKey(8), [this](const Event&) { edit_->insert(); });
  bindKey(fKey(9), [this](const Event&) {
    edit_->deleteRecord();
    // Posted whether or not the record was deleted, and handled when the event loop gets to it.
    postUserEvent(kRefresh);
  });
}

PushButton* RegisterDialog::button(std::string_view caption) const {
  for (PushButton* part : buttons_)
    if (part->caption() == caption) return part;
  return nullptr;
}

// A part belongs to the panel when the panel knows a field name for it; null never does.
bool RegisterDialog::isEditField(const QWidget* part) const {
  return part != nullptr && !edit_->fieldName(*part).empty();
}

void RegisterDialog::refresh() {
  rt::db::WorkArea& area = rt::db::area(area_);
  if (!area.isOpen()) return;
  // The record number is kept across the moves to both ends, so the area finishes where it stood
  // before the panels are redrawn.
  rt::db::RecNo record = area.recNo();
  area.goBottom();
  area.goTop();
  area.goTo(record);
  browse_->refresh();
  edit_->cancel();
}

std::string RegisterDialog::takeKey() { return keyField_ != nullptr ? keyField_->getData() : std::string(); }

bool runRegister(QWidget* owner, const Register& spec) {
  // Declared outside the inner block, so the area is still selected when the table is reset after
  // the dialog has been destroyed.
  rt::db::SelectScope selection(spec.area);
  {
    RegisterDialog dialog(owner, spec);
    dialog.bindStandardKeys();
    dialog.run();
    // Text typed but never searched for reaches the key variable here, even when the register was
    // left with Esc.
    dialog.takeKey();
  }
  rt::db::WorkArea& area = rt::db::current();
  if (area.isOpen()) {
    area.goTop();
    area.commit();
  }
  return true;
}

}  // namespace dialogs
