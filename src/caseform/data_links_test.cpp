/*
 * Runs data links through real entry fields on a case table with one record and compares the
 * record with what the field then shows. The fixture opens and locks that record, and the helpers
 * make a fresh field for each check, so nothing typed carries over except through the record. The
 * cases cover good input, refused input, a different selected work area and a table standing at
 * its end.
 */
#include "caseform/data_links.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QWidget>

#include "caseform/caseform_testing.h"
#include "rt/db/workareas.h"
#include "rt/gui/entry_field.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"

namespace caseform {
namespace {

using rt::Value;

class DataLinkTest : public testing::CaseFormTest {
 protected:
  DataLinkTest() {
    // The outer blanks of the name and the missing date of death are on purpose: the reading test
    // expects "  Meier" and an empty date from them.
    append("best", {{{"AUFTRNR", 123.0}, {"NAME", "  Meier   "}, {"BUSZEIT", 9.5}}});
    openCases();
    EXPECT_TRUE(rt::db::area(1).lock());
  }

  // Shows `field` through a link of the kind, stores `typed`, and shows it again.
  struct Round {
    std::string stored;
    std::string shown;
  };
  // The second setData() loads the field from the record again, so `shown` is the stored value
  // formatted by the link and not the typed text left standing.
  Round round(LinkKind kind, const char* field, std::string_view typed) {
    rt::gui::EntryField entry(&window, {0, 0}, {100, 20});
    entry.setDataLink(dataLink(kind, field));
    entry.setLabel("Bus-Zeit:");
    entry.setData(typed);
    entry.getData();
    entry.setData();
    return {stored(field), entry.editBuffer()};
  }

  std::string shown(LinkKind kind, const char* field) {
    rt::gui::EntryField entry(&window, {0, 0}, {100, 20});
    entry.setDataLink(dataLink(kind, field));
    entry.setData();
    return entry.editBuffer();
  }

  QWidget window;
};

// The cases share one record, each overwriting the field it names. The stored text is compared
// without its outer blanks, so "  Kranz  " counts as "Kranz" there, while the field shows "
// Kranz" with the leading ones kept. An empty time is stored as 0.00 and shown as nothing.
TEST_F(DataLinkTest, EachKindStoresWhatIsTypedAndShowsItAgain) {
  struct Case {
    LinkKind kind;
    const char* field;
    const char* typed;
    const char* stored;
    const char* shown;
  };
  // The clock stands at 15.03.2024.
  const Case cases[] = {
      {LinkKind::Date, "GESTORBEN", "24.12.", "24.12.2024", "24.12.2024"},
      {LinkKind::Date, "GESTORBEN", "12.05", "12.05.2024", "12.05.2024"},
      {LinkKind::Date, "GESTORBEN", "24.12.2025", "24.12.2025", "24.12.2025"},
      {LinkKind::Date, "GESTORBEN", "", "", ""},
      {LinkKind::Date, "GESTORBEN", "1.2.99", "01.02.1999", "01.02.1999"},
      {LinkKind::Time, "BUSZEIT", "14,30", "14.30", "14.30"},
      {LinkKind::Time, "BUSZEIT", "9", "9.00", " 9.00"},
      {LinkKind::Time, "BUSZEIT", "14:30", "14.30", "14.30"},
      {LinkKind::Time, "BUSZEIT", "14.5", "14.50", "14.50"},
      {LinkKind::Time, "BUSZEIT", "", "0.00", ""},
      {LinkKind::CaseNumber, "AUFTRNR", "000123", "123", "000123"},
      {LinkKind::CaseNumber, "AUFTRNR", "0", "0", "000000"},
      {LinkKind::Text, "NAME", "  Kranz  ", "Kranz", "  Kranz"},
      {LinkKind::Memo, "NOTIZ", "erste\r\nzweite", "erste\r\nzweite", "erste\r\nzweite"},
  };
  for (const Case& c : cases) {
    const Round result = round(c.kind, c.field, c.typed);
    EXPECT_EQ(result.stored, c.stored) << c.field << " typed " << c.typed;
    EXPECT_EQ(result.shown, c.shown) << c.field << " typed " << c.typed;
  }
}

TEST_F(DataLinkTest, ReadingDropsTrailingBlanksAndKeepsLeadingOnes) {
  EXPECT_EQ(shown(LinkKind::Text, "NAME"), "  Meier");
  EXPECT_EQ(shown(LinkKind::CaseNumber, "AUFTRNR"), "000123");
  EXPECT_EQ(shown(LinkKind::Time, "BUSZEIT"), " 9.50");
  EXPECT_EQ(shown(LinkKind::Date, "GESTORBEN"), "");
}

TEST_F(DataLinkTest, TheCaseOfAreaOneIsReadAndWrittenWhateverAreaIsSelected) {
  // The links must reach area 1 without selecting it, so 5 is still the selected area after both
  // rounds.
  rt::db::select(5);
  EXPECT_EQ(round(LinkKind::Text, "NAME", "Kranz").shown, "Kranz");
  EXPECT_EQ(round(LinkKind::Date, "GESTORBEN", "12.03.1931").shown, "12.03.1931");
  EXPECT_EQ(rt::db::selected(), 5);
  rt::db::select(1);
  EXPECT_EQ(stored("NAME"), "Kranz");
  EXPECT_EQ(stored("GESTORBEN"), "12.03.1931");
}

// What cannot be read is refused with the field's caption and the typed
// text; the stored value stays and the field keeps what was typed.
TEST_F(DataLinkTest, ADateOrTimeThatCannotBeReadIsRefusedAndNothingStored) {
  // A date must stand in the record beforehand, or a refused entry could not be told from one
  // stored as empty.
  rt::db::area(1).put("GESTORBEN", Value(rt::Date::fromYmd(1941, 3, 1)));
  struct Case {
    LinkKind kind;
    const char* field;
    const char* typed;
    const char* stored;
    const char* message;
  };
  // The refused texts are a day or month that does not exist, words, digits without a point, a
  // third decimal, and minutes above 59 as in 14.75. Every message begins with the caption set
  // below, whichever field is tested.
  const Case cases[] = {
      {LinkKind::Date, "GESTORBEN", "31.02.1941", "01.03.1941", "Bus-Zeit: 31.02.1941 ist kein g"},
      {LinkKind::Date, "GESTORBEN", "18.13.2026", "01.03.1941", "18.13.2026 ist kein g"},
      {LinkKind::Date, "GESTORBEN", "morgen", "01.03.1941", "morgen ist kein g"},
      {LinkKind::Date, "GESTORBEN", "1812201", "01.03.1941", "Bus-Zeit: 1812201 ist kein g"},
      {LinkKind::Time, "BUSZEIT", "123", "9.50", "Bus-Zeit: 123 ist keine g"},
      {LinkKind::Time, "BUSZEIT", "14.300", "9.50", "14.300 ist keine g"},
      {LinkKind::Time, "BUSZEIT", "halb drei", "9.50", "halb drei ist keine g"},
      {LinkKind::Time, "BUSZEIT", "14x", "9.50", "14x ist keine g"},
      {LinkKind::Time, "BUSZEIT", "25:99", "9.50", "Bus-Zeit: 25:99 ist keine g"},
      {LinkKind::Time, "BUSZEIT", "14.75", "9.50", "14.75 ist keine g"},
  };
  for (const Case& c : cases) {
    std::string message;
    // The answer is scripted before store() is called, because the message box opens inside that
    // call and waits for Enter.
    rt::gui::testing::DialogScript script;
    script.then("messageBox", [&](QWidget& box) {
      message = qobject_cast<QMessageBox*>(&box)->text().toStdString();
      rt::gui::testing::press(box, rt::gui::kEnter);
    });
    rt::gui::EntryField entry(&window, {0, 0}, {100, 20});
    entry.setDataLink(dataLink(c.kind, c.field));
    entry.setLabel("Bus-Zeit:");
    entry.setData(c.typed);
    EXPECT_FALSE(entry.store()) << c.typed;
    // A finished script proves that the box did appear.
    EXPECT_TRUE(script.done()) << c.typed;
    EXPECT_EQ(stored(c.field), c.stored) << c.typed;
    EXPECT_EQ(entry.editBuffer(), c.typed);
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

TEST_F(DataLinkTest, NothingIsWrittenAtTheEndOfTheTable) {
  // One skip past the last record puts the area at its end, where write() returns without storing.
  // The fields read there are empty, and the time 0 shows as nothing.
  rt::db::area(1).goBottom();
  rt::db::area(1).skip();
  ASSERT_TRUE(rt::db::area(1).eof());
  EXPECT_EQ(round(LinkKind::Text, "NAME", "Kranz").shown, "");
  EXPECT_EQ(round(LinkKind::Time, "BUSZEIT", "12").shown, "");
  // The count stays at 1, so no record was appended either.
  EXPECT_EQ(rt::db::area(1).lastRec(), 1u);
}

}  // namespace
}  // namespace caseform
