/*
 * A plain text edit that holds its lines with bare line feeds and converts at its edges, where
 * strings carry CR LF.
 */
#include "rt/gui/multi_line_field.h"

#include <QKeyEvent>

#include "rt/gui/keys.h"
#include "rt/gui/part.h"
#include "rt/gui/text.h"

namespace rt::gui {

MultiLineField::MultiLineField(QWidget* parent, Pos pos, Size size) : QPlainTextEdit(parent) {
  markPart(*this, pos, size);
  setWordWrap(true);
}

void MultiLineField::setWordWrap(bool wrap) {
  setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void MultiLineField::setData(std::string_view cp850) {
  setPlainText(toQt(cp850).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Every line feed leaves as CR LF, so text set with bare line feeds comes back longer.
std::string MultiLineField::editBuffer() const { return fromQt(toPlainText().replace(u'\n', QStringLiteral("\r\n"))); }

void MultiLineField::keyPressEvent(QKeyEvent* event) {
  // An ignored key event goes on to the parent widget instead of typing here.
  if (isAltCharacter(*event)) return event->ignore();
  QPlainTextEdit::keyPressEvent(event);
}

}  // namespace rt::gui
