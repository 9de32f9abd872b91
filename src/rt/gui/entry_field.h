#pragma once

#include <QLineEdit>

#include "rt/gui/geometry.h"
#include "rt/gui/text_part.h"

namespace rt::gui {

// A single-line entry field. Its buffer length limits what typing can add; a
// longer text the program shows stays whole, since cutting it would change
// the value when it is taken back. Blanks at the ends of a full field give
// way to a character typed.
class EntryField : public QLineEdit, public TextPart {
  Q_OBJECT

 public:
  EntryField(QWidget* parent, Pos pos, Size size, int bufferLength = 0);

  // 0: no limit.
  void setBufferLength(int characters);
  int bufferLength() const { return bufferLength_; }
  void setTabStop(bool stop);
  bool tabStop() const;
  void setEditable(bool editable) { setReadOnly(!editable); }

  using TextPart::setData;
  void setData(std::string_view cp850) override;
  std::string editBuffer() const override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void makeRoom();

  int bufferLength_ = 0;
};

}  // namespace rt::gui
