/*
 * Passes text between the desktop clipboard and the program, converting with fromQt on the way in
 * and toQt on the way out; a QGuiApplication must exist.
 */
#include "rt/gui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "rt/gui/text.h"

namespace rt::gui {

std::optional<std::string> clipboardText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasText()) return std::nullopt;
  return fromQt(data->text());
}

void setClipboardText(std::string_view cp850) { QGuiApplication::clipboard()->setText(toQt(cp850)); }

}  // namespace rt::gui
