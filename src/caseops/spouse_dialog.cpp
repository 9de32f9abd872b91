#include <QWidget>

#include "caseform/caseform.h"
#include "caseops/case_table.h"
#include "caseops/caseops.h"
#include "dialogs/ak_dialog.h"
#include "dialogs/highlight.h"
#include "dialogs/record_lock.h"
#include "rt/core/codepage.h"
#include "rt/core/date.h"
#include "rt/db/edit_base.h"
#include "rt/db/workareas.h"
#include "rt/gui/colours.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/events.h"
#include "rt/gui/focus_order.h"
#include "rt/gui/group_box.h"
#include "rt/gui/keys.h"
#include "rt/gui/label.h"
#include "rt/gui/push_button.h"
#include "rt/gui/text_part.h"
#include "tables/work_areas.h"

namespace caseops {

namespace {

using namespace rt::literals;
using caseform::LinkKind;
using rt::Value;

struct SpouseField {
  std::string_view caption;  // empty: beside the field before it
  const char* field;
  LinkKind link;
  // How messages name it where two fields share a caption.
  std::string_view name = {};
};

const SpouseField kSpouseFields[] = {
    {"Name:", "EH_NAME", LinkKind::Text},
    {"Vorname:", "EH_VNAME", LinkKind::Text},
    {"Geb.-Name:", "EH_GEBN", LinkKind::Text},
    {"Straße:"_cp850, "EH_STR", LinkKind::Text},
    {"PLZ/Ort:", "EH_ORT", LinkKind::Text},
    {"geb/gest:", "EH_GEBD", LinkKind::Date, "Geburtsdatum:"},
    {{}, "EH_GEST", LinkKind::Date, "Sterbedatum:"},
};

std::string shownText(const Value& value) {
  if (value.isDate()) return value.date().empty() ? std::string() : value.date().text();
  return value.isText() ? rt::trimRight(value.text()) : std::string();
}

std::string formText(const Value& aEditControls, int number) {
  rt::gui::TextPart* field = caseform::editControl(aEditControls, number);
  return field != nullptr ? field->getData() : std::string();
}

// A spouse field as messages name it.
std::string_view nameOf(const SpouseField& spec) { return spec.name.empty() ? spec.caption : spec.name; }

std::string captionOf(std::string_view field) {
  for (const SpouseField& spec : kSpouseFields)
    if (spec.field == field && !nameOf(spec).empty())
      return std::string(nameOf(spec).substr(0, nameOf(spec).size() - 1));
  return {};
}

// At the end of the table there is no record to lock or to write. What
// another station stored in the case since the window opened stays. False
// when the clerk gave up waiting for the lock: the window stays with what was
// typed. A case deleted meanwhile is not written, and the window may close.
bool writeBack(const std::vector<rt::gui::TextPart*>& fields, rt::db::EditBase& base, QWidget* owner) {
  rt::db::SelectScope selected(tables::kCaseArea);
  if (caseArea().eof()) return true;
  const std::optional<rt::db::RecordLock> lock = dialogs::lockForWriting(owner);
  if (!lock) return caseArea().deleted();
  base.write(
      caseArea(), [&] { rt::gui::gather(fields); }, caseform::askOnCaseClash(owner, captionOf));
  return true;
}

}  // namespace

rt::Value Ehe(QWidget* oDlg1, const rt::Value& aEditControls, int nXsize, int nYsize) {
  rt::db::WorkArea& cases = caseArea();
  rt::Array aEhe;
  const std::string stored = cases.get("EH_NAME").text();
  if (stored.empty() || stored.front() == ' ') {
    aEhe = {Value(formText(aEditControls, 5)), Value(" "),        Value(" "),       Value(formText(aEditControls, 8)),
            Value(formText(aEditControls, 9)), Value(rt::Date()), Value(rt::Date())};
  } else {
    for (const SpouseField& field : kSpouseFields) aEhe.push_back(cases.get(field.field));
  }
  Ehedialog(aEhe, "Ehe-Partner :", oDlg1, nXsize, nYsize);
  if (oDlg1 != nullptr) oDlg1->setFocus();
  return aEditControls;
}

void Ehedialog(const rt::Array& aEhe, std::string_view cTitle, QWidget* oDlg1, int nXsize, int nYsize) {
  using rt::gui::cut;
  const double f = rt::gui::desktopSize().width / 800.0;
  const int nR1 = 5, nR2 = cut(70 * f), nBl1 = cut(60 * f), nBh = cut(20 * f), nBz = cut(25 * f), nFl1 = cut(170 * f),
            nFl3 = cut(80 * f), nBl3 = cut(30 * f);

  // Centred over the form where it stands.
  const rt::gui::Pos form = oDlg1 != nullptr ? rt::gui::position(*oDlg1) : rt::gui::Pos{};
  const rt::gui::Size area = oDlg1 != nullptr ? rt::gui::Size{oDlg1->width(), oDlg1->height()} : rt::gui::desktopSize();
  dialogs::AKDialog window(oDlg1, {form.x + (area.width - nXsize) / 2, form.y + (area.height - nYsize + 20) / 2},
                           {nXsize, nYsize});
  window.setObjectName(QStringLiteral("spouseDialog"));
  window.setTitle(cTitle);
  window.setTaskListEntry(true);
  window.setMinimizeButton(false);
  window.setMaximizeButton(false);
  new rt::gui::GroupBox(&window, {cut(nR1 - 5 * f), cut(nR1 - 5 * f)}, {cut(nXsize - 10 * f), nYsize - nBl3});

  std::vector<rt::gui::TextPart*> fields;
  std::string_view caption;
  int y = nYsize - 50;
  for (std::size_t i = 0; i < std::size(kSpouseFields); ++i) {
    const SpouseField& spec = kSpouseFields[i];
    const bool date = spec.link == LinkKind::Date;
    int x = nR2;
    if (!spec.caption.empty()) {
      caption = spec.caption;
      y -= nBz;
      new rt::gui::Label(&window, {nR1, y}, {nBl1, nBh}, spec.caption, Qt::AlignRight | Qt::AlignVCenter);
    } else {
      x = nR2 + nFl1 - nFl3;
    }
    auto* entry = new rt::gui::EntryField(&window, {x, y}, {date ? nFl3 : nFl1, nBh}, date ? 10 : 28);
    entry->setObjectName(QStringLiteral("spouse%1").arg(i + 1));
    entry->setTabStop(i == 0);
    rt::gui::setBackground(*entry, rt::gui::Colour::index(rt::gui::Colour::kEntryFieldBackground));
    dialogs::highlightOnFocus(*entry);
    entry->setDataLink(caseform::dataLink(spec.link, spec.field));
    entry->setLabel(spec.name.empty() ? caption : spec.name);
    entry->setData(i < aEhe.size() ? shownText(aEhe[i]) : std::string());
    rt::gui::refuseOnLeaving(*entry);
    fields.push_back(entry);
  }

  rt::db::EditBase base;
  base.take(caseArea());
  auto* ok = new rt::gui::PushButton(&window, {nXsize / 2 - 36, 20}, {72, 24}, "OK");
  ok->setObjectName(QStringLiteral("ok"));
  ok->setAction([&] {
    // A date that cannot be read keeps the window open with the field to mend.
    if (!rt::gui::readable(fields) || !writeBack(fields, base, &window)) return;
    window.postClose();
  });
  window.setEventHandler([&](const rt::gui::Event& event) {
    using namespace rt::gui;
    // Esc confirms as OK does: nothing typed here is thrown away.
    if (event.isKey(kEsc) || event.isKey(fKey(10)) || event.isKey(kPgDn)) window.postActivation(ok);
  });
  rt::gui::enterPart(*dynamic_cast<QWidget*>(fields.front()));
  window.run();
  // The form's button locked the case for the window; it ends with the window, however it ends.
  caseArea().unlockAll();
}

}  // namespace caseops
