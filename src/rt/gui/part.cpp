/*
 * Keeps the part mark and name id as dynamic properties on the widgets themselves, so any QWidget
 * can be a part without a special base class.
 */
#include "rt/gui/part.h"

#include <QVariant>
#include <QWidget>

namespace rt::gui {

namespace {

constexpr const char* kPartMark = "rtGuiPart";
constexpr const char* kNameId = "rtGuiNameId";

}  // namespace

void markPart(QWidget& widget, Pos pos, Size size) {
  widget.setProperty(kPartMark, true);
  place(widget, pos, size);
}

bool isPart(const QWidget& widget) { return widget.property(kPartMark).toBool(); }

QWidget* partOf(QWidget* widget) {
  for (QWidget* candidate = widget; candidate != nullptr; candidate = candidate->parentWidget()) {
    if (isPart(*candidate)) return candidate;
    // Checked after the mark, so a marked window still counts as a part.
    if (candidate->isWindow()) break;
  }
  return nullptr;
}

void setNameId(QWidget& part, int id) { part.setProperty(kNameId, id); }

int nameId(const QWidget& part) { return part.property(kNameId).toInt(); }

QWidget* findByNameId(const QWidget& window, int id) {
  // The search also descends into windows nested below this one; the window() comparison leaves
  // their widgets out.
  for (QWidget* child : window.findChildren<QWidget*>())
    if (nameId(*child) == id && child->window() == &window) return child;
  return nullptr;
}

}  // namespace rt::gui
