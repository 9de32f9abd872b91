/*
 * Runs the whole dunning dialog against test tables and templates, with a script that works in
 * each window as it opens. Every test lines up its steps and calls Mahnung, which returns only
 * after the last pass has ended the dialog. What the fields show is checked inside the steps; what
 * remains, such as stored letters, dates in the case, follow-ups, the PDF and the caller's
 * variables, is checked mostly after the call. The fixture's day is 20.05.2004, and the expected
 * payment dates count from it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "letters/letters.h"
#include "letters/letters_testing.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/gui/dialog.h"
#include "rt/gui/fonts.h"
#include "rt/gui/geometry.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/text_part.h"
#include "rt/os/whole_file.h"
#include "shell/firm.h"

namespace letters {
namespace {

using rt::Date;
using namespace rt::literals;
using Step = std::function<void(QWidget& window)>;
namespace gui = rt::gui::testing;

// A missing part fails the test but hands back the window, so the step runs on instead of
// following a null pointer.
QWidget& part(QWidget& window, const char* name) {
  QWidget* found = gui::find(window, name);
  if (found == nullptr) {
    ADD_FAILURE() << "no part " << name;
    return window;
  }
  return *found;
}

QWidget& letterPart(QWidget& window, int number) {
  return part(window, QStringLiteral("part%1").arg(number).toLatin1().constData());
}

// Gives the text in the program's own code page, with "\r\n" between lines. Expected umlauts are
// therefore written as code page bytes, such as \x81 for ü, or with the _cp850 suffix.
std::string shown(QWidget& field) { return dynamic_cast<rt::gui::TextPart&>(field).editBuffer(); }

std::string shown(QWidget& window, const char* name) { return shown(part(window, name)); }

// Types over what a field shows, as the user does after selecting it.
void typeInto(QWidget& window, QWidget& field, std::string_view text) {
  // The keys are sent to the window, so the field needs the focus before anything is typed.
  field.setFocus();
  if (auto* line = qobject_cast<QLineEdit*>(&field)) line->selectAll();
  if (auto* lines = qobject_cast<QPlainTextEdit*>(&field)) lines->selectAll();
  gui::type(window, text);
}

// Leaves the field with the focus for the next one.
void tabOn(QWidget& window) { gui::press(window, rt::gui::kTab); }

void clickOn(QWidget& window, const char* button) { gui::click(*gui::find<QPushButton>(window, button)); }

// Takes the expected name through the same conversion as the dialog's fonts, so both sides agree
// on whatever family the platform yields.
QString family(std::string_view font) { return rt::gui::toQFont(*rt::gui::parseFontName(font)).family(); }

class DunningDialog : public testing::DunningTest {
 protected:
  DunningDialog() {
    // The line with the placeholder divides a template: the text before it becomes part 5, the
    // text after it part 7, and part 6 takes its place. The reminder has $Betrag and the dunning
    // letters $Tabelle.
    writeTemplate("ERINNER.txt",
                  "Wir erlauben uns, Sie an unsere Rechnung in Höhe von\r\n$Betrag\r\n"
                  "zu erinnern. Bitte zahlen Sie bis zum 30.05.2004.\r\n");
    for (const char* file : {"MAHNUNG1.txt", "MAHNUNG2.txt", "MAHNUNG3.txt"})
      writeTemplate(file, "Leider ist unsere Rechnung noch offen:\r\n$Tabelle\r\nBitte zahlen Sie bis zum 30.05.2004.");
  }

  // Runs the dialog; each step works in the window it names, in the order they open.
  void run(const std::vector<std::pair<std::string, Step>>& steps) {
    // The script has to be complete before Mahnung starts, as the call blocks while its windows
    // are open. done() then proves that no expected window failed to appear.
    gui::DialogScript script;
    for (const auto& [name, step] : steps) script.then(name, step);
    EXPECT_TRUE(Mahnung(nullptr));
    EXPECT_TRUE(script.done());
  }

  // A pass of the dialog that ends with `end` (a button's name, or Esc).
  static std::pair<std::string, Step> pass(std::function<void(QWidget&)> work, const char* end = nullptr) {
    // Without a button name the pass ends with Esc, which also ends the dialog. A preview button
    // leads to another dunningDialog window, so the script needs a further pass for it.
    return {"dunningDialog", [work, end](QWidget& window) {
              work(window);
              if (end != nullptr)
                clickOn(window, end);
              else
                gui::press(window, rt::gui::kEsc);
            }};
  }

  // The client's address as its field shows it.
  static std::string address() {
    // Only blanks at the very end of a part are trimmed; the padding inside the address, after
    // "Frau" and the street, stays in the field.
    return "Frau      \r\nErika Brenner\r\n" + rt::padRight("Lindenweg 3", 28) + "\r\n\r\n37413 Ahlbach";
  }

  // Enter, or the key of a button ('N' for "&Nein"), once the box is read:
  // those it answers come on their own.
  static std::pair<std::string, Step> answer(std::string* text, int key = rt::gui::kEnter) {
    return {"messageBox", [text, key](QWidget& box) {
              // Appends to the text, so several boxes can be collected in one string and checked
              // together after the run.
              for (QLabel* label : box.findChildren<QLabel*>()) *text += label->text().toStdString();
              gui::hesitate();
              gui::press(box, key);
            }};
  }
};

TEST_F(DunningDialog, OpensOnTheLastStoredLevelAndBuildsALevelNotStored) {
  // The record of case 4712 must be passed over. The last one of 4711 is the first dunning letter,
  // level 2, so the dialog opens there and not on the reminder stored before it.
  append("MAHNUNG", {{{"AUFTRNR", 4711}, {"MAHN_ART", "ERINNERUNG"}, {"TXT_BLK01", "Adresse der Erinnerung"}},
                     {{"AUFTRNR", 4712}, {"MAHN_ART", "1. MAHNUNG"}, {"TXT_BLK01", "andere"}},
                     {{"AUFTRNR", 4711}, {"MAHN_ART", "1. MAHNUNG"}, {"TXT_BLK01", "Adresse der 1. Mahnung"}}});
  // A value no level can have, set with the work area below to show that the call restores both.
  rt::memvars().set("nM", 77);
  rt::db::select(5);
  run({pass(
           [](QWidget& window) {
             EXPECT_EQ(shown(letterPart(window, 1)), "Adresse der 1. Mahnung");
             EXPECT_EQ(shown(letterPart(window, 4)), "Sehr geehrte Frau Brenner,") << "stored empty, built anew";
             EXPECT_EQ(shown(letterPart(window, 5)), "Leider ist unsere Rechnung noch offen:\r\n");
             EXPECT_EQ(shown(window, "period"), "10");
             EXPECT_EQ(shown(window, "fee"), "");
             EXPECT_EQ(shown(window, "date0"), "02.04.2004");
             // What a date field shows for a date that is not set.
             EXPECT_EQ(shown(window, "date1"), "  .  .    ");
             EXPECT_TRUE(shown(window, "statement").starts_with(std::string(52, ' ') + "Rechnung JETZT:"));
           },
           "preview1"),
       pass([](QWidget& window) { EXPECT_EQ(shown(letterPart(window, 1)), "Adresse der Erinnerung"); }, "preview3"),
       pass(
           [](QWidget& window) {
             // Level 3 has no stored letter, so nothing may remain from the reminder shown before:
             // the address is built anew.
             EXPECT_EQ(shown(letterPart(window, 1)), address());
             EXPECT_TRUE(shown(letterPart(window, 3)).starts_with("2. MAHNUNG\r\n"));
             EXPECT_EQ(shown(letterPart(window, 10)), "");
             clickOn(window, "print");
           },
           "end")});
  EXPECT_EQ(rt::memvars().number("nM"), 77) << "the caller's value is back";
  EXPECT_EQ(rt::db::selected(), 5);
  EXPECT_TRUE(rt::db::area(19).isOpen());
  const auto stored = storedLetters();
  // Three records were there before, and the one print added the fourth at index 3.
  ASSERT_EQ(stored.size(), 4u);
  EXPECT_EQ(stored[3][0], "4711");
  EXPECT_EQ(stored[3][1], "2. MAHNUNG");
  EXPECT_EQ(stored[3][2], address()) << "as the field showed it";
}

// Where a window named dunningDialog was when it was shown, before the
// platform's window frame could move it.
class ShownAt : public QObject {
 public:
  // Watches the whole application, because the dialog's window does not exist until Mahnung
  // creates it.
  ShownAt() { QApplication::instance()->installEventFilter(this); }
  ~ShownAt() override { QApplication::instance()->removeEventFilter(this); }
  std::optional<rt::gui::Pos> pos;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Other widgets send Show events too, hence the check of the object name.
    if (event->type() == QEvent::Show && widget != nullptr && widget->objectName() == "dunningDialog")
      pos = rt::gui::position(*widget);
    // The event goes on to its receiver; the filter only takes note of the position.
    return false;
  }
};

TEST_F(DunningDialog, TheWindowFitsTheDesktop) {
  // Twice the 800 x 600 layout, so 790 x 570 becomes 1580 x 1140, the statement's 350 becomes 700
  // and the lower edge moves from 30 to 60. The left edge of 5 is not scaled.
  rt::gui::setDesktopSize({1600, 1200});
  // A number of four digits shows the padding in the title: the case number is six places wide, so
  // two more blanks stand before 1234.
  writeCase({{"AUFTRNR", 1234}});
  const ShownAt shown;
  run({pass([](QWidget& window) {
    EXPECT_EQ(dynamic_cast<rt::gui::Dialog&>(window).title(),
              "Mahnungen zum Auftrag   1234  /  Sterbefall: Karl Brenner");
    EXPECT_EQ(window.size(), QSize(1580, 1140));
    EXPECT_EQ(part(window, "statement").size(), QSize(700, 700));
    EXPECT_EQ(letterPart(window, 6).font().family(), family("11.Times New Roman"));
  })});
  EXPECT_EQ(shown.pos, (rt::gui::Pos{5, 60}));
}

// A firm in a town of a long name: its place and date show whole at the
// smallest desktop, at the field's right edge as in the letter.
TEST_F(DunningDialog, ALongTownAndItsDateShowWhole) {
  // The factor across is 1024 / 800 = 1.28, which makes the field of 400 units 512 pixels wide.
  rt::gui::setDesktopSize({1024, 768});
  ASSERT_TRUE(rt::os::writeWholeFile(shell::kFirmFile,
                                     "Name=Bestattungshaus Großkreutz\nStraße=Am Anger 7\n"
                                     "PLZ=45479\nOrt=Mülheim an der Ruhr\n"));
  writeCase({{"AUFTRNR", 1234}});
  run({pass([](QWidget& window) {
    auto& field = dynamic_cast<QLineEdit&>(letterPart(window, 2));
    EXPECT_EQ(shown(field), "45479 Mülheim an der Ruhr, den 20.05.2004"_cp850);
    // Measured in the field's own font, with eight pixels kept free for the inner margins.
    EXPECT_LE(field.fontMetrics().horizontalAdvance(field.text()), field.contentsRect().width() - 8);
    EXPECT_TRUE(field.alignment() & Qt::AlignRight);
  })});
}

TEST_F(DunningDialog, TheFeeChoosesTheTableAndTextThatIsNoNumberIsRefused) {
  std::string message;
  run({pass(
           [&](QWidget& window) {
             QWidget& fee = part(window, "fee");
             QWidget& partSix = letterPart(window, 6);
             EXPECT_EQ(shown(partSix), "    630.30 EUR");
             // The decimal comma is accepted. With the fee the total goes from 630.30 to 637.80,
             // which the next checks find in both forms.
             typeInto(window, fee, "7,5");
             tabOn(window);
             EXPECT_NE(shown(partSix).find("Geb\x81hr f\x81r diese Mahnung" + std::string(18, ' ') + "7.50"),
                       std::string::npos);
             EXPECT_EQ(partSix.font().family(), family("11.Courier New"));
             EXPECT_EQ(shown(letterPart(window, 5)),
                       "Wir erlauben uns, Sie an unsere Rechnung laut folgender Tabelle\r\n");

             clickOn(window, "amount");
             EXPECT_EQ(shown(partSix), "    637.80 EUR");
             EXPECT_EQ(partSix.font().family(), family("11.Times New Roman"));
             // Nothing is typed here: leaving the field with a fee above zero is enough to bring
             // the table back after the amount was chosen.
             fee.setFocus();
             tabOn(window);
             EXPECT_TRUE(shown(partSix).ends_with("637.80\r\n" + std::string(36, ' ') + "=========="));

             const std::string table = shown(partSix);
             typeInto(window, fee, "x1");
             tabOn(window);
             // A refused fee leaves part six as it was, so neither the table nor its total may
             // differ from the copy taken above.
             EXPECT_EQ(shown(partSix), table);
             EXPECT_EQ(window.focusWidget(), &fee) << "the text stays to be mended";
             EXPECT_DOUBLE_EQ(rt::memvars().number("nMahnGeb"), 7.5);
             // Typed without leaving the field by Tab: the preview button has to store the fee by
             // itself, and the next window shows " 5.00". Only the last pass, back at level 1,
             // finds the field empty.
             typeInto(window, fee, "5");
           },
           "preview2"),
       answer(&message), pass([](QWidget& window) { EXPECT_EQ(shown(window, "fee"), " 5.00"); }, "preview3"),
       pass([](QWidget& window) { EXPECT_EQ(shown(window, "fee"), " 5.00"); }, "preview1"),
       pass([](QWidget& window) { EXPECT_EQ(shown(window, "fee"), ""); })});
  EXPECT_NE(message.find("Mahngebühr/EUR: \"x1\" ist keine Zahl."), std::string::npos) << message;
}

// A period that is no whole number of days from one on ("-5" would date the
// letter back) is refused, and the one before stays until it is mended.
TEST_F(DunningDialog, ThePeriodPutsItsPaymentDateIntoTheClosingText) {
  std::string message;
  // Each entry goes with the reason the message must give: no number, below one, or not whole.
  const std::pair<const char*, const char*> wrong[] = {{"zwei", "ist keine Zahl."},
                                                       {"-5", "ist weniger als 1."},
                                                       {"0", "ist weniger als 1."},
                                                       {"2,5", "ist keine ganze Zahl."}};
  run({pass([&](QWidget& window) {
         QWidget& period = part(window, "period");
         typeInto(window, period, "14");
         tabOn(window);
         // 14 days from 20.05.2004 are 03.06.2004; the 30.05.2004 of the template is replaced.
         EXPECT_EQ(shown(letterPart(window, 7)), "zu erinnern. Bitte zahlen Sie bis zum 03.06.2004.\r\n");
         for (const auto& [typed, why] : wrong) {
           typeInto(window, period, typed);
           tabOn(window);
           EXPECT_EQ(shown(letterPart(window, 7)), "zu erinnern. Bitte zahlen Sie bis zum 03.06.2004.\r\n");
           // The refused text stays in the field, while the value behind it is still the 14
           // accepted before.
           EXPECT_EQ(rt::memvars().number("nFrist"), 14);
           EXPECT_EQ(window.focusWidget(), &period) << "the text stays to be mended";
           // Back from the message, as the clerk's next key finds it.
           window.activateWindow();
           // The handler for leaving the period acts only in the active window, so the next Tab
           // would do nothing if it came while the message box still had the activation.
           [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window, 1000);
         }
         // The decimal comma with nothing but zeros after it: 21 days.
         typeInto(window, period, "21,00");
         tabOn(window);
         EXPECT_EQ(shown(letterPart(window, 7)), "zu erinnern. Bitte zahlen Sie bis zum 10.06.2004.\r\n");
       }),
       answer(&message), answer(&message), answer(&message), answer(&message)});
  for (const auto& [typed, why] : wrong)
    EXPECT_NE(message.find(std::string("Zahlungsfrist/Tage: \"") + typed + "\" " + why), std::string::npos) << message;
}

TEST_F(DunningDialog, TheOpeningTextKeepsWhatWasTypedWhenItsPhraseTurns) {
  run({pass([](QWidget& window) {
    typeInto(window, letterPart(window, 5), "Bitte begleichen Sie den Betrag in Höhe von"_cp850);
    clickOn(window, "table");
    // Only the phrase "in Höhe von" turns into "laut folgender Tabelle"; the words typed before it
    // stay.
    EXPECT_EQ(shown(letterPart(window, 5)), "Bitte begleichen Sie den Betrag laut folgender Tabelle");
  })});
}

TEST_F(DunningDialog, TheCloseBoxShowsTheLevelAgainAndEscEnds) {
  run({{"dunningDialog",
        [](QWidget& window) {
          typeInto(window, letterPart(window, 8), "Hochachtungsvoll");
          // Unlike Esc this leaves the level at 1, so the script needs a second pass for the
          // window that opens again.
          window.close();
        }},
       pass([](QWidget& window) {
         // The typed closing was never printed and so never stored, and the part is built anew.
         // The literal is split because the e after \xe1 would be read as a further hex digit.
         EXPECT_EQ(shown(letterPart(window, 8)),
                   "Mit freundlichen Gr\x81\xe1"
                   "en");
       })});
  EXPECT_TRUE(storedLetters().empty());
}

TEST_F(DunningDialog, PrintingStampsStoresAndAddsOneFollowUp) {
  printToPdf();
  // Signed by a name the sender lines above the address do not hold.
  setSettings({{"UNTER1", "Hanna"}, {"UNTER2", "Sorge"}});
  run({pass([](QWidget& window) {
    // The second print must replace the stored letter and leave the follow-up alone, so one of
    // each is expected below.
    for (int copy = 0; copy < 2; ++copy) {
      gui::find(window, "print")->setFocus();
      gui::press(window, rt::gui::kEnter);
      // Lets events posted by the key press run before the print button is used again.
      QApplication::processEvents();
    }
    EXPECT_EQ(shown(window, "date1"), "20.05.2004");
    // The salutation was built with a comma; the field shows the form that printing gave it, and
    // the stored letter holds the same.
    EXPECT_EQ(shown(letterPart(window, 4)), "Sehr geehrte Frau Brenner!");
  })});
  EXPECT_EQ(rt::db::area(1).get("erinn_dat").date(), Date::fromYmd(2004, 5, 20));
  EXPECT_EQ(column("term", "tx"), std::vector<std::string>{"Heute mahnen: Brenner/  4711"});
  const auto stored = storedLetters();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0][1], "ERINNERUNG");
  EXPECT_EQ(stored[0][5], "Sehr geehrte Frau Brenner!");

  // Maps each word to its row and column on the page, so a word checked here should stand in one
  // place only.
  const std::map<std::string, Place> words = pdfWords(pdfFolder() / "print-0001.pdf");
  const struct {
    const char* word;
    long row;
    long column;
  } places[] = {{"Frau", 7, 5}, {"Erika", 8, 5}, {"37520", 17, 45}, {"ERINNERUNG", 21, 5}, {"Sehr", 26, 5},
                {"Wir", 28, 5}, {"zu", 31, 5},   {"Mit", 34, 5},    {"Hanna", 37, 5},      {"Anlagen", 40, 5}};
  for (const auto& place : places) {
    // Stops the test at a missing word, as the at() calls below would throw without saying which
    // one it was.
    ASSERT_TRUE(words.contains(place.word)) << place.word;
    EXPECT_EQ(words.at(place.word).row, place.row) << place.word;
    EXPECT_EQ(words.at(place.word).column, place.column) << place.word;
  }
  EXPECT_EQ(words.at("EUR").row, 29);
}

// A case goes from the reminder through the three dunning letters in one
// call, each printed from the level before; the next call opens on the last.
TEST_F(DunningDialog, ACaseWalksThroughEveryLevel) {
  printToPdf();
  const auto printAndGoOn = [](const char* next) {
    return pass([](QWidget& window) { clickOn(window, "print"); }, next);
  };
  // The first pass opens on the reminder. Each print happens before the preview button moves on,
  // so every level is stored before the next one is read.
  run({printAndGoOn("preview2"), printAndGoOn("preview3"), printAndGoOn("preview4"), printAndGoOn("end")});
  std::vector<std::string> levels;
  for (const auto& letter : storedLetters()) levels.push_back(letter[1]);
  EXPECT_EQ(levels, (std::vector<std::string>{"ERINNERUNG", "1. MAHNUNG", "2. MAHNUNG", "3. MAHNUNG"}));
  for (const char* date : {"erinn_dat", "mahn1_dat", "mahn2_dat", "mahn3_dat"})
    EXPECT_EQ(rt::db::area(1).get(date).date(), Date::fromYmd(2004, 5, 20)) << date;
  EXPECT_EQ(column("term", "tx").size(), 3u) << "no step follows the third dunning letter";

  // The last stored letter is level 4, whose own name is "3. MAHNUNG", and the new call opens
  // there.
  run({pass([](QWidget& window) { EXPECT_TRUE(shown(letterPart(window, 3)).starts_with("3. MAHNUNG\r\n")); })});
}

TEST_F(DunningDialog, EnterBreaksTheLineInAPart) {
  run({pass([](QWidget& window) {
    QWidget& enclosures = letterPart(window, 10);
    typeInto(window, enclosures, "Kopie");
    // In a part of several lines Enter belongs to the text: it must not press a button or move the
    // focus, which the last check confirms.
    gui::press(window, rt::gui::kEnter);
    gui::type(window, "Kontoauszug");
    QApplication::processEvents();
    EXPECT_EQ(shown(enclosures), "Kopie\r\nKontoauszug");
    EXPECT_EQ(window.focusWidget(), &enclosures);
  })});
}

TEST_F(DunningDialog, APrinterThatFailsLosesNothing) {
  // The failure brings up a box asking whether to print again. The answer 'N' gives the print up,
  // and the pass then goes on in the same window.
  printer_->setPageFails(true);
  std::string message;
  run({pass([](QWidget& window) {
         typeInto(window, letterPart(window, 8), "Hochachtungsvoll");
         clickOn(window, "print");
         EXPECT_EQ(shown(letterPart(window, 8)), "Hochachtungsvoll");
         // Neither the date shown nor the one in the case may be stamped when no page came out.
         EXPECT_EQ(shown(window, "date1"), "  .  .    ");
       }),
       answer(&message, 'N')});
  EXPECT_NE(message.find("Nicht gedruckt: Drucker antwortet nicht"), std::string::npos) << message;
  EXPECT_NE(message.find("Nochmal drucken?"), std::string::npos) << message;
  EXPECT_TRUE(storedLetters().empty());
  // The stamp is checked in the table as well, since the field alone could lag behind it.
  EXPECT_TRUE(rt::db::area(1).get("erinn_dat").date().empty());
}

TEST_F(DunningDialog, F1ShowsTheHelpText) {
  // The help is plain text under this name; it has to be there before F1 opens it.
  ASSERT_TRUE(rt::os::writeWholeFile("C:\\QIRA\\f1_MA.dbf", "Mahnungen drucken"));
  run({pass([](QWidget& window) { gui::press(window, rt::gui::fKey(1)); }),
       {"modalDialog", [](QWidget& help) {
          // Compares the first 18 characters, the length of the word, and leaves open what follows
          // in the title.
          EXPECT_EQ(dynamic_cast<rt::gui::Dialog&>(help).title().substr(0, 18), "Bedienungshinweise");
          gui::press(help, rt::gui::kEsc);
        }}});
}

}  // namespace
}  // namespace letters
