#pragma once

#include "rt/gui/entry_field.h"
#include "rt/gui/label.h"
#include "rt/gui/multi_line_field.h"

namespace dialogs {

class CtlGetController;

// Companions of the validating field under a controller: a field that only
// shows, a static text, and a multi-line field whose value the controller
// loads and writes back. Each knows the controller that collected it.

class CtlDispData : public rt::gui::EntryField {
  Q_OBJECT

 public:
  CtlDispData(QWidget* parent, rt::gui::Pos pos, rt::gui::Size size) : rt::gui::EntryField(parent, pos, size) {
    setEditable(false);
    setFocusPolicy(Qt::NoFocus);
  }
  CtlGetController* dispData = nullptr;
};

class CtlDispStatic : public rt::gui::Label {
  Q_OBJECT

 public:
  CtlDispStatic(QWidget* parent, rt::gui::Pos pos, rt::gui::Size size) : rt::gui::Label(parent, pos, size, {}) {}
  CtlGetController* staticData = nullptr;
};

class QuorCtlMle : public rt::gui::MultiLineField {
  Q_OBJECT

 public:
  QuorCtlMle(QWidget* parent, rt::gui::Pos pos, rt::gui::Size size) : rt::gui::MultiLineField(parent, pos, size) {}
  CtlGetController* controller = nullptr;
  bool lIgnoreKillFocus = false;
};

}  // namespace dialogs
