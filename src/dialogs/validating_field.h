#pragma once

#include <functional>
#include <memory>
#include <string>

#include "dialogs/invisible_get.h"
#include "rt/core/value.h"
#include "rt/gui/entry_field.h"

class QPoint;

namespace rt::gui {
class PopupMenu;
}

namespace dialogs {

class CtlGetController;

// CtlGet: a windowed single-line field that edits its value as a console
// entry field does (picture, insert and overstrike, numbers and dates), on
// an InvisibleGet. Before editing and after it, the field asks its
// controller; it writes its value back through its data link, locking the
// record first when `cargo` names a field of the current table (or begins
// with "&") and tables are shared.
class CtlGet : public rt::gui::EntryField {
  Q_OBJECT

 public:
  using Check = std::function<bool(CtlGet&)>;

  CtlGet(QWidget* parent, rt::gui::Pos pos, rt::gui::Size size);
  ~CtlGet() override;

  // Reads the value through the data link once and builds the inner Get; the
  // data link and the picture are set before.
  void Create();
  // Loads a value (through the data link without one) and shows it.
  void SetData();
  void SetData(const rt::Value& value);
  // Writes the value back; with `setOriginal` it becomes the value Undo returns to.
  rt::Value GetData(bool setOriginal = true);
  void Undo();
  void Clear();
  void home();
  bool preValidate();
  // A bad date returns to the original, a number's text that reads as none
  // stays; the value is written through the data link only once postBlock has
  // accepted it.
  bool postValidate();
  bool badDate() const;
  bool CutMarked();
  bool PasteMarked();
  bool DeleteMarked();
  // Runs an item of the right-button menu (check, undo, cut, copy, paste,
  // delete, select all).
  void itemSelected(int item);
  void setchanged() { changed = true; }

  const std::string& picture() const { return picture_; }
  void setPicture(const rt::Value& picture);
  InvisibleGet* inner() { return get_.get(); }

  rt::Value original;
  rt::Value vorigerWert;
  rt::Value value;
  bool changed = false;
  bool lIgnoreKillFocus = false;
  Check preBlock;
  Check postBlock;
  CtlGetController* controller = nullptr;
  std::string cargo;

  // Key handling by the system's key code; returns whether the field used it.
  bool Keyboard(int key);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  struct Mark {
    int start;
    int end;
  };
  Mark mark() const;
  void setMark(Mark mark);
  void refreshCaret();
  // The right-button menu, one for every field.
  static rt::gui::PopupMenu& oContextMenu();
  void enableMenuItems();
  // Right button released at a point of the field: the menu, while it has the
  // focus (a press gives it the focus first).
  void RbUp(QPoint at);
  void show(const std::string& text);
  // The Get's buffer as the field shows it: a number without trailing blanks.
  std::string shownBuffer() const;
  void synchronise();
  void updateChanged();
  void colourByText(const std::string& text);
  bool toController(int key);

  std::string picture_;
  std::unique_ptr<InvisibleGet> get_;
};

}  // namespace dialogs
