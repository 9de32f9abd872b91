#pragma once

#include <QPlainTextEdit>

#include "rt/gui/geometry.h"
#include "rt/gui/text_part.h"

namespace rt::gui {

// A multi-line entry field. Its text carries CR LF line ends, as memo fields
// and text files keep them.
class MultiLineField : public QPlainTextEdit, public TextPart {
  Q_OBJECT

 public:
  MultiLineField(QWidget* parent, Pos pos, Size size);

  // Wrapped at the field's edge; without it long lines scroll sideways.
  void setWordWrap(bool wrap);
  // Tab leaves the field instead of typing a tab.
  void setTabLeaves(bool leaves) { setTabChangesFocus(leaves); }
  void setEditable(bool editable) { setReadOnly(!editable); }

  using TextPart::setData;
  void setData(std::string_view cp850) override;
  std::string editBuffer() const override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace rt::gui
