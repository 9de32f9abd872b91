/*
 * Opens a form's element file in a work area of its own and shows it in a window with a list above
 * and an entry panel below. Both panels work on that one area, so the row chosen in the list is
 * the record being edited. The call returns when the window has closed, with the file closed and
 * the caller's area selected again.
 */
#include <string>

#include "letters/letters.h"
#include "rt/db/workareas.h"
#include "rt/gui/browse_panel.h"
#include "rt/gui/dialog.h"
#include "rt/gui/edit_panel.h"
#include "rt/gui/events.h"
#include "rt/gui/geometry.h"
#include "rt/gui/push_button.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace letters {

bool Formedit(std::string_view form) {
  using rt::gui::PanelPlace;
  rt::db::SelectScope callersArea(tables::kFormEditorArea);
  tables::DBaufmachen(form, "", "S");
  rt::db::WorkArea& elements = rt::db::current();
  {
    const rt::gui::Scale scale = rt::gui::Scale::widthOnly();
    rt::gui::Dialog window(nullptr, {10, 10}, {scale.x(710), scale.y(475)});
    window.setObjectName(QStringLiteral("formEditor"));
    window.setTitle("Formular " + std::string(form) + " bearbeiten");
    window.setTaskListEntry(true);
    window.setMaximizeButton(false);
    window.setFixedBorder(true);
    auto* browse =
        new rt::gui::BrowsePanel(&window, tables::kFormEditorArea, PanelPlace::docked(PanelPlace::Edge::Top, 100, 45));
    browse->setObjectName(QStringLiteral("browse"));
    browse->fieldDefAll();
    browse->display();
    // A firm lays out a form the installation lacks: elements are added at the
    // end and deleted after the usual question.
    auto* edit =
        new rt::gui::EditPanel(&window, tables::kFormEditorArea, PanelPlace::docked(PanelPlace::Edge::Bottom, 100, 55),
                               {}, {"FormEntf", "", ""});
    edit->setObjectName(QStringLiteral("edit"));
    edit->offerInsertAndDelete();
    edit->fieldDefAll();
    edit->display();
    window.run();
  }
  // Closed after the block has destroyed the window, whose panels use the area until then.
  elements.close();
  return true;
}

}  // namespace letters
