/*
 * Keeps the open loops as a chain through outer_, headed by innermost, where shielded() stores a
 * caught fault; LoopFaults objects must therefore be destroyed in the reverse order of their
 * making.
 */
#include "rt/gui/loop_faults.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <utility>

#include "rt/gui/internal/keyboard_return.h"

namespace rt::gui {

namespace {

LoopFaults* innermost = nullptr;

}  // namespace

LoopFaults::LoopFaults(std::function<void()> endLoop) : endLoop_(std::move(endLoop)), outer_(innermost) {
  innermost = this;
}

LoopFaults::~LoopFaults() { innermost = outer_; }

void LoopFaults::rethrow() {
  // Emptied before raising, so a fault is raised only once.
  if (fault_) std::rethrow_exception(std::exchange(fault_, nullptr));
}

void shielded(const std::function<void()>& call) {
  LoopFaults* loop = innermost;
  if (loop == nullptr) return call();
  if (loop->failed()) return;
  try {
    call();
  } catch (...) {
    loop->fault_ = std::current_exception();
    if (loop->endLoop_) loop->endLoop_();
  }
}

int execShielded(QDialog& dialog) {
  // Made before faults, so the keyboard goes back also when rethrow() raises.
  const KeyboardReturn keyboard(dialog.parentWidget());
  LoopFaults faults([&dialog] { dialog.done(QDialog::Rejected); });
  int result = dialog.exec();
  faults.rethrow();
  return result;
}

void drawPending() {
  LoopFaults faults(nullptr);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  faults.rethrow();
}

}  // namespace rt::gui
