/*
 * Shows a caption as rich text, so that one letter can be underlined.
 */
#include "rt/gui/label.h"

#include "rt/gui/part.h"
#include "rt/gui/text.h"

namespace rt::gui {

Label::Label(QWidget* parent, Pos pos, Size size, std::string_view caption, Qt::Alignment alignment) : QLabel(parent) {
  markPart(*this, pos, size);
  setAlignment(alignment);
  setTextFormat(Qt::RichText);
  setCaption(caption);
}

// The first tilde counts: "~Weiter" shows Weiter with the W underlined, while a tilde at the very
// end stays visible.
void Label::setCaption(std::string_view caption) {
  caption_ = caption;
  QString text = toQt(caption).toHtmlEscaped();
  qsizetype tilde = text.indexOf(u'~');
  if (tilde >= 0 && tilde + 1 < text.size())
    text = text.left(tilde) + "<u>" + text.mid(tilde + 1, 1) + "</u>" + text.mid(tilde + 2);
  // Rich text would otherwise run several spaces together.
  setText(text.replace(u' ', QStringLiteral("&nbsp;")));
}

}  // namespace rt::gui
