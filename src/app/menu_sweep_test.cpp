// Every menu item of the program right after every other one, on one
// installation, by a clerk who answers each question with Esc or its default:
// no item may show an error box, end the program, leave a table open or keep
// the clerk from getting back to the menu.
//
// The items run in an Eulerian circuit of the complete directed graph over
// them, which holds every ordered pair of items once; the circuit is cut into
// shards, each a test on an installation of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/subsystems.h"
#include "rt/console/console.h"
#include "rt/console/console_testing.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/db/workareas.h"
#include "rt/gui/dialog.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/printer/printers.h"
#include "rt/printer/recording_printer.h"
#include "shell/shell.h"
#include "shell/shell_testing.h"

namespace app {
namespace {

namespace key = rt::console::key;

constexpr int kShards = 16;

// A menu item as the clerk reaches it: the main menu's key, then the keys
// that choose its line in the sub-menu (none for an item of the main menu).
struct Item {
  char menu;
  std::vector<int> keys;
};

// Every line of every menu that runs something.
const std::vector<Item>& items() {
  static const std::vector<Item> all = [] {
    std::vector<Item> list;
    const auto lines = [&list](char menu, std::string_view letters) {
      for (char letter : letters) list.push_back({menu, {letter}});
    };
    lines('1', "123456789as");
    lines('2', "123456789A-");
    list.push_back({'2', {key::End, key::Up, key::Enter}});  // the second "-" line
    lines('3', "1236F");
    lines('4', "123456789abs");
    lines('5', "1234T");
    lines('6', "123456-8P");
    lines('7', "1234NAG");
    lines('8', "123");
    lines('9', "1245678A-");
    lines('S', "123456789TPD");
    list.push_back({'P', {}});
    return list;
  }();
  return all;
}

std::string itemName(int index) {
  const Item& item = items()[static_cast<std::size_t>(index)];
  std::string name(1, item.menu);
  for (int code : item.keys)
    name += code == key::End     ? " End"
            : code == key::Up    ? " Up"
            : code == key::Enter ? " Enter"
                                 : " " + std::string(1, char(code));
  return name;
}

// An Eulerian circuit of the complete directed graph over n items
// (Hierholzer's walk): n(n-1) steps, each item right after every other once.
std::vector<int> circuit(int n) {
  std::vector<std::vector<int>> unused(static_cast<std::size_t>(n));
  for (int from = 0; from < n; ++from)
    for (int to = n - 1; to >= 0; --to)
      if (to != from) unused[static_cast<std::size_t>(from)].push_back(to);
  std::vector<int> stack{0};
  std::vector<int> path;
  while (!stack.empty()) {
    std::vector<int>& out = unused[static_cast<std::size_t>(stack.back())];
    if (out.empty()) {
      path.push_back(stack.back());
      stack.pop_back();
    } else {
      stack.push_back(out.back());
      out.pop_back();
    }
  }
  std::reverse(path.begin(), path.end());
  return path;
}

// The characters of the rows of a screen, as they stand (CP850).
std::string cells(const rt::console::Screen& screen, int fromRow = 0, int leftOut = -1) {
  std::string text;
  for (int row = fromRow; row < rt::console::kRows; ++row)
    if (row != leftOut)
      for (int column = 0; column < rt::console::kColumns; ++column) text += char(screen.at(row, column).character);
  return text;
}

std::string screenText(const rt::console::Screen& screen) {
  std::string text;
  for (const std::string& line : rt::console::testing::screenLines(screen))
    if (!line.empty()) text += line + "\n";
  return text;
}

// The windows of the graphical part: each one that waits for the user gets
// Esc, then a close request, then Enter (its default button) until it goes.
// Every window is told to `seen`; the start dialog chooses local work.
class WindowClerk : public QObject {
 public:
  using Seen = std::function<void(QWidget&, const std::string&)>;

  explicit WindowClerk(Seen seen) : seen_(std::move(seen)) {
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { poke(); });
    timer_.start(2);
  }

  static std::string describe(QWidget& window) {
    std::string text = "\"" + window.objectName().toStdString() + "\" \"" + window.windowTitle().toStdString() + "\"";
    if (auto* box = qobject_cast<QMessageBox*>(&window)) text += ": " + box->text().toStdString();
    return text;
  }

 private:
  static constexpr int kPokesBeforeGivingUp = 60;

  static QWidget* waiting() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    return QApplication::activeModalWidget();
  }

  // Every third poke one step, so that the window has dealt with the last.
  void poke() {
    QWidget* window = waiting();
    if (window == nullptr) return;
    if (window != current_.data()) {
      current_ = window;
      pokes_ = 0;
      window->activateWindow();
      seen_(*window, describe(*window));
    }
    if (++pokes_ % 3 != 0) return;
    if (window->objectName() == "DisplayLogo") {
      rt::gui::testing::press(*window, 'l');
    } else if (pokes_ == 3) {
      rt::gui::testing::press(*window, rt::gui::kEsc);
    } else if (pokes_ == 6) {
      window->close();
    } else if (pokes_ < kPokesBeforeGivingUp) {
      rt::gui::testing::press(*window, rt::gui::kEnter);
    } else {
      seen_(*window, "no way out of " + describe(*window));
      if (auto* dialog = qobject_cast<rt::gui::Dialog*>(window))
        dialog->endLoop();
      else if (auto* qdialog = qobject_cast<QDialog*>(window))
        qdialog->reject();
    }
  }

  Seen seen_;
  QTimer timer_;
  QPointer<QWidget> current_;
  int pokes_ = 0;
};

// An item kept asking, and the clerk could not get back to the menu.
struct Stuck {};

// The clerk at the console: goes to each item of the order through the main
// menu and its sub-menu, answers what the item asks, and knows the item has
// ended when its menu waits again. The same question asked again gets the
// next answer: Esc, F10 (the system's way out of a prompt), Enter (the
// default), "n", "a" (leave without saving), "j" (what a question that takes
// nothing else needs). Every other time an item runs, the clerk takes what it
// offers instead: Enter comes first, so that lists are shown and entries made.
// A letter that stays in its field gets the Enter that finishes it, and where
// a money pair's box asks for one value set to 0, the next field gets it.
class Clerk : public rt::console::Terminal {
 public:
  Clerk(std::shared_ptr<rt::FakeClock> clock, std::vector<int> order)
      : scope_(console_), clock_(std::move(clock)), order_(std::move(order)) {
    console_.setTerminal(this);
    planNext(std::nullopt);
  }
  ~Clerk() override { console_.setTerminal(nullptr); }

  const std::vector<std::string>& failures() const { return failures_; }
  bool done() const { return position_ >= order_.size(); }

  // After a run that ended on the way: the next item, from the main menu.
  void startAfterBreak() {
    running_ = false;
    ++position_;
    planNext(std::nullopt);
  }

  void fail(const std::string& what) {
    std::string screen = screenText(console_.screen());
    if (screen.empty()) screen = screenText(lastQuestion_);
    failures_.push_back(context() + ": " + what + "\n" + screen);
  }

  void windowSeen(QWidget& window, const std::string& what) {
    if (window.windowTitle().toStdString() == rt::cp850ToUtf8(shell::kErrorBoxTitle) ||
        what.starts_with("no way out") || what.find("noch nicht eingebaut") != std::string::npos)
      fail("window " + what);
  }

 private:
  static constexpr char kMain = 'M';
  static constexpr int kMostAnswers = 200;
  static constexpr std::string_view kSetOneToZero = "Einen Wert auf 0 setzen !";

  struct Step {
    int key;
    std::optional<char> menu;  // the menu that waits for it
    bool startsItem = false;
  };

  std::string context() const {
    if (!started_) return "the start-up";
    std::string text = position_ < order_.size() ? itemName(order_[position_]) : std::string("the end");
    if (position_ > 0) text += " after " + itemName(order_[position_ - 1]);
    return text;
  }

  static char menuOf(int item) {
    const Item& it = items()[static_cast<std::size_t>(item)];
    return it.keys.empty() ? kMain : it.menu;
  }

  // The way from the menu the last item left the clerk in to the next item,
  // or out of the program after the last.
  void planNext(std::optional<char> from) {
    if (from && *from != kMain && (done() || menuOf(order_[position_]) != *from)) {
      plan_.push_back({key::Esc, *from});
      from = kMain;
    }
    if (done()) {
      plan_.push_back({key::Esc, kMain});
      plan_.push_back({'j', std::nullopt});
      return;
    }
    const Item& item = items()[static_cast<std::size_t>(order_[position_])];
    if (!from || *from == kMain) plan_.push_back({item.menu, kMain, item.keys.empty()});
    for (std::size_t k = 0; k < item.keys.size(); ++k)
      plan_.push_back(
          {item.keys[k], k == 0 ? std::optional<char>(item.menu) : std::nullopt, k + 1 == item.keys.size()});
  }

  // The open tables by area and alias.
  static std::string openTables() {
    std::string open;
    for (int number = 1; number <= rt::db::kAreaCount; ++number)
      if (const rt::db::WorkArea& area = rt::db::area(number); area.isOpen())
        open += " " + std::to_string(number) + ":" + area.alias();
    return open;
  }

  // A menu as it waits: all below the header, and the light bar's place.
  std::string menuScreen() const {
    const rt::console::Screen& screen = console_.screen();
    return cells(screen, 6) + char(screen.cursorRow()) + char(screen.cursorColumn());
  }

  // The main menu's box with the light bar on its first line.
  bool atMainMenu() const {
    const rt::console::Screen& screen = console_.screen();
    return QApplication::activeModalWidget() == nullptr && screen.cursorRow() == 9 && screen.cursorColumn() == 6 &&
           cells(screen, 6).starts_with("    [   H A U P T A U S W A H L   ]");
  }

  bool inMenu(char menu) const {
    auto seen = menus_.find(menu);
    return QApplication::activeModalWidget() == nullptr && seen != menus_.end() && seen->second == menuScreen();
  }

  void expectMenu(char menu) {
    auto seen = menus_.find(menu);
    if (seen == menus_.end()) {
      menus_[menu] = menuScreen();
      if (menu == kMain) atMenu_ = openTables();
    } else if (seen->second != menuScreen()) {
      fail(std::string("menu ") + menu + " is not there to choose from");
      throw Stuck{};
    }
  }

  // What asks: the screen but for the row being typed in, and the cursor's place.
  std::string question() const {
    const rt::console::Screen& screen = console_.screen();
    return cells(screen, 0, screen.cursorRow()) + char(screen.cursorRow()) + char(screen.cursorColumn());
  }

  void passTime(int hundredths) {
    if (clock_) clock_->advance(hundredths / 100.0);
  }

  void itemEnded() {
    if (const std::string open = openTables(); open != atMenu_) fail("tables left open:" + open);
    ++visits_[order_[position_]];
    running_ = false;
    const char menu = menuOf(order_[position_]);
    ++position_;
    planNext(menu);
  }

  bool awaitKey(int hundredths) override {
    if (!console_.keyboard().empty()) return true;
    // Whatever the start-up asks comes before the main menu.
    if (!started_ && !atMainMenu()) return answer(hundredths);
    started_ = true;
    if (running_ && inMenu(menuOf(order_[position_]))) itemEnded();
    if (!plan_.empty()) {
      const Step step = plan_.front();
      plan_.pop_front();
      if (step.menu) expectMenu(*step.menu);
      if (step.startsItem) {
        running_ = true;
        answers_ = 0;
        asked_.clear();
        letterTypedAt_.reset();
        zeroNext_ = false;
      }
      console_.keyboard().push(step.key);
      return true;
    }
    if (!running_) {
      fail("a key was wanted outside any item");
      throw Stuck{};
    }
    return answer(hundredths);
  }

  bool answer(int hundredths) {
    if (++answers_ > kMostAnswers) {
      fail("no way back to the menu");
      throw Stuck{};
    }
    if (hundredths >= 0) {
      passTime(hundredths);
      return false;
    }
    static constexpr int kLeaving[] = {key::Esc, key::f(10), key::Enter, 'n', 'a', 'j'};
    static constexpr int kTaking[] = {key::Enter, key::Esc, key::f(10), 'n', 'a', 'j'};
    const int* answers = started_ && visits_[order_[position_]] % 2 == 1 ? kTaking : kLeaving;
    lastQuestion_ = console_.screen();
    // The cursor right after the letter: its field waits for Enter, which
    // belongs to the same answer.
    const rt::console::Screen& screen = console_.screen();
    if (letterTypedAt_ && *letterTypedAt_ == std::pair(screen.cursorRow(), screen.cursorColumn() - 1)) {
      letterTypedAt_.reset();
      console_.keyboard().push(key::Enter);
      return true;
    }
    // A money pair out of step comes back until one side is 0.
    if (cells(screen).find(kSetOneToZero) != std::string::npos) {
      zeroNext_ = true;
    } else if (std::exchange(zeroNext_, false)) {
      letterTypedAt_.reset();
      console_.keyboard().push('0');
      console_.keyboard().push(key::Enter);
      return true;
    }
    const int key = answers[asked_[question()]++ % std::size(kLeaving)];
    letterTypedAt_.reset();
    if (key >= 'a' && key <= 'z') letterTypedAt_.emplace(screen.cursorRow(), screen.cursorColumn());
    console_.keyboard().push(key);
    return true;
  }

  bool idle(int hundredths) override {
    passTime(hundredths);
    return false;
  }

  rt::console::Console console_;
  rt::console::ConsoleScope scope_;
  rt::console::ConsoleWaiter waiter_;
  std::shared_ptr<rt::FakeClock> clock_;
  std::vector<int> order_;
  std::size_t position_ = 0;
  std::deque<Step> plan_;
  bool started_ = false;
  bool running_ = false;
  int answers_ = 0;
  // Where the last letter of an answer went in, while it may wait for Enter.
  std::optional<std::pair<int, int>> letterTypedAt_;
  // The box of a money pair out of step was seen: its fields come next.
  bool zeroNext_ = false;
  std::map<std::string, int> asked_;
  std::map<int, int> visits_;
  // The screen of the last question, for a failure that cleared it.
  rt::console::Screen lastQuestion_;
  // Each menu as it waited the first time, and what the main menu found open.
  std::map<char, std::string> menus_;
  std::string atMenu_;
  std::vector<std::string> failures_;
};

class MenuSweep : public shell::testing::ShellTest, public ::testing::WithParamInterface<int> {
 protected:
  MenuSweep() {
    rt::gui::testing::application();
    rt::gui::setDesktopSize({800, 600});
    static const bool registered = [] {
      registerSubsystems();
      return true;
    }();
    static_cast<void>(registered);
    seed();
  }
  ~MenuSweep() override { rt::gui::clearDesktopSize(); }

  // A little of everything, more than one screen page of the lists: cases
  // and contracts with their lines, appointments of the coming days,
  // cash-book entries of the month, articles, an address, field descriptions.
  void seed() {
    const rt::Date today = rt::today();
    const char* const names[] = {"Meier", "Schulte", "Brinkmann", "Tenbrink", "Overbeck", "Lammers"};
    std::vector<tables::Record> cases, contracts, insurances, lines, appointments, entries;
    for (int n = 0; n < 24; ++n) {
      const double number = 1001 + n;
      const std::string name = names[n % 6];
      cases.push_back({{"AUFTRNR", number}, {"NAME", name}, {"VORNAME", "Maria"}, {"GESTORBEN", today - n}});
      contracts.push_back({{"AUFTRNR", 700001.0 + n}, {"NAME", name}, {"VORNAME", "Karl"}});
      insurances.push_back({{"AUFTRNR", number}, {"VERSKZ", "AOK"}, {"POL_BETRAG", 1500.0}, {"BEZ_BETRAG", 700.0}});
      for (int line = 1; line <= 3; ++line)
        lines.push_back({{"AUFTRNR", number},
                         {"KENNZ", line == 3 ? "2" : "1"},
                         {"ZEILE", " " + std::to_string(line)},
                         {"RN", "1"},
                         {"BEZEICH", "Sarg Eiche natur"},
                         {"BETRAG", 100.0 * line}});
      appointments.push_back({{"DATUM", today + n % 14}, {"TX", "Beratung " + name}, {"BERATER", "1"}});
      entries.push_back(
          {{"DATUM", today - n}, {"EINN", 10.0 * n}, {"AUFTRNR", std::to_string(1001 + n)}, {"TX", "Barzahlung"}});
    }
    append("best", cases);
    append("vbest", contracts);
    append("vv", insurances);
    append("auftr", lines);
    append("term", appointments);
    append("kbbuch", entries);
    append("art", {{{"ART_LEI", "100"},
                    {"KENNZ", "1"},
                    {"BEZ", "Sarg Eiche natur"},
                    {"VK_PREIS", 900.0},
                    {"BESTAND", 2.0},
                    {"MIND_BEST", 3.0}},
                   {{"ART_LEI", "200"}, {"KENNZ", "2"}, {"BEZ", "Blumenschmuck"}, {"VK_PREIS", 150.0}}});
    append("vers", {{{"VERSKZ", "AOK"}, {"NAME1", "AOK Westfalen"}, {"PLZ_ORT", "48143 Quellbrunn"}}});
    // The start-up keeps the field descriptions open while the menus run.
    root_.write("C/QIRA/s_.tak", "NAME         1\r\nANREDE       2\r\n");
  }

  // The program from its start through the items in this order, with the
  // default error box and a recording printer; the failures seen.
  std::vector<std::string> sweep(const std::vector<int>& order) {
    rt::printer::PrintersScope printer(std::make_shared<rt::printer::RecordingPrinter>());
    rt::ErrorHandlerScope errorBox(shell::defaultErrorBox);
    Clerk clerk(clock_, order);
    WindowClerk windows([&clerk](QWidget& window, const std::string& what) { clerk.windowSeen(window, what); });
    for (bool start = true; !clerk.done(); start = false) {
      try {
        start ? shell::MAIN() : shell::mainMenu();
        break;
      } catch (const Stuck&) {
      } catch (const rt::ProgramEnd&) {
        clerk.fail("the program ended");
      } catch (const rt::Error& error) {
        clerk.fail(std::string("the fault reached main: ") + error.what());
      }
      try {
        rt::db::closeAll();
      } catch (const rt::Error&) {
      }
      clerk.startAfterBreak();
    }
    return clerk.failures();
  }
};

TEST_P(MenuSweep, EveryItemRightAfterEveryOther) {
  const std::vector<int> whole = circuit(static_cast<int>(items().size()));
  const std::size_t steps = whole.size() - 1;
  const auto from = static_cast<long>(steps * static_cast<std::size_t>(GetParam()) / kShards);
  const auto to = static_cast<long>(steps * static_cast<std::size_t>(GetParam() + 1) / kShards);
  for (const std::string& failure : sweep({whole.begin() + from, whole.begin() + to + 1})) ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(Shards, MenuSweep, ::testing::Range(0, kShards));

}  // namespace
}  // namespace app
