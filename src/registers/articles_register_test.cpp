/*
 * Drives the article register through its dialog, both on its own and from the case form, and
 * checks searching, currency columns, the VAT hint and the rules for article numbers. The run and
 * refusal helpers queue the key presses and message box answers before they open the register,
 * then check that the whole script was used up. Results are read from the article work area or,
 * where deleted records matter, by liveNumbers from a second opening of the table. Article numbers
 * are text, so they sort by character and not by value.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>

#include "caseform/caseform_testing.h"
#include "dialogs/register_dialog.h"
#include "registers/registers.h"
#include "registers/registers_testing.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "rt/gui/gui.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/text.h"
#include "tables/tables.h"

namespace registers {
namespace {

using namespace rt::gui;
using namespace rt::gui::testing;
using dialogs::RegisterDialog;

using Numbers = std::vector<std::string>;

// The numbers of the articles not deleted, in record order, as the table holds them.
Numbers liveNumbers() {
  Numbers numbers;
  // The table is opened a second time in a free area under its own alias, so that counting leaves
  // the position in the register's area alone.
  rt::db::WorkArea& table = rt::db::area(rt::db::freeArea());
  EXPECT_TRUE(table.use("C:\\QIRA\\art", {.alias = "GEZAEHLT"}));
  // Going by record number passes the index by and also reaches deleted records, which are then
  // left out.
  for (rt::db::RecNo record = 1; record <= table.lastRec(); ++record) {
    table.goTo(record);
    if (!table.deleted()) numbers.push_back(rt::trim(table.get("art_lei").text()));
  }
  table.close();
  return numbers;
}

class ArticlesRegisterTest : public testing::RegistersTest {
 protected:
  // `answer` names the button that answers the question leaving asks about what is typed.
  void run(const std::function<void(RegisterDialog&)>& step, const char* answer = nullptr) {
    // Area 7 is not the register's own, so the check after the call shows that the caller's
    // selection survives.
    rt::db::select(7);
    DialogScript script;
    script.then("registerDialog", [&](QWidget& window) { step(static_cast<RegisterDialog&>(window)); });
    // The question comes up only when something typed is still unsaved; a test that stores or
    // types nothing into the entry passes no answer, and script.done() would fail if one were left
    // over.
    if (answer != nullptr) script.then("messageBox", [answer](QWidget& box) { click(*find(box, answer)); });
    EXPECT_TRUE(ArtikelEingabe(nullptr));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(rt::db::selected(), 7);
    // Record 4 is "19999": compared as text its "1" comes before the "2" of "2000", although its
    // value is greater.
    EXPECT_EQ(articles().recNo(), 4u) << "the first article by number";
  }
  static rt::db::WorkArea& articles() { return rt::db::area(tables::kArticleArea); }
  // What the register says when `typing` and F7 store nothing; Esc then
  // gives up what was typed.
  static std::string refusal(const std::function<void(RegisterDialog&)>& typing) {
    std::string told;
    DialogScript script;
    // F7 brings up the first message box with the reason for the refusal, Esc the second with the
    // question about unsaved input. The two answers below must stay in that order.
    script.then("registerDialog", [&](QWidget& window) {
      auto& dialog = static_cast<RegisterDialog&>(window);
      typing(dialog);
      press(dialog, fKey(7));
      press(dialog, kEsc);
    });
    script.then("messageBox", [&](QWidget& box) {
      rt::gui::testing::hesitate();
      // The text is copied before the click, since the click closes the box.
      told = static_cast<QMessageBox&>(box).text().toStdString();
      click(*find(box, "ok"));
    });
    script.then("messageBox", [](QWidget& box) { click(*find(box, "no")); });
    EXPECT_TRUE(ArtikelEingabe(nullptr));
    EXPECT_TRUE(script.done());
    return told;
  }
  // The fixture's articles in record order.
  const Numbers kNumbers = {"2100", "21000", "2000", "19999", "3000"};
  static std::string current() {
    QApplication::processEvents();
    return articles().eof() ? "(Ende)" : rt::trim(articles().get("art_lei").text());
  }
};

TEST_F(ArticlesRegisterTest, SuchSeeksSoftlyAndF6Exactly) {
  // An exact seek also accepts the beginning of a number, so "2" finds "2000" and "21" finds
  // "2100" by either way. No number begins with "25": the soft seek goes on to "3000", the exact
  // one to the end. A leading blank or a trailing point is dropped by the key form.
  const struct {
    const char* typed;
    const char* bySuch;
    const char* byF6;
  } cases[] = {{"2", "2000", "2000"},    {"21", "2100", "2100"},    {"25", "3000", "(Ende)"},
               {"2000", "2000", "2000"}, {" 2100", "2100", "2100"}, {"2100.", "2100", "2100"}};
  run([&](RegisterDialog& dialog) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.typed);
      retype(dialog, dialog.keyField(), c.typed);
      press(dialog, alt('S'));
      EXPECT_EQ(current(), c.bySuch);
      EXPECT_EQ(QApplication::focusWidget(), &dialog.keyField());
      // The first article is "19999", which no case expects, so F6 has to find its article itself.
      articles().goTop();
      retype(dialog, dialog.keyField(), c.typed);
      press(dialog, fKey(6));
      EXPECT_EQ(current(), c.byF6);
    }
    // Alt+A, the caption's letter, goes back to the key field.
    dialog.edit().entryFields()[3]->setFocus();
    press(dialog, alt('A'));
    EXPECT_EQ(QApplication::focusWidget(), &dialog.keyField());
    press(dialog, kEsc);
  });
}

TEST_F(ArticlesRegisterTest, MoneyColumnsFollowTheLeadingCurrencyAndOnlyTheTypedSideChanges) {
  for (const char* currency : {"E", "D"}) {
    SCOPED_TRACE(currency);
    // The currency is set before the register opens, because the money columns are bound to their
    // fields while it is being built.
    leadingCurrency(currency);
    const bool euro = std::string_view(currency) == "E";
    articles().goTop();
    // Read anew in each round: when "D" leads, vk_preis already holds the 1955.83 that the "E"
    // round stored in the same article.
    const double leadingBefore = articles().get(euro ? "vk_preiseu" : "vk_preis").num();
    run([&](RegisterDialog& dialog) {
      articles().goTop();
      QApplication::processEvents();
      EditPanel& edit = dialog.edit();
      // Entries 6 and 7 are the two sales prices, first the one in the leading currency, then the
      // other. With "E" leading they are vk_preiseu and vk_preis, with "D" the reverse.
      EntryField& leading = *edit.entryFields()[6];
      EntryField& other = *edit.entryFields()[7];
      EXPECT_EQ(edit.fieldName(leading), euro ? "vk_preiseu" : "vk_preis");
      EXPECT_EQ(edit.fieldName(other), euro ? "vk_preis" : "vk_preiseu");
      EXPECT_EQ(edit.fieldName(*edit.entryFields()[9]), euro ? "ek_preiseu" : "ek_preis");
      EXPECT_EQ(edit.fieldName(*edit.entryFields()[10]), euro ? "umsatzeu" : "umsatz");
      // Wider than the six places the field shows.
      retype(dialog, other, euro ? "1955,83" : "3.450,75");
      press(dialog, fKey(10));
    });
    articles().goTop();
    EXPECT_EQ(articles().get(euro ? "vk_preis" : "vk_preiseu").num(), euro ? 1955.83 : 3450.75);
    EXPECT_EQ(articles().get(euro ? "vk_preiseu" : "vk_preis").num(), leadingBefore) << "left as it was";
  }
}

// The VAT key's hint names the rates the installation charges, whatever they are.
TEST_F(ArticlesRegisterTest, TheVatKeyHintNamesTheInstallationsRates) {
  const struct {
    double full;
    double reduced;
    const char* hint;
  } cases[] = {{19, 7, "2 für 7% / 3 für 19%"}, {16, 7, "2 für 7% / 3 für 16%"}, {20, 7.5, "2 für 7.5% / 3 für 20%"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hint);
    // The rates must be in place before the register opens, since ArtikelEingabe asks for the hint
    // while it lists the fields.
    rt::memvars().set("zschl_voll", c.full);
    rt::memvars().set("zschl_halb", c.reduced);
    run([&](RegisterDialog& dialog) {
      EntryField& key = *dialog.edit().entryFields()[8];
      EXPECT_EQ(dialog.edit().fieldName(key), "mwst_schl");
      // The tooltip comes back in code page 850, so it is converted before it is compared with the
      // UTF-8 literal and its "ü".
      EXPECT_EQ(rt::cp850ToUtf8(fromQt(key.toolTip())), c.hint);
      press(dialog, kEsc);
    });
  }
}

TEST_F(ArticlesRegisterTest, AnAbandonedInsertAddsNothingAndAStoredOneItsTypedValues) {
  const rt::db::RecNo count = articles().lastRec();
  run(
      [&](RegisterDialog& dialog) {
        press(dialog, fKey(8));
        type(dialog, "4711");
        // Esc with a number typed raises the question; "no" gives up the new article, and the
        // record count stays as it was.
        press(dialog, kEsc);
      },
      "no");
  EXPECT_EQ(articles().lastRec(), count);
  run([&](RegisterDialog& dialog) {
    press(dialog, fKey(8));
    type(dialog, "4711");
    retype(dialog, *dialog.edit().entryFields()[3], "Trauerkarten");
    // F10 stores and closes in one step, so this run has no question to answer.
    press(dialog, fKey(10));
  });
  ASSERT_EQ(articles().lastRec(), count + 1);
  // A new record is appended at the end, so it is found by its number, count + 1, whatever place
  // its key has in the index.
  articles().goTo(count + 1);
  EXPECT_EQ(rt::trim(articles().get("art_lei").text()), "4711");
  EXPECT_EQ(rt::trim(articles().get("bez").text()), "Trauerkarten");
}

// A new article's number is stored in the one key form, however it is typed.
TEST_F(ArticlesRegisterTest, ANewArticlesNumberIsStoredInItsKeyForm) {
  // The stored form fills the six places of the field: "4711." loses its point, " 4712" its
  // leading blank and "04713" its leading zero, and blanks follow. The three numbers differ
  // because the articles of earlier rounds stay in the table and would make a repeated number a
  // refusal.
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"4711.", "4711  "}, {" 4712", "4712  "}, {"04713", "4713  "}};
  for (const auto& c : cases) {
    // Counted in each round, as the round before has added an article.
    const rt::db::RecNo count = articles().lastRec();
    run([&](RegisterDialog& dialog) {
      press(dialog, fKey(8));
      type(dialog, c.typed);
      retype(dialog, *dialog.edit().entryFields()[3], "Trauerkarten");
      press(dialog, fKey(10));
    });
    ASSERT_EQ(articles().lastRec(), count + 1) << c.typed;
    articles().goTo(count + 1);
    EXPECT_EQ(articles().get("art_lei").text(), c.stored) << c.typed;
  }
}

// A number changed into one another article holds is refused, and the article keeps its own.
TEST_F(ArticlesRegisterTest, AnArticlesNumberIsNotChangedIntoAnothersNumber) {
  // F6 makes article 2100 the current one, then its number field is overtyped with 3000, which the
  // fixture's last record holds. ArtAend compares the typed number with the stored one, finds it
  // changed and refuses it.
  EXPECT_EQ(refusal([](RegisterDialog& dialog) {
              retype(dialog, dialog.keyField(), "2100");
              press(dialog, fKey(6));
              retype(dialog, *dialog.edit().entryFields()[0], "3000");
            }),
            "Die Artikel-Nr. 3000 ist schon vergeben. Bitte eine andere wählen.");
  // Neither 2100 nor 3000 has changed, and no record was added or deleted.
  EXPECT_EQ(liveNumbers(), kNumbers);
}

// F8, then each field typed and left with Enter, F7 to store: the keys alone.
TEST_F(ArticlesRegisterTest, ANewArticleIsTypedByKeysAloneAndStored) {
  struct Typed {
    const char* field;
    const char* text;
    const char* stored;
  };
  // Listed in the order of the register's fields with the euro columns leading. Amounts are typed
  // with a comma and compared with a point, so "12,50" is expected as "12.50" and "100" as
  // "100.00".
  const Typed typed[] = {{"art_lei", "4711", "4711"},
                         {"kennz", "K", "K"},
                         {"ausg", "1", "1"},
                         {"bez", "Trauerkarten", "Trauerkarten"},
                         {"bezf1", "Druck", "Druck"},
                         {"bezf2", "weiss", "weiss"},
                         {"vk_preiseu", "12,50", "12.50"},
                         {"vk_preis", "24,45", "24.45"},
                         {"mwst_schl", "3", "3"},
                         {"ek_preiseu", "6,00", "6.00"},
                         {"umsatzeu", "100", "100.00"},
                         {"mgjahr", "12", "12"},
                         {"bestand", "50", "50"},
                         {"mind_best", "10", "10"},
                         {"lief", "L1", "L1"},
                         {"liefbez", "Druckerei", "Druckerei"},
                         {"leing", "20.05.2004", "20.05.2004"}};
  const rt::db::RecNo count = articles().lastRec();
  std::vector<std::string> visited;
  run([&](RegisterDialog& dialog) {
    press(dialog, fKey(8));
    for (const Typed& field : typed) {
      // The field's name is noted before anything is typed, so the list shows where F8 and each
      // Enter put the focus.
      visited.push_back(dialog.edit().fieldName(*dialog.focusWidget()));
      type(dialog, field.text);
      press(dialog, kEnter);
    }
    // Unlike F10, F7 stores and leaves the register open, so Esc has to close it. No question
    // follows, as nothing is unsaved any more.
    press(dialog, fKey(7));
    press(dialog, kEsc);
  });
  ASSERT_EQ(articles().lastRec(), count + 1);
  articles().goTo(count + 1);
  for (std::size_t i = 0; i < std::size(typed); ++i) {
    EXPECT_EQ(visited.at(i), typed[i].field);
    const rt::Value value = articles().get(typed[i].field);
    // Each value is turned into text by its type: a date by its own text, a number with the
    // decimals of its field, and text without the blanks that fill it up.
    const std::string stored = value.isDate()     ? value.date().text()
                               : value.isNumber() ? rt::trim(rt::expr::str(value.numberWithFormat()))
                                                  : rt::trim(value.text());
    EXPECT_EQ(stored, typed[i].stored) << typed[i].field;
  }
}

// The case form over case 4711 with article 1020; the register opens from
// the form's "~Leist".
class ServicesButton : public caseform::testing::CaseFormTest {
 protected:
  // The routines are registered first, because the register refers to its handlers by name, such
  // as "ArtEinfg". Both tables are filled before the case form opens on them.
  ServicesButton() {
    registerRoutines();
    append("best", {{{"AUFTRNR", 4711.0}, {"NAME", "Meier"}}});
    append("art", {{{"ART_LEI", "1020"}, {"KENNZ", "S"}, {"AUSG", "1"}, {"BEZ", "Sarg Eiche"}}});
    openCases();
  }
};

// Alt+L, F8, a number, group, kind and text typed field by field, F7: a
// number an article holds, in any of its typed forms, or none is refused
// with its reason; Esc and "Nein" give up what was typed, and art keeps its
// one live 1020.
TEST_F(ServicesButton, ANewArticleIsRefusedANumberAnotherHoldsOrNone) {
  const std::string taken = "Die Artikel-Nr. 1020 ist schon vergeben. Bitte eine andere wählen.";
  // The first four forms all become the key 1020, so the message names 1020 and not what was
  // typed. "1020x" is turned down as no whole number before anyone looks for a duplicate, and an
  // empty number is turned down before either check.
  const struct {
    const char* typed;
    std::string told;
  } cases[] = {{"01020", taken},
               {"1020", taken},
               {"1020.", taken},
               {" 1020", taken},
               {"1020x", "Die Artikel-Nr. 1020x ist keine ganze Zahl."},
               {"", "Ohne Artikel-Nr. kann der Artikel nicht gespeichert werden."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string told;
    // The steps run in the order given: the register, the box with the reason after F7, then the
    // question after Esc.
    runForm([](QWidget& form) { press(form, alt('L')); },
            {{"registerDialog",
              [&](QWidget& dialog) {
                press(dialog, fKey(8));
                // Number, group and kind are each left with Enter, which brings the focus to the
                // fourth field, the text typed below.
                for (const char* text : {c.typed, "S", "1"}) {
                  type(dialog, text);
                  press(dialog, kEnter);
                }
                type(dialog, "Doppelt getippt");
                press(dialog, fKey(7));
                press(dialog, kEsc);
              }},
             {"messageBox",
              [&](QWidget& box) {
                rt::gui::testing::hesitate();
                told = static_cast<QMessageBox&>(box).text().toStdString();
                rt::gui::testing::click(*find(box, "ok"));
              }},
             {"messageBox", [](QWidget& box) { rt::gui::testing::click(*find(box, "no")); }}});
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(liveNumbers(), Numbers{"1020"});
    // The record count includes deleted records, so this also rules out an article that was
    // appended and then deleted again, which liveNumbers would not show.
    EXPECT_EQ(rt::db::area(tables::kArticleArea).lastRec(), 1u);
  }
}

}  // namespace
}  // namespace registers
