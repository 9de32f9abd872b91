#pragma once

#include <QPushButton>
#include <functional>
#include <string>
#include <string_view>

#include "rt/gui/geometry.h"

namespace rt::gui {

// A push button with a caption ("~Speichern": Alt+S presses it) or a picture.
// Activated by a click, Space, its mnemonic or a posted activation, it has
// the edit panels of its window take what was typed into them (and does
// nothing when one is refused), reports the activation to its dialog's loop
// and then runs its action. Enter presses
// it through its dialog, unless the dialog's loop drops the key.
class PushButton : public QPushButton {
  Q_OBJECT

 public:
  // The picture of the edit panel's save button.
  static constexpr int kSavePicture = 27;

  PushButton(QWidget* parent, Pos pos, Size size, std::string_view caption);
  PushButton(QWidget* parent, Pos pos, Size size, int pictureNumber);

  void setAction(std::function<void()> action) { action_ = std::move(action); }
  const std::function<void()>& action() const { return action_; }
  const std::string& caption() const { return caption_; }
  // 0 for a button with a caption.
  int pictureNumber() const { return pictureNumber_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  PushButton(QWidget* parent, Pos pos, Size size);
  void activate();

  std::function<void()> action_;
  std::string caption_;
  int pictureNumber_ = 0;
};

}  // namespace rt::gui
