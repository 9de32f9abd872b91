#include <sys/wait.h>
#include <unistd.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/dialogs.h"
#include "dialogs/dialogs_testing.h"
#include "rt/core/error.h"
#include "rt/core/memvars.h"
#include "rt/db/db_testing.h"
#include "rt/db/workareas.h"
#include "rt/gui/keys.h"
#include "rt/gui/label.h"
#include "rt/gui/text.h"

namespace dialogs {
namespace {

using namespace rt::gui::testing;
using testing::DialogTest;

class HelperTest : public DialogTest {};

TEST_F(HelperTest, DialogFontFollowsTheDesktopWidthStrictly) {
  struct Case {
    int width;
    const char* font;
    int points;
  } cases[] = {{750, "7.Arial", 7}, {751, "8.Arial", 8}, {1000, "8.Arial", 8}, {1001, "10.Arial", 10}};
  rt::memvars().declare("cFont", rt::Value(""));
  for (const Case& c : cases) {
    rt::gui::setDesktopSize({c.width, c.width * 3 / 4});
    // A font the caller gave is overridden, since the dialog's comes after it.
    AKDialog dialog(nullptr, {10, 10}, {200, 100}, {{rt::gui::PresParam::Font, std::string("14.Courier New")}});
    EXPECT_EQ(dialogFontName(c.width), c.font);
    EXPECT_EQ(dialog.fontName(), c.font);
    EXPECT_EQ(dialog.font().pointSize(), c.points) << c.width;
    EXPECT_EQ(rt::memvars().text("cFont"), c.font) << c.width;
  }
}

TEST_F(HelperTest, DialogFontServesTheDialogAloneWithoutACaseForm) {
  AKDialog dialog(nullptr, {10, 10}, {200, 100});
  EXPECT_EQ(dialog.font().pointSize(), 8);
  EXPECT_FALSE(rt::memvars().exists("cFont"));
}

TEST_F(HelperTest, SatzspTakesAFreeRecordAtOnce) {
  openTable(5, "VERS", {{"NAME", 'C', 10}}, {{rt::Value("a")}, {rt::Value("b")}});
  rt::db::current().goTo(2);
  DialogScript script;  // no window may open
  EXPECT_TRUE(Satzsp());
  EXPECT_TRUE(rt::db::current().isLocked(2));
}

TEST_F(HelperTest, SatzspWaitsWithItsMessageUntilTheOtherStationReleasesTheRecord) {
  std::vector<std::vector<rt::Value>> rows;
  for (int i = 1; i <= 20; ++i) rows.push_back({rt::Value(std::to_string(i))});
  openTable(5, "VERS", {{"NAME", 'C', 10}}, rows);
  rt::db::current().goTo(17);

  int locked[2];
  int release[2];
  ASSERT_EQ(pipe(locked), 0);
  ASSERT_EQ(pipe(release), 0);
  pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    // The other workstation: its own open of the table, holding record 17.
    rt::db::WorkArea station(99);
    rt::db::OpenOptions other;
    other.alias = "ANDERE";
    bool held = station.use("C:\\QIRA\\VERS", other) && station.lock(17);
    char answer = held ? 'y' : 'n';
    [[maybe_unused]] ssize_t written = write(locked[1], &answer, 1);
    char go;
    [[maybe_unused]] ssize_t got = read(release[0], &go, 1);
    _exit(0);
  }
  char answer = 0;
  ASSERT_EQ(read(locked[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');

  int shown = 0;
  const auto expectLockedMessage = [&](QWidget& window) {
    ++shown;
    EXPECT_EQ(window.windowTitle(), "A C H T U N G !");
    auto* line = find<rt::gui::Label>(window, "line1");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->caption(), "Datensatz 17 ist z.Zt. gesperrt!");
  };
  DialogScript script(std::chrono::seconds(10));
  script
      .then("messageWindow",
            [&](QWidget& window) {
              expectLockedMessage(window);
              press(window, rt::gui::kEsc);  // any way of closing asks again
            })
      .then("messageWindow", [&](QWidget& window) {
        expectLockedMessage(window);
        char go = 'g';
        ASSERT_EQ(write(release[1], &go, 1), 1);
        int status = 0;
        waitpid(other, &status, 0);
        click(*find<QPushButton>(window, "ok"));
      });
  EXPECT_TRUE(Satzsp());
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(rt::db::current().isLocked(17));
  EXPECT_TRUE(script.done());
  for (int fd : {locked[0], locked[1], release[0], release[1]}) close(fd);
}

TEST_F(HelperTest, ModalFenWithoutATableNamesRecordZero) {
  DialogScript script;
  script.then("messageWindow", [](QWidget& window) {
    EXPECT_EQ(find<rt::gui::Label>(window, "line1")->caption(), "Datensatz 0 ist z.Zt. gesperrt!");
    press(window, rt::gui::fKey(10));
  });
  rt::db::select(7);
  EXPECT_EQ(ModalFen(), "!");
}

TEST_F(HelperTest, HighlightColoursTheFieldWhileItHoldsTheFocus) {
  QWidget window;
  QLineEdit* field = new QLineEdit(&window);
  highlightOnFocus(*field);
  HiliteSle(*field);
  EXPECT_EQ(field->palette().color(QPalette::Base), rt::gui::Colour::index(3).resolve());
  EXPECT_EQ(field->palette().color(QPalette::Text), rt::gui::Colour::index(0).resolve());
  DeHiliteSle(*field);
  EXPECT_EQ(field->palette().color(QPalette::Base), rt::gui::Colour::index(0).resolve());
  EXPECT_EQ(field->palette().color(QPalette::Text), rt::gui::Colour::index(1).resolve());
  EXPECT_TRUE(rt::memvars().exists("oFocSle"));
}

TEST_F(HelperTest, TypSetzenReplacesOneCharacterOfTheOptionString) {
  struct Case {
    const char* character;
    int position;
    const char* result;
  } cases[] = {{"3", 1, "3X"}, {"", 1, "X"}, {"7", 5, "1X7"}, {"42", 2, "142"}};
  rt::db::testing::makeTable(dataFile("MWSTDAT.DBF"), {{"F09", 'C', 10}}, {{rt::Value("1X")}});
  for (const Case& c : cases) {
    rt::memvars().set("cF09", rt::Value("1X"));
    rt::db::select(4);
    EXPECT_EQ(TypSetzen(c.character, c.position), c.result);
    EXPECT_EQ(rt::memvars().text("cF09"), c.result);
    EXPECT_EQ(rt::db::selected(), 4);
    rt::db::WorkArea settings(98);
    ASSERT_TRUE(settings.use("C:\\QIRA\\MWSTDAT"));
    EXPECT_EQ(rt::trimRight(settings.get("F09").text()), c.result);
  }
}

TEST_F(HelperTest, BsGivesTheSourceOfAGetOrSetLink) {
  EXPECT_EQ(Bs("NAME"), "{|x| IIf( PCOUNT()==0, Trim(NAME),NAME:= x ) }");
}

TEST_F(HelperTest, ScreenCenterCentresInTheParent) {
  QWidget parent;
  parent.resize(400, 300);
  QWidget child(&parent);
  child.resize(100, 50);
  EXPECT_EQ(ScreenCenter(child, true), (rt::gui::Pos{150, 125}));
  EXPECT_EQ(rt::gui::position(child), (rt::gui::Pos{150, 125}));
}

}  // namespace
}  // namespace dialogs
