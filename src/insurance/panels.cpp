/*
 * Helpers for dialogs that pair a browse panel with an edit panel: a read-only column, a fresh
 * display after outside changes, and function keys for moving, seeking, inserting and deleting.
 */
#include "insurance/internal/panels.h"

#include "rt/db/workareas.h"
#include "rt/gui/browse_panel.h"
#include "rt/gui/dialog.h"
#include "rt/gui/edit_panel.h"
#include "rt/gui/keys.h"

namespace insurance {

rt::gui::PanelColumn locked(rt::gui::PanelColumn column) {
  column.readOnly = true;
  return column;
}

// Walked to the end and back, as the panels expect after a change behind their back.
void showAfresh(int area, rt::gui::BrowsePanel& browse, rt::gui::EditPanel& edit) {
  rt::db::WorkArea& table = rt::db::area(area);
  // Noted before the moves, because they lose the position that goTo brings back.
  const rt::db::RecNo record = table.recNo();
  table.goBottom();
  table.goTop();
  table.goTo(record);
  browse.refresh();
  edit.cancel();
}

// The handlers keep references to dialog and edit, so both must live as long as the bindings do.
void bindPanelKeys(rt::gui::Dialog& dialog, rt::gui::EditPanel& edit) {
  using rt::gui::Event;
  using rt::gui::fKey;
  dialog.bindKey(fKey(2), [&edit](const Event&) { edit.goTop(); });
  dialog.bindKey(fKey(3), [&edit](const Event&) { edit.goPrevious(); });
  dialog.bindKey(fKey(4), [&edit](const Event&) { edit.goNext(); });
  dialog.bindKey(fKey(5), [&edit](const Event&) { edit.goBottom(); });
  dialog.bindKey(fKey(6), [&edit](const Event&) { edit.seek(); });
  dialog.bindKey(fKey(8), [&edit](const Event&) { edit.insert(); });
  dialog.bindKey(fKey(9), [&dialog, &edit](const Event&) {
    edit.deleteRecord();
    dialog.postUserEvent();
  });
}

}  // namespace insurance
