#pragma once

#include <QLineEdit>
#include <optional>

#include "rt/gui/geometry.h"
#include "rt/gui/text_part.h"

namespace rt::gui {

// A single-line entry field. Its buffer length limits what typing can add; a
// longer text the program shows stays whole, since cutting it would change
// the value when it is taken back. Blanks at the ends of a full field give
// way to a character typed. What is typed or pasted past the limit is told
// ("Feld voll: ..."), and of a paste the part that fits is taken.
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
  bool event(QEvent* event) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  class Limit;

  void makeRoom();
  // An edit the limit refused: the text it would have made and where its
  // cursor would have stood, behind what it put in.
  struct Refused {
    QString text;
    int cursor = 0;
  };
  // Takes of a refused edit what fits, and tells what did not.
  void fitRefused(const QString& before, const Refused& refused);
  void tellFull(int room, const QString& left);

  int bufferLength_ = 0;
  // Whether the user edits the text now: a text the program shows is never refused.
  bool editing_ = false;
  std::optional<Refused> refused_;
};

}  // namespace rt::gui
