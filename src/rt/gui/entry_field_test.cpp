/*
 * Drives entry fields the way a user does, by key presses, pastes and Tab, and checks the text,
 * cursor, tones, messages and link writes that come of it. Tests that need a running dialog first
 * queue steps in a DialogScript, each tied to a window's object name, and then call dialog.run();
 * the steps act inside that loop, so one of them has to end it. A refused edit opens its message
 * box in the middle of a key press, which is why the answer to the box is a step of its own. The
 * link tests follow a value from the link into the field and back, and count what is written.
 * Fields take and give CP850 while the literals here are UTF-8, so a text with umlauts needs
 * converting or an escape.
 */
#include "rt/gui/entry_field.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "rt/core/codepage.h"
#include "rt/gui/clipboard.h"
#include "rt/gui/colours.h"
#include "rt/gui/dialog.h"
#include "rt/gui/focus_handlers.h"
#include "rt/gui/focus_order.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/gui/multi_line_field.h"
#include "rt/gui/tone.h"
#include "rt/gui/typed_readers.h"

namespace rt::gui {
namespace {

using namespace rt::literals;
using testing::DialogScript;
using testing::press;

class EntryFieldTest : public testing::GuiTest {
 protected:
  // Built anew for each test. Fields created with it as parent belong to it and go when it goes,
  // so most tests never delete theirs.
  Dialog dialog{nullptr, {0, 0}, {300, 200}};
};

TEST_F(EntryFieldTest, TypingStopsAtTheBufferLengthButAShownTextStaysWhole) {
  auto* field = new EntryField(&dialog, {10, 150}, {100, 25}, 6);
  // Nine characters pass a limit of 6 because the limit judges an edit by the user, not a text set
  // by the program.
  field->setData("999999.99");
  EXPECT_EQ(field->editBuffer(), "999999.99");
  // Focus is given after setData: a field without focus would have its cursor sent to the start,
  // one with focus keeps it at the end.
  field->setFocus();
  dialog.setObjectName("dialog");
  std::string told;
  DialogScript script;
  script
      .then("dialog",
            [&](QWidget& window) {
              // Each Backspace leaves the text over or at the limit at first (8, 7, 6 characters),
              // yet is accepted, since an edit that makes the text no longer than it was is not
              // refused.
              press(window, {kEnd, kBackspace, kBackspace, kBackspace, kBackspace});  // 99999 is left, one below
              testing::type(window, "12");                                            // only the 1 fits
              press(window, kEsc);
            })
      .then("messageBox", [&](QWidget& box) {
        // The message is put together with CR LF, but the box's text is expected with a plain line
        // feed.
        told = qobject_cast<QMessageBox*>(&box)->text().toStdString();
        testing::hesitate();
        press(box, kEnter);
      });
  // The script's Esc reaches this binding, which ends run(); it has to be bound before the loop
  // starts.
  dialog.bindKey(kEsc, [&](const Event&) { dialog.postClose(); });
  dialog.run();
  EXPECT_EQ(field->editBuffer(), "999991");
  EXPECT_EQ(told, "Feld voll: höchstens 6 Zeichen.\nNicht übernommen: \"2\"");
}

// What a full field cannot take is told, typed or pasted, anywhere in the
// field; of a paste the start goes in as far as there is room, what stood
// stays, and the field keeps the focus and its cursor behind what went in.
// A value the program showed longer than the buffer is as full as it is long.
TEST_F(EntryFieldTest, AFullFieldTellsWhatItLeftOut) {
  // One edit of a field and what must come of it. The keys place the cursor or mark text first;
  // told holds the message from the number on, since its start is the same for all.
  struct Case {
    const char* shown;
    int length;
    std::vector<int> keys;  // before the edit
    bool paste;             // else typed
    const char* edit;
    const char* text;
    int cursor;
    const char* told;  // nullptr: nothing left out; "": only blanks
  };
  const char* kFull = "Feld voll: höchstens ";
  // The room is the larger of limit and present length, less what stays. "Hauptfriedhof M" has 15
  // of 20 characters, so 5 of the paste go in ("önche") and "ngladbach" is told. With "Nord"
  // marked, 8 of 12 stay and "Saue" fits. "999999.99" is 9 long under a limit of 6, so its room is
  // 9, nothing goes in, and the message names 9. After "Vogt" with limit 6, "el" goes in and the
  // three blanks left over open no box.
  const Case cases[] = {
      {"Stahlbau Rheydt GmbH & Co. K",
       28,
       {kEnd},
       false,
       "G",
       "Stahlbau Rheydt GmbH & Co. K",
       28,
       "28 Zeichen.\nNicht übernommen: \"G\""},
      {"Schmitz", 7, {kHome}, false, "A", "Schmitz", 0, "7 Zeichen.\nNicht übernommen: \"A\""},
      {"Hauptfriedhof M",
       20,
       {kEnd},
       true,
       "önchengladbach",
       "Hauptfriedhof Mönche",
       20,
       "20 Zeichen.\nNicht übernommen: \"ngladbach\""},
      {"Am Ring 7", 12, {kHome}, true, "Kleiner ", "KleAm Ring 7", 3, "12 Zeichen.\nNicht übernommen: \"iner \""},
      // Over the marked "Nord".
      {"Filiale Nord",
       12,
       {kEnd, shift(kLeft), shift(kLeft), shift(kLeft), shift(kLeft)},
       true,
       "Sauerland",
       "Filiale Saue",
       12,
       "12 Zeichen.\nNicht übernommen: \"rland\""},
      {"999999.99", 6, {kEnd}, false, "1", "999999.99", 9, "9 Zeichen.\nNicht übernommen: \"1\""},
      {"Vogt", 10, {kEnd}, true, ", Anna", "Vogt, Anna", 10, nullptr},
      {"Vogt", 6, {kEnd}, true, "el   ", "Vogtel", 6, ""},
  };
  dialog.setObjectName("dialog");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    auto* field = new EntryField(&dialog, {10, 150}, {200, 25}, c.length);
    field->setLabel("~Name:");
    // The shown texts are plain ASCII, whose bytes are the same in UTF-8 and CP850; one with an
    // umlaut would have to be converted as the edits are.
    field->setData(c.shown);
    if (c.paste) setClipboardText(rt::utf8ToCp850(c.edit));
    std::string told;
    std::string title;
    // The count runs on over the cases, so each case compares with its own start.
    const int tones = tonesSounded();
    DialogScript script;
    script.then("dialog", [&](QWidget& window) {
      field->setFocus();
      for (int key : c.keys) press(window, key);
      if (c.paste)
        press(window, ctrl('V'));
      else
        testing::type(window, rt::utf8ToCp850(c.edit));
      // By now the box has been opened and answered within the key press above, so this checks
      // that the focus came back to the field and the cursor stands behind what went in.
      EXPECT_EQ(dialog.focusWidget(), field);
      EXPECT_EQ(field->cursorPosition(), c.cursor);
      dialog.endLoop();
    });
    // The step is queued just where a box must come: a step that is never reached would leave the
    // script undone and fail the check below.
    if (c.told != nullptr && *c.told != 0)
      script.then("messageBox", [&](QWidget& box) {
        told = qobject_cast<QMessageBox*>(&box)->text().toStdString();
        title = box.windowTitle().toStdString();
        testing::hesitate();
        press(box, kEnter);
      });
    dialog.run();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(field->text().toStdString(), c.text);
    if (c.told != nullptr && *c.told != 0) {
      EXPECT_EQ(told, kFull + std::string(c.told));
      // The title is the field's name: its label "~Name:" without the tilde and the colon.
      EXPECT_EQ(title, "Name");
    }
    // Blanks left out sound the tone too, though they open no box; an edit that fits whole sounds
    // none.
    EXPECT_EQ(tonesSounded() - tones, c.told != nullptr ? 1 : 0);
    // The dialog serves all cases, so the field is taken out before the next one is put in the
    // same place.
    delete field;
  }
}

// A name longer than its field shows from its first letter, as a short one does.
TEST_F(EntryFieldTest, AValueWiderThanItsFieldShowsItsStart) {
  auto* field = new EntryField(&dialog, {10, 150}, {60, 25}, 0);
  dialog.show();
  for (const char* value : {"Tenbrink, Anna-Katharina", "Vogt"}) {
    // The field must not have the focus here: setData sends the cursor to the start just for a
    // field without it.
    field->setData(value);
    EXPECT_EQ(field->cursorPosition(), 0) << value;
    // Position 0 says nothing of where the text is drawn, so the cursor's rectangle must also lie
    // in the left quarter of the field.
    EXPECT_LT(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), field->width() / 4) << value;
  }
}

// A preset of blanks (an empty setting) gives way to what is typed; a field
// full of anything else tells that it is full.
TEST_F(EntryFieldTest, BlanksAtTheEndsOfAFullFieldGiveWayToTyping) {
  // The keys are what is pressed; typed is the whole text expected afterwards. With full set, the
  // key is refused and a box must come.
  struct Case {
    const char* preset;
    int length;
    std::vector<int> keys;
    const char* typed;
    bool full = false;
  };
  // Blanks behind the cursor go first, then those at the start, and no more than needed. Two
  // blanks with the cursor at the end lose one at the start, so 7 gives " 7". In "ab " with the
  // cursor at the start the last blank goes, so x gives "xab". "4" has no blank to give, so the 5
  // is refused.
  const Case cases[] = {
      {" ", 1, {'5'}, "5"},       {" ", 1, {kHome, '5'}, "5"},     {"  ", 2, {'7'}, " 7"},
      {"4", 1, {'5'}, "4", true}, {"ab ", 3, {kHome, 'x'}, "xab"},
  };
  dialog.setObjectName("dialog");
  for (const Case& c : cases) {
    auto* field = new EntryField(&dialog, {10, 150}, {100, 25}, c.length);
    field->setData(c.preset);
    DialogScript script;
    script.then("dialog", [&](QWidget& window) {
      // The cursor behind the preset, nothing marked, as after a click there.
      field->setFocus();
      // With text marked the key would replace it, and no blanks would be taken away, so the case
      // would test nothing.
      field->deselect();
      field->end(false);
      for (int key : c.keys) press(window, key);
      dialog.endLoop();
    });
    if (c.full)
      script.then("messageBox", [](QWidget& box) {
        testing::hesitate();
        press(box, kEnter);
      });
    dialog.run();
    EXPECT_TRUE(script.done()) << "\"" << c.preset << "\"";
    EXPECT_EQ(field->editBuffer(), c.typed) << "\"" << c.preset << "\"";
    delete field;
  }
}

// A text the link's reader refuses is not written: the user reads why, under
// the field's caption, and the field keeps the text to be mended.
TEST_F(EntryFieldTest, ALinkReadsWhatIsTypedAndRefusesWhatItCannotRead) {
  Value stored(1.0);
  std::vector<std::string> messages;
  // Both fields share the one stored number. The link gives it as text without decimals, and its
  // reader takes whole numbers from 1 up.
  const auto link = [&] {
    return DataLink{[&] { return Value(std::to_string(static_cast<int>(stored.num()))); },
                    [&](const Value& value) { stored = value; }, wholeNumberFrom(1)};
  };
  auto* first = new EntryField(&dialog, {10, 150}, {100, 25});
  auto* second = new EntryField(&dialog, {10, 110}, {100, 25});
  for (EntryField* field : {first, second}) {
    field->setDataLink(link());
    field->setLabel("~Anzahl:");
  }
  first->setData("3");
  EXPECT_TRUE(first->store());
  EXPECT_EQ(stored.num(), 3);

  DialogScript script;
  const auto answer = [&](QWidget& box) {
    messages.push_back(qobject_cast<QMessageBox*>(&box)->text().toStdString());
    testing::hesitate();
    press(box, kEnter);
  };
  // Two boxes are awaited: one from store() and one from readable(), which both have to tell the
  // refusal. No dialog loop is run here, as the boxes come straight from those calls.
  script.then("messageBox", answer).then("messageBox", answer);
  second->setData("-5");
  EXPECT_FALSE(second->store());
  EXPECT_EQ(stored.num(), 3);
  EXPECT_EQ(second->editBuffer(), "-5");
  EXPECT_FALSE(readable({first, second}));
  EXPECT_TRUE(script.done());
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Anzahl: \"-5\" ist weniger als 1.\nBitte berichtigen; bis dahin gilt der Wert davor.");
  EXPECT_EQ(messages[1], messages[0]);
  // The script has no step left, so the mended text must pass without a box.
  second->setData("14");
  EXPECT_TRUE(readable({first, second}));

  // A value the link gives that its reader would refuse is only shown: not
  // refused, not written.
  stored = Value(0.0);
  // Loads 0 from the link, below the reader's least value of 1. As the text is unchanged since the
  // link gave it, store() succeeds without asking for a correction.
  second->setData();
  EXPECT_TRUE(readable({first, second}));
  EXPECT_TRUE(second->store());
  EXPECT_EQ(stored.num(), 0);
}

// A date left shows as it is stored, whatever way it was typed; leaving
// writes nothing, and the same date typed over the stored one is no change.
TEST_F(EntryFieldTest, ADateShowsAsADateOnceItsFieldIsLeft) {
  // The shown text is what the field holds after it is left; writes counts what store() then
  // writes.
  struct Case {
    const char* typed;
    const char* shown;
    int writes;
  };
  const Case cases[] = {
      {"01021950", "01.02.1950", 0},
      {"1.2.1950", "01.02.1950", 0},
      {"15122016", "15.12.2016", 1},
      {"  ", "", 1},
  };
  int writes = 0;
  std::vector<EntryField*> dates;
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    dates.push_back(new EntryField(&dialog, {10, 170 - 30 * i}, {100, 25}, 10));
    // The link gives the same date at every reading and merely counts the writes, so a case's
    // count tells whether its text was taken as a change.
    dates.back()->setDataLink(
        {[] { return Value(std::string("01.02.1950")); }, [&](const Value&) { ++writes; }, readDate});
    dates.back()->setData();
  }
  // Gives the last Tab somewhere to go, so that the last date field is left too and not entered
  // again.
  new EntryField(&dialog, {10, 20}, {100, 25});
  std::vector<std::string> whileTyping;
  dialog.setObjectName("dialog");
  DialogScript script;
  script.then("dialog", [&](QWidget& window) {
    for (std::size_t i = 0; i < dates.size(); ++i) {
      // The loaded date already fills the limit of 10, so what is typed has to replace it rather
      // than join it.
      enterPart(*dates[i]);
      testing::type(window, cases[i].typed);
      whileTyping.push_back(dates[i]->editBuffer());
      // Leaving the field by Tab is what turns the typed text into the stored form, "1.2.1950"
      // into "01.02.1950".
      press(window, kTab);
    }
    dialog.endLoop();
  });
  dialog.run();
  ASSERT_EQ(whileTyping.size(), dates.size());
  for (std::size_t i = 0; i < dates.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(whileTyping[i], c.typed);
    EXPECT_EQ(dates[i]->editBuffer(), c.shown) << c.typed;
    // Still none after all fields were left: writing waits for store() below.
    EXPECT_EQ(writes, 0) << c.typed;
  }
  for (std::size_t i = 0; i < dates.size(); ++i) {
    // Each field is counted by itself. The first two texts read as the link's own date and write
    // nothing; another date, or blanks that empty the field, write once.
    writes = 0;
    EXPECT_TRUE(dates[i]->store());
    EXPECT_EQ(writes, cases[i].writes) << cases[i].typed;
  }
}

TEST_F(EntryFieldTest, ReadsAndWritesThroughItsDataLink) {
  Value stored = Value("Meyer  ");
  auto* field = new EntryField(&dialog, {10, 150}, {100, 25}, 20);
  // A link without a reader: the text itself is the value. Trimming on the way in shows "Meyer"
  // while the stored value keeps its blanks until something is written.
  field->setDataLink({[&] { return Value(trimRight(stored.text())); }, [&](const Value& value) { stored = value; }});
  field->setData();
  EXPECT_EQ(field->editBuffer(), "Meyer");
  // The escape is ü in CP850. It ends before the l, which is no hex digit; a letter from a to f
  // there would be read as part of it.
  field->setData("M\x81ller");
  EXPECT_EQ(stored.text(), "Meyer  ");  // only shown so far
  // getData does more than return the text: it also writes it through the link, as the next check
  // shows.
  EXPECT_EQ(field->getData(), "M\x81ller");
  EXPECT_EQ(stored.text(), "M\x81ller");
  EXPECT_EQ(field->text(), QString::fromUtf8("Müller"));
}

TEST_F(EntryFieldTest, ALinkRoutineReadsWithoutAndWritesWithAnArgument) {
  Value stored = Value("alt");
  // One routine serves both ways: called without arguments it gives the value, called with one it
  // stores it.
  Value routine = Value::routine([&](std::vector<Value>& arguments) {
    if (arguments.empty()) return stored;
    stored = arguments[0];
    return stored;
  });
  EntryField field(nullptr, {0, 0}, {100, 25});
  field.setDataLink(DataLink::fromRoutine(routine));
  field.setData();
  EXPECT_EQ(field.editBuffer(), "alt");
  field.setData("neu");
  field.getData();
  EXPECT_EQ(stored.text(), "neu");
}

// Gather writes, in order, only the texts changed since their link gave
// them: a blank time shown empty stays blank, a memo whose line ends the field
// shows as CR LF keeps them, a text typed and typed back is no change, and a
// text written once is not written again.
TEST_F(EntryFieldTest, ScatterLoadsAndGatherWritesInOrderWhatWasChanged) {
  std::vector<std::string> writes;
  // Makes a writer that notes name and value, so that one list shows both what was written and in
  // which order.
  const auto noted = [&writes](std::string name) {
    return [&writes, name](const Value& value) {
      writes.push_back(name + "=" + (value.isNumber() ? std::to_string(value.num()) : value.text()));
    };
  };
  std::vector<TextPart*> fields;
  for (int i = 0; i < 3; ++i) {
    auto* field = new EntryField(&dialog, {10, 150 - 30 * i}, {100, 25});
    field->setDataLink({[i] { return Value("wert" + std::to_string(i)); }, noted(std::to_string(i))});
    fields.push_back(field);
  }
  auto* time = new EntryField(&dialog, {10, 60}, {100, 25});
  time->setDataLink(
      {[] { return Value(std::string()); }, noted("zeit"), [](std::string_view typed) { return readTime(typed); }});
  fields.push_back(time);
  // The link gives a bare line feed, while the field's buffer has CR LF. The comparison for
  // changes must not take that difference for an edit.
  auto* memo = new MultiLineField(&dialog, {120, 50}, {150, 100});
  memo->setDataLink({[] { return Value::memo("Zeile 1\nZeile 2"); }, noted("memo")});
  fields.push_back(memo);
  scatter(fields);
  EXPECT_EQ(fields[1]->editBuffer(), "wert1");
  EXPECT_EQ(memo->toPlainText(), "Zeile 1\nZeile 2");

  gather(fields);
  EXPECT_TRUE(writes.empty()) << "only looked at";
  // Field 2 is changed before field 0, yet 0 must be written first: the order is that of the list,
  // not of the changes. Field 1 and the time end as they were loaded and are left out.
  fields[2]->setData("neu");
  fields[0]->setData("auch neu");
  fields[1]->setData("anders");
  fields[1]->setData("wert1");
  time->setData("9");
  time->setData("");
  gather(fields);
  EXPECT_EQ(writes, (std::vector<std::string>{"0=auch neu", "2=neu"}));
  // A written text becomes the one to compare with, so a second gather finds no change.
  gather(fields);
  EXPECT_EQ(writes.size(), 2u) << "written once";

  writes.clear();
  // Read as the number 9.3, which the log shows with the six decimals of std::to_string.
  time->setData("9,30");
  memo->setData("Zeile 1\r\nZeile 3");
  gather(fields);
  EXPECT_EQ(writes, (std::vector<std::string>{"zeit=9.300000", "memo=Zeile 1\r\nZeile 3"}));
}

// The entry fields colour themselves in their focus handlers, as the dialogs do.
TEST_F(EntryFieldTest, FocusHandlersRunOnGainAndLoss) {
  dialog.setObjectName("dialog");
  auto* first = new EntryField(&dialog, {10, 150}, {100, 25});
  auto* second = new EntryField(&dialog, {10, 110}, {100, 25});
  std::vector<std::string> log;
  for (EntryField* field : {first, second}) {
    setFocusGainHandler(*field, [&](QWidget& part) {
      setForeground(part, Colour::index(0));
      setBackground(part, Colour::index(3));
      log.push_back("gain " + std::to_string(&part == first ? 1 : 2));
    });
    setFocusLossHandler(*field, [&](QWidget& part) {
      setForeground(part, Colour::index(1));
      setBackground(part, Colour::index(0));
      log.push_back("loss " + std::to_string(&part == first ? 1 : 2));
    });
  }
  first->setFocus();
  dialog.bindKey(kEsc, [&](const Event&) { dialog.postClose(); });
  DialogScript script;
  script.then("dialog", [&](QWidget& window) {
    // Colour 3 is expected as magenta, 0 as white and 1 as blue. The handlers set them, so the
    // palette shows which one ran last.
    EXPECT_EQ(first->palette().color(QPalette::Base), QColor(Qt::magenta));
    press(window, kTab);
    EXPECT_EQ(first->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(first->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_EQ(second->palette().color(QPalette::Base), QColor(Qt::magenta));
    press(window, kEsc);
  });
  dialog.run();
  // Looks for the pair "loss 1", "gain 2" and not for an exact log, so further entries after it do
  // no harm. The old field's handler must run before the new one's.
  auto loss = std::find(log.begin(), log.end(), "loss 1");
  ASSERT_NE(loss, log.end());
  EXPECT_EQ(log.front(), "gain 1");
  ASSERT_NE(loss + 1, log.end());
  EXPECT_EQ(*(loss + 1), "gain 2");
  EXPECT_TRUE(focusGainHandler(*first));
  EXPECT_FALSE(focusGainHandler(dialog));
}

// Without a tab stop the field can still be entered by a click, as its focus policy changes to
// click focus. A field that is not editable is a read-only one.
TEST_F(EntryFieldTest, TabStopsAndReadOnlyFields) {
  EntryField field(nullptr, {0, 0}, {100, 25});
  EXPECT_TRUE(field.tabStop());
  field.setTabStop(false);
  EXPECT_FALSE(field.tabStop());
  field.setEditable(false);
  EXPECT_TRUE(field.isReadOnly());
}

TEST_F(EntryFieldTest, MultiLineFieldsKeepCrLfLineEndsAndWrapOnRequest) {
  MultiLineField memo(nullptr, {0, 0}, {200, 100});
  memo.setData("eins\r\nzwei\r\n\r\ndrei");
  // The empty line between the two others counts as a block of its own, which makes four.
  EXPECT_EQ(memo.blockCount(), 4);
  EXPECT_EQ(memo.editBuffer(), "eins\r\nzwei\r\n\r\ndrei");
  EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
  memo.setWordWrap(false);
  EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::NoWrap);
  memo.setTabLeaves(true);
  EXPECT_TRUE(memo.tabChangesFocus());
}

// The line field and the memo must agree: Alt or Alt+Shift with a letter types nothing, while
// Ctrl+Alt does type, so "a@" is left of the four keys.
TEST_F(EntryFieldTest, ACharacterWithAltIsACommandAndIsNotTyped) {
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
  };
  // The last one is AltGr+Q as some desktops send it: Ctrl+Alt typing "@".
  const Key keys[] = {{Qt::Key_A, Qt::NoModifier, "a"},
                      {Qt::Key_R, Qt::AltModifier, "r"},
                      {Qt::Key_B, Qt::AltModifier | Qt::ShiftModifier, "B"},
                      {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@"}};
  EntryField line(nullptr, {0, 0}, {200, 20});
  MultiLineField memo(nullptr, {0, 0}, {200, 100});
  for (TextPart* field : std::initializer_list<TextPart*>{&line, &memo}) {
    // TextPart is no widget itself, so this casts across to the widget side of the same object; a
    // part that is no widget would throw here.
    auto& widget = dynamic_cast<QWidget&>(*field);
    for (const Key& key : keys)
      QTest::sendKeyEvent(QTest::Click, &widget, key.key, QString::fromLatin1(key.text), key.modifiers);
    EXPECT_EQ(field->editBuffer(), "a@");
  }
}

}  // namespace
}  // namespace rt::gui
