#pragma once

#include <exception>
#include <functional>

class QDialog;

namespace rt::gui {

// A nested loop of Qt's in which our code runs. A fault our code raises where
// Qt calls it (rt::ProgramEnd, rt::Error, anything) must not pass through Qt:
// it is held here, the loop is told to end, and rethrow() raises it again in
// the caller once the loop has returned. Loops nest; a fault belongs to the
// innermost one.
class LoopFaults {
 public:
  explicit LoopFaults(std::function<void()> endLoop);
  ~LoopFaults();
  LoopFaults(const LoopFaults&) = delete;
  LoopFaults& operator=(const LoopFaults&) = delete;

  bool failed() const { return fault_ != nullptr; }
  // Raises the held fault, if there is one.
  void rethrow();

 private:
  friend void shielded(const std::function<void()>& call);

  // Qt's own modal loop of a dialog, with a fault ending it as rejected and raised
  // again here.
  int execShielded(QDialog& dialog);

  std::function<void()> endLoop_;
  std::exception_ptr fault_;
  LoopFaults* outer_;
};

// Runs our code where Qt calls it. A fault goes to the innermost loop, which
// ends; once a loop holds a fault nothing more of ours runs in it. Outside any
// loop the fault travels on as it is.
void shielded(const std::function<void()>& call);

// Qt's own modal loop of a dialog, with a fault ending it as rejected and raised
// again here.
int execShielded(QDialog& dialog);

// Lets Qt draw what a long run changed meanwhile, taking no input of the
// user's; a fault our code raises there is raised here.
void drawPending();

}  // namespace rt::gui
