#include "rt/gui/colours.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <array>

#include "rt/core/error.h"

namespace rt::gui {

namespace {

constexpr int kNeutral = 7;

constexpr std::array<QRgb, 16> kPalette = {
    qRgb(255, 255, 255), qRgb(0, 0, 255),   qRgb(255, 0, 0),   qRgb(255, 0, 255),
    qRgb(0, 255, 0),     qRgb(0, 255, 255), qRgb(255, 255, 0), qRgb(212, 208, 200),
    qRgb(128, 128, 128), qRgb(0, 0, 128),   qRgb(128, 0, 0),   qRgb(128, 0, 128),
    qRgb(0, 128, 0),     qRgb(0, 128, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
};

// Scroll areas (lists, tables, multi-line fields) paint their content in their viewport.
const QWidget& paintedArea(const QWidget& widget) {
  if (auto* area = qobject_cast<const QAbstractScrollArea*>(&widget)) return *area->viewport();
  return widget;
}

}  // namespace

Colour Colour::index(int number) {
  if ((number < 0 || number >= static_cast<int>(kPalette.size())) && number != kEntryFieldBackground)
    throw Error(Error::Kind::Argument, "Colour", "no such colour number: " + std::to_string(number));
  Colour colour;
  colour.number_ = number;
  return colour;
}

Colour Colour::rgb(int red, int green, int blue) {
  Colour colour;
  colour.isRgb_ = true;
  colour.rgb_ = qRgb(red, green, blue);
  return colour;
}

QColor Colour::resolve() const {
  if (isRgb_) return QColor(rgb_);
  if (number_ == kEntryFieldBackground) return QApplication::palette().color(QPalette::Base);
  return QColor(kPalette[static_cast<std::size_t>(number_)]);
}

void setForeground(QWidget& widget, Colour colour) {
  QPalette palette = widget.palette();
  // Neutral is the system's own colour for what it paints: its text colour
  // for text, since the palette's neutral grey is one for areas and text in
  // it cannot be read on a light area.
  const QColor text =
      colour == Colour::index(kNeutral) ? QApplication::palette().color(QPalette::WindowText) : colour.resolve();
  palette.setColor(paintedArea(widget).foregroundRole(), text);
  widget.setPalette(palette);
}

void setBackground(QWidget& widget, Colour colour) {
  QPalette palette = widget.palette();
  palette.setColor(paintedArea(widget).backgroundRole(), colour.resolve());
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

}  // namespace rt::gui
