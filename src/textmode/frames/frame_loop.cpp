#include "textmode/frames/internal/frame_loop.h"

#include "print/print_state.h"
#include "print/print_values.h"
#include "print/screen_frame.h"
#include "print/screen_questions.h"
#include "rt/console/keyboard.h"
#include "rt/console/pause.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/record_lock.h"
#include "rt/db/station_activity.h"
#include "rt/db/workareas.h"
#include "shell/routine_calls.h"
#include "shell/text_mode.h"
#include "tables/opener.h"
#include "textmode/frames/value_names.h"

namespace frames {

using namespace rt::literals;
using print::Sage;

namespace {

constexpr std::string_view kExitKey = "!     ";
// What F10 types in the date frames while a function runs; every date whose
// text begins with 11.11.11 leaves the function.
constexpr std::string_view kLeaveDate = "11.11.1111";
constexpr std::string_view kLeaveDatePrefix = "11.11.11";

bool leaves(const FrameKind& kind) { return kind.dateKey ? keyText(key()).starts_with(kLeaveDatePrefix) : keyLeft(); }

bool answeredYes() {
  const std::string antw = frameValue(var::antw);
  return antw.starts_with("j") || antw.starts_with("J");
}

// A step that wrote ends with the user's answer to its question: what it
// wrote reaches the files then, not only when the frame moves on, and the
// record it locked is free for the other stations.
void runWritingStep(std::string_view step) {
  rt::db::WorkArea& area = rt::db::current();
  runStep(step);
  rt::db::commitAll();
  if (area.isOpen()) area.unlockAll();
}

// Step 3 asks and, while deleting, deletes; step 2 changes on "j".
void showAndHandle(bool change) {
  if (!change) return runWritingStep(var::prog3);
  runStep(var::prog3);
  if (answeredYes()) runWritingStep(var::prog2);
}

// The end of the table stops a walk too: the blank record there has an empty
// key, which an empty key date would match for ever.
void walk(const FrameKind& kind, bool change) {
  rt::db::WorkArea& area = rt::db::current();
  while (!area.eof() && kind.sameKey(key(), area)) {
    showAndHandle(change);
    rt::db::current().skip();
  }
}

// The function the head names while it runs: its number after the screen's,
// and its name.
struct Function {
  std::string_view number;
  std::string_view name;
};
Function running;

void drawScreen() {
  rt::console::console().clear();
  print::BILD();
  Sage(2, 2, frameValue(var::unr));
  Sage(2, 9, frameValue(var::ueb));
  print::showDateAndTime();
}

// What other stations are told this one does, should it hold a record they
// wait for: "1.8.1 Lagerzugänge: Anlegen".
void tellActivity(Function function) {
  std::string doing =
      rt::trim(frameValue(var::unr)) + std::string(function.number) + " " + rt::trim(frameValue(var::ueb));
  if (!function.name.empty()) doing += ": " + rt::trim(function.name);
  rt::db::setStationActivity(rt::trim(doing));
}

void drawHead() {
  running = {};
  tellActivity(running);
  drawScreen();
  blankKey();
  rt::Memvars& values = rt::memvars();
  values.set(var::funk, " ");
  values.set(var::antw, " ");
}

void showFunction(Function function) {
  running = function;
  tellActivity(function);
  Sage(3, 9, function.name);
  Sage(2, 5, function.number);
}

void create(const FrameKind& kind) {
  showFunction({".1", kind.createLabel});
  if (!stepsBuiltIn({var::prog1, var::prog2})) return;
  for (;;) {
    runStep(var::prog1);
    if (leaves(kind)) return;
    if (kind.sameKey == nullptr && !rt::db::current().eof()) {
      refuse(frameValue(var::ftextda));
    } else if (kind.beforeCreate == nullptr || kind.beforeCreate()) {
      // Deleted until step 2 recalls it in the write that stores what was
      // typed, so that a station cut off meanwhile leaves no live blank record.
      tables::Satzappend(true);
      runWritingStep(var::prog2);
    }
    if (kind.afterCreate != nullptr) kind.afterCreate();
    blankKey();
  }
}

// Shows and changes (change) or deletes the record or records of each key.
void handleFound(const FrameKind& kind, bool change) {
  for (;;) {
    runStep(var::prog1);
    if (leaves(kind)) return;
    if (rt::db::current().eof()) refuse(frameValue(var::ftextnda));
    if (kind.sameKey != nullptr) {
      walk(kind, change);
    } else if (!rt::db::current().eof()) {
      showAndHandle(change);
    }
    blankKey();
    if (change) rt::memvars().set(var::antw, " ");
  }
}

void showAndChange(const FrameKind& kind) {
  showFunction({".2", kind.changeLabel});
  if (stepsBuiltIn({var::prog1, var::prog3, var::prog2})) handleFound(kind, true);
}

void erase(const FrameKind& kind) {
  showFunction({".3", kind.deleteLabel});
  if (stepsBuiltIn({var::prog1, var::prog3})) handleFound(kind, false);
}

}  // namespace

void runFrame(const FrameKind& kind) {
  // The head and each function name themselves; the step that started the frame is named again after it.
  const rt::db::StationActivity doing;
  for (;;) {
    drawHead();
    if (kind.dateKey) rt::console::setFunctionKey(10, std::string(kExitKey));
    const std::string funk = kind.menu();
    rt::memvars().set(var::funk, funk);
    if (kind.dateKey) rt::console::setFunctionKey(10, std::string(kLeaveDate));
    closeHead();
    if (funk.starts_with("1")) {
      create(kind);
    } else if (funk.starts_with("2")) {
      showAndChange(kind);
    } else if (funk.starts_with("3")) {
      erase(kind);
    } else if (funk.starts_with("4")) {
      if (kind.fourth != nullptr) kind.fourth();
    } else {
      break;
    }
  }
  shell::endAction();
  if (kind.dateKey) rt::console::setFunctionKey(10, std::string(kExitKey));
}

void redrawHead() {
  drawScreen();
  closeHead();
  if (!running.name.empty()) showFunction(running);
}

bool stepsBuiltIn(std::initializer_list<std::string_view> steps) {
  for (std::string_view step : steps)
    if (!shell::chosenIsBuiltIn(frameValue(step))) return false;
  return true;
}

void runStep(std::string_view step) { shell::callChosen(frameValue(step)); }

bool keyLeft() { return keyText(key()).starts_with("!"); }

void blankKey() {
  rt::memvars().set(var::nr, std::string(static_cast<std::size_t>(print::numberValue(var::lg, 0)), ' '));
}

std::string frameValue(std::string_view name) { return print::textValue(name, ""); }

void refuse(std::string_view message) {
  Sage(7, 5, message);
  rt::console::pause(rt::console::console(), "     Weiter mit ENTER ...", rt::console::Coming::OnItsOwn);
}

void closeHead() {
  Sage(4, 0, std::string("╚"_cp850));
  Sage(4, 79, std::string("╝"_cp850));
}

const rt::Value& key() {
  static const rt::Value none;
  const rt::Value* nr = rt::memvars().find(var::nr);
  return nr != nullptr ? *nr : none;
}

std::string keyText(const rt::Value& key) {
  if (key.isDate()) return key.date().text();
  return key.isText() ? key.text() : std::string();
}

}  // namespace frames
