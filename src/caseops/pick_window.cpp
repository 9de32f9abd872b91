/*
 * Shows the records of a work area in a window and waits until the user picks one or gives up.
 * `pickRecord` hands back no record, only whether a choice was made; the caller reads the choice
 * from the area's current record.
 */
#include "caseops/pick_window.h"

#include "dialogs/ak_dialog.h"
#include "rt/gui/browse_panel.h"
#include "rt/gui/colours.h"
#include "rt/gui/events.h"
#include "rt/gui/keys.h"

namespace caseops {

// Members not set here keep the defaults of `PanelColumn`.
rt::gui::PanelColumn column(std::string field, std::string heading, int width) {
  rt::gui::PanelColumn shown;
  shown.field = std::move(field);
  shown.heading = std::move(heading);
  shown.width = width;
  return shown;
}

bool pickRecord(const PickWindow& spec, QWidget* owner) {
  using rt::gui::Event;
  dialogs::AKDialog window(owner, spec.pos, spec.size);
  window.setObjectName(QString::fromLatin1(spec.objectName));
  window.setTitle(spec.title);
  window.setTaskListEntry(true);
  window.setMaximizeButton(false);
  window.setFixedBorder(true);
  rt::gui::setBackground(window, rt::gui::Colour::index(spec.background));

  auto* browse = new rt::gui::BrowsePanel(
      &window, spec.area,
      rt::gui::PanelPlace::docked(rt::gui::PanelPlace::Edge::Top, spec.widthPercent, spec.heightPercent),
      window.fontName());
  browse->setObjectName(QStringLiteral("browse"));
  for (const rt::gui::PanelColumn& column : spec.columns) browse->fieldDef(column);
  browse->display();
  browse->setFocus();

  // Only Esc sets this, so closing the window by its close button counts as a pick. The handler
  // holds it by reference, and it is read after `run` has returned.
  bool escaped = false;
  window.setEventHandler([&](const Event& event) {
    if (event.isKey(rt::gui::kEsc)) {
      escaped = true;
      // A double click counts only on the panel itself; one elsewhere in the window does not close
      // it.
      window.postClose();
    } else if ((event.code == Event::kDoubleClick && event.target == browse) || event.isKey(rt::gui::kEnter) ||
               event.isKey(rt::gui::fKey(10))) {
      window.postClose();
    }
  });
  window.run();
  return !escaped;
}

}  // namespace caseops
