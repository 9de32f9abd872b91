#pragma once

#include <QCheckBox>
#include <QRadioButton>
#include <functional>
#include <string_view>

#include "rt/gui/geometry.h"

namespace rt::gui {

// A check box with a caption ("~" marks its mnemonic). A click anywhere on it
// counts. The handler runs when the user changes it, not when the program does.
class CheckBox : public QCheckBox {
  Q_OBJECT

 public:
  CheckBox(QWidget* parent, Pos pos, Size size, std::string_view caption);

  bool selected() const { return isChecked(); }
  void setSelected(bool selected) { setChecked(selected); }
  void setSelectHandler(std::function<void(bool selected)> handler) { handler_ = std::move(handler); }

 protected:
  bool event(QEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  std::function<void(bool)> handler_;
};

// A radio button. The radio buttons of one parent (a group box, or the dialog
// itself) form one exclusive set: choosing one releases the others. The handler
// runs when the user chooses it. The arrow keys choose the nearest button of
// the set that way, one without a caption too (a "no answer" beside its row).
class RadioButton : public QRadioButton {
  Q_OBJECT

 public:
  RadioButton(QWidget* parent, Pos pos, Size size, std::string_view caption = {});

  bool selected() const { return isChecked(); }
  void setSelected(bool selected) { setChecked(selected); }
  void setSelectHandler(std::function<void()> handler) { handler_ = std::move(handler); }

 protected:
  bool event(QEvent* event) override;
  bool hitButton(const QPoint& pos) const override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<void()> handler_;
};

}  // namespace rt::gui
