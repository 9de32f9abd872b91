/*
 * Plays strings of keys into field editors and checks what the field then shows, which value it
 * holds, and what the user is told of a refused key. Most tests are tables: each row gives a start
 * value or typed text and the expected outcome, and is run on a fresh editor, so no row depends on
 * the one before it. Editing keys travel inside the same strings as typed characters and are told
 * apart by their code, below a blank. A refused Enter is played by calling selectAll() between two
 * rounds of typing. The fixture pins the clock, because dates typed without a full year are
 * completed from the current one.
 */
#include "rt/console/field_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "rt/console/keys.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"

namespace rt::console {
namespace {

using namespace rt::literals;

// Editing keys inside a key string: every byte below a blank is a key code.
const std::string kLeft(1, key::Left), kRight(1, key::Right), kHome(1, key::Home), kEnd(1, key::End),
    kBackspace(1, key::Backspace), kDel(1, key::Del);

// Types the keys; false when a character was refused.
bool apply(FieldEditor& editor, const std::string& keys, bool insert) {
  // Stays false once a character has been refused, but typing goes on: type() stands on the left
  // of the && below, so the keys after a refusal still reach the editor. Swapping the operands
  // would stop typing at the first refusal.
  bool accepted = true;
  for (char c : keys) {
    unsigned char code = static_cast<unsigned char>(c);
    // Compared as unsigned: a code page 850 letter such as "ü" lies above 127, and where char is
    // signed it would be negative, fall below the blank and be taken for an editing key.
    if (code < ' ')
      editor.edit(code);
    else
      accepted = editor.type(code, insert) && accepted;
  }
  // Speaks of typed characters only; what edit() returns for an editing key is not looked at.
  return accepted;
}

// Gives the tests a fixed today, 12 May 2024. The year missing from "0103" and the century missing
// from "010399" are worked out from it, so the expected dates hold whenever the tests run.
class FieldEditorTest : public ::testing::Test {
 protected:
  // Runs before each test body, so the clock is in place before an editor reads a date. It is not
  // put back afterwards.
  void SetUp() override { setClock(std::make_shared<FakeClock>(Date::fromYmd(2024, 5, 12))); }
};

// One row for a text field. The expected buffer is also the expected value, because a text value
// keeps its blanks up to the field's length.
struct TextCase {
  const char* name;
  std::string start;
  std::string picture;
  // Whether typed characters push the rest to the right or replace what stands at the cursor; it
  // makes no difference to editing keys.
  bool insert;
  std::string keys;
  std::string buffer;
};

// Covers typing, moving and deleting in text, where the length of the start value sets the width
// of the field.
TEST_F(FieldEditorTest, TextFieldsEditInPlace) {
  // Backspace takes the character before the cursor: three Rights in "Meier" put it on the second
  // "e", the "i" goes, the rest closes up and a blank fills the end, "Meer ". End goes behind the
  // last character, index 2 in "ab   ", but in the full "abcde" it stays on index 4, so "X"
  // replaces the "e". In "99-99" the cursor jumps the hyphen, so "5678" gives "56-78".
  const TextCase cases[] = {
      {"overwrite", "Meier     ", "", false, std::string("Mü"_cp850), std::string("Müier     "_cp850)},
      {"insert pushes to the right", "Meier     ", "", true, "Xy", "XyMeier   "},
      {"insert drops what falls off the end", "abcde", "", true, "X", "Xabcd"},
      {"@! upper-cases", "          ", "@!", false, std::string("aäß"_cp850), std::string("AÄß       "_cp850)},
      {"! template upper-cases", "   ", "!X!", false, "abc", "AbC"},
      {"backspace closes the gap", "Meier", "", false, kRight + kRight + kRight + kBackspace, "Meer "},
      {"del closes the gap", "Meier", "", false, kDel, "eier "},
      {"end goes behind the last typed character", "ab   ", "", false, kEnd + "c", "abc  "},
      {"end stops on the last position", "abcde", "", false, kEnd + "X", "abcdX"},
      {"home after moving", "abc", "", false, kRight + kRight + kHome + "X", "Xbc"},
      {"left stops at the start", "abc", "", false, kLeft + "X", "Xbc"},
      {"fixed template characters are skipped", "12-34", "99-99", false, "5678", "56-78"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    FieldEditor editor(Value(c.start), c.picture);
    EXPECT_TRUE(apply(editor, c.keys, c.insert));
    EXPECT_EQ(editor.buffer(), c.buffer);
    // Must stop the test when there is no value, since the next line dereferences it. The rows
    // after it are then not run either.
    ASSERT_TRUE(editor.value());
    EXPECT_EQ(editor.value()->text(), c.buffer);
  }
}

// One row for a number, date or logical field. The start value matters beyond its content: its
// type, width and decimals decide the template when the picture is empty.
struct ValueCase {
  const char* name;
  Value start;
  std::string picture;
  std::string keys;
  std::string buffer;
  // Nothing: the field refuses to be left with this text.
  std::optional<Value> result;
};

TEST_F(FieldEditorTest, NumbersDatesAndLogicalsByTheirType) {
  // The same day the fixture's clock shows.
  const Date today = Date::fromYmd(2024, 5, 12);
  // A first character on the first position blanks the old value, but moving the cursor ends that:
  // "9" after two Rights in "  123" gives "  923", and Home then "1" leaves "1        2", refused
  // for its inner blanks. Backspace at the start does not end it. An untouched field returns its
  // original, so 12345 in three places shows "***" and still yields 12345. With today in 2024, the
  // year "24" is read as 2024 and "99" as 1999.
  const ValueCase cases[] = {
      {"number shows right-aligned", Value::number(12.5, 6, 2), "", "", " 12.50", Value::number(12.5, 6, 2)},
      {"first digit replaces the number", Value::number(12.5, 6, 2), "", "7", "7  .  ", Value(7.0)},
      {"point moves to the decimals", Value::number(0, 6, 2), "", "1.25", "  1.25", Value(1.25)},
      {"comma counts as the point", Value::number(0, 6, 2), "", "3,5", "  3.5 ", Value(3.5)},
      {"minus sign", Value::number(0, 5, 0), "", "-5", "-5   ", Value(-5.0)},
      {"sign after digits refused", Value::number(0, 5, 0), "", "1-2", "1-2  ", std::nullopt},
      {"sign alone refused", Value::number(0, 4, 2), "", "-.5", "-.5 ", std::nullopt},
      {"a letter stands as typed and holds no number", Value::number(0, 4, 0), "", "1a", "1a  ", std::nullopt},
      {"after moving no clearing", Value::number(123, 5, 0), "", kRight + kRight + "9", "  923", Value(923.0)},
      {"backspace at the start still lets the digit replace", Value::number(2, 10, 0), "", kBackspace + "1",
       "1         ", Value(1.0)},
      {"a blank between digits is refused", Value::number(2, 10, 0), "", kHome + "1", "1        2", std::nullopt},
      {"a blank between typed digits is refused", Value(0), "###", "1 2", "1 2", std::nullopt},
      {"a blank before the decimals is refused", Value::number(0, 6, 2), "", "1." + kRight + "5", "  1. 5",
       std::nullopt},
      {"too wide shows asterisks and stays", Value::number(12345, 3, 0), "", "", "***", Value::number(12345, 3, 0)},
      {"## picture", Value(0), "##", "12", "12", Value(12.0)},
      {"9999 picture", Value(0), "9999", "2024", "2024", Value(2024.0)},
      {"date as dd.mm.yyyy", Value(Date::fromYmd(2023, 1, 2)), "", "", "02.01.2023", Value(Date::fromYmd(2023, 1, 2))},
      {"date typed in full", Value(Date{}), "", "24122023", "24.12.2023", Value(Date::fromYmd(2023, 12, 24))},
      {"two-digit year this century", Value(Date{}), "", "010324", "01.03.24  ", Value(Date::fromYmd(2024, 3, 1))},
      {"two-digit year of the last century", Value(Date{}), "", "010399", "01.03.99  ",
       Value(Date::fromYmd(1999, 3, 1))},
      {"no year takes this year", Value(Date::fromYmd(2001, 7, 7)), "", "0103", "01.03.    ",
       Value(Date::fromYmd(2024, 3, 1))},
      {"a new day keeps month and year", Value(Date::fromYmd(2001, 7, 7)), "", kRight + kRight + kLeft + kLeft + "09",
       "09.07.2001", Value(Date::fromYmd(2001, 7, 9))},
      {"points between the parts", Value(Date{}), "", "11.11.1111", "11.11.1111", Value(Date::fromYmd(1111, 11, 11))},
      {"points after short parts", Value(Date{}), "", "1.5.2024", "01.05.2024", Value(Date::fromYmd(2024, 5, 1))},
      {"day and month with points take this year", Value(Date::fromYmd(2001, 7, 7)), "", "24.12.", "24.12.    ",
       Value(Date::fromYmd(2024, 12, 24))},
      {"a point in the year is refused", Value(Date{}), "", "1.1.20.", "01.01.20  ", Value(Date::fromYmd(2020, 1, 1))},
      {"impossible date refused", Value(Date{}), "", "31022024", "31.02.2024", std::nullopt},
      {"blanked date is the empty date", Value(today), "", " ", "  .  .    ", Value(Date{})},
      {"letters refused in dates", Value(Date{}), "", "a", "  .  .    ", Value(Date{})},
      {"logical yes", Value(false), "", "j", "T", Value(true)},
      {"logical no", Value(true), "", "n", "F", Value(false)},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    FieldEditor editor(c.start, c.picture);
    // The result is left unused because some rows contain a key that is refused on purpose, such
    // as the letter in a date.
    apply(editor, c.keys, false);
    EXPECT_EQ(editor.buffer(), c.buffer);
    std::optional<Value> value = editor.value();
    // Both must agree on having a value before the contents are compared; a row without a result
    // ends here.
    ASSERT_EQ(value.has_value(), c.result.has_value());
    if (value) {
      EXPECT_TRUE(valuesEqual(*value, *c.result, true));
    }
  }
}

// An amount field of 8 with 2 decimals, typed the German way.
TEST_F(FieldEditorTest, AmountsAreTypedTheGermanWay) {
  // One row for the amount field, which has five places, the point and two decimals. A point is
  // ambiguous until more is typed: after "1.234" the three digits show that it stood between
  // thousands, and the digits are set from the first place, "1234 .  ". The comma in "1.234,5"
  // then settles the whole part, which moves right against the point, " 1234.5 ".
  const struct {
    const char* keys;
    std::string buffer;
    // None: the amount typed is no number; it stands as typed, each key after
    // it joining it.
    std::optional<double> value;
    // What the last refused key was told; "" where every key was taken.
    std::string refusal;
    // Decimals after a comma fill the field; after a point it waits.
    bool full;
  } cases[] = {
      {"1.234", "1234 .  ", 1234, "", false},
      {"1.234,5", " 1234.5 ", 1234.5, "", false},
      {"12.50", "   12.50", 12.5, "", false},
      {"-20,00", "  -20.00", -20, "", true},
      {"12,555", "   12.55", 12.55, "\"5\" zu \"12,55\": nur 2 Nachkommastellen.", true},
      {"12.5,", "12.5,   ", {}, "\"12.5,\" ist keine Zahl.", false},
      {"1.2345", "1234 .  ", 1234, "\"5\" zu \"1.234\": nur 2 Nachkommastellen.", false},
      {"1.234.567", "1.234.56", {}, "\"7\" zu \"1.234.56\": nur 5 Vorkommastellen.", false},
      {"123.456", "  123.45", 123.45, "\"6\" zu \"123.45\": nur 5 Vorkommastellen.", false},
      {"1.234.5678", "1.234.56", {}, "\"8\" zu \"1.234.56\": nur 5 Vorkommastellen.", false},
      {"1.2.3", "1.2.3   ", {}, "\"1.2.3\" ist keine Zahl.", false},
      {"1.2.34", "1.2.34  ", {}, "\"1.2.34\" ist keine Zahl.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // Starts from zero, which the first key blanks, so that only the typed keys count.
    FieldEditor editor(Value::number(0, 8, 2), "");
    // Asked right at the refused key and overwritten by a later one, so it ends as the message for
    // the last refusal. In "1.2.3" the second point is refused first and the "3" after it, and the
    // message names the whole "1.2.3".
    std::string refusal;
    for (const char key : std::string_view(c.keys))
      if (!editor.type(static_cast<unsigned char>(key), false)) refusal = editor.refusal();
    EXPECT_EQ(refusal, c.refusal);
    EXPECT_EQ(editor.buffer(), c.buffer);
    const std::optional<Value> value = editor.value();
    // Turns a missing value into a missing double, so that refused and accepted amounts are
    // compared in one line. The numbers must match exactly, not just nearly.
    EXPECT_EQ(value ? std::optional<double>(value->num()) : std::nullopt, c.value);
    // "-20,00" is full, while "12.50" is not, although both fill the last position: the point
    // might still turn out to separate thousands.
    EXPECT_EQ(editor.full(), c.full);
  }
  // After a refused text, selectAll() lets the next key replace it. Without that call the "5"
  // would join "1.2.3" and there would still be no number.
  FieldEditor replaced(Value::number(0, 8, 2), "");
  EXPECT_FALSE(apply(replaced, "1.2.3", false));
  replaced.selectAll();
  EXPECT_TRUE(apply(replaced, "5", false));
  EXPECT_EQ(replaced.value()->num(), 5);
  // With twelve positions and two decimals there are nine places before the point, so the seven
  // digits of the grouped number fit and the comma leads on to the decimals.
  FieldEditor wide(Value::number(0, 12, 2), "");
  EXPECT_TRUE(apply(wide, "1.234.567,8", false));
  EXPECT_EQ(wide.value()->num(), 1234567.8);
}

// Typed into number fields of each width, picture and kind: what the field
// shows, what it told of the last key it refused ("" where it took every
// key), and what Enter stores (none: it is refused). A digit with no place
// before the point is refused at its key, as one after the last decimal is;
// nothing typed moves into the decimals or falls off.
TEST_F(FieldEditorTest, ADigitWithNoPlaceIsRefusedAtItsKey) {
  const Value amount = Value::number(0, 8, 2);  // five places before the point
  // Seven places before the point, so "1.234.567" fits here and does not in the amount field.
  const Value turnover = Value::number(0, 10, 2);
  const Value whole = Value::number(0, 3, 0);
  // One row, with the insert mode chosen for each. A sign uses up a place, so "-12345" in five
  // places keeps "-1234" and refuses the "5". Inserting before the point needs a leading blank to
  // move into: " 1234.00" takes a "9" before the "3" and becomes "12934.00", while "12345.00"
  // refuses it. Among the decimals a closing zero gives way, 12.50 to 12.53, but the last 5 of
  // 12.55 does not.
  const struct {
    const char* name;
    Value start;
    std::string picture;
    std::string keys;
    bool insert;
    std::string shown;
    std::string told;
    std::optional<double> stored;
  } cases[] = {
      {"as many places as there are", amount, "", "12345,00", false, "12345.00", "", 12345},
      {"one place too many, then the comma", amount, "", "123456,00", false, "12345.00",
       "\"6\" zu \"12345\": nur 5 Vorkommastellen.", 12345},
      {"one place too many, no comma", amount, "", "123456", false, "12345.  ",
       "\"6\" zu \"12345\": nur 5 Vorkommastellen.", 12345},
      // Each digit after the first refused is refused in its turn, and told alone.
      {"three places too many", amount, "", "12345678", false, "12345.  ", "\"8\" zu \"12345\": nur 5 Vorkommastellen.",
       12345},
      {"a key taken ends a run of refused digits", amount, "", "123456" + kBackspace + "78", false, "12347.  ",
       "\"8\" zu \"12347\": nur 5 Vorkommastellen.", 12347},
      {"two decimals too many", amount, "", "12,5555", false, "   12.55", "\"5\" zu \"12,55\": nur 2 Nachkommastellen.",
       12.55},
      {"a sign takes a place", amount, "", "-12345", false, "-1234.  ", "\"5\" zu \"-1234\": nur 4 Vorkommastellen.",
       -1234},
      {"a picture of four places", amount, "9999.99", "12345,00", false, "1234.00",
       "\"5\" zu \"1234\": nur 4 Vorkommastellen.", 1234},
      {"a turnover of seven places", turnover, "", "12345678,00", false, "1234567.00",
       "\"8\" zu \"1234567\": nur 7 Vorkommastellen.", 1234567},
      {"a third decimal", amount, "", "12,555", false, "   12.55", "\"5\" zu \"12,55\": nur 2 Nachkommastellen.",
       12.55},
      {"thousands that fit", turnover, "", "1.234.567", false, "1234567.  ", "", 1234567},
      {"thousands that do not fit stand as typed", amount, "", "1.234.567", false, "1.234.56",
       "\"7\" zu \"1.234.56\": nur 5 Vorkommastellen.", std::nullopt},
      {"a point after thousands and one digit is no number", amount, "", "1.234.5", false, "1.234.5 ", "",
       std::nullopt},
      {"a point before three digits too many", amount, "", "123.456", false, "  123.45",
       "\"6\" zu \"123.45\": nur 5 Vorkommastellen.", 123.45},
      {"a whole number of three places", whole, "", "1234", false, "123", "\"4\" zu \"123\": nur 3 Stellen.", 123},
      {"a group of thousands in three places", whole, "", "1.000", false, "1.00", "\"0\" zu \"1.00\": nur 3 Stellen.",
       1},
      {"a picture of one place", Value(0), "9", "12", false, "1", "\"2\" zu \"1\": nur 1 Stelle.", 1},
      // What it names, the field holds: not "1123".
      {"a month of two places", Value::number(0, 2, 0), "", "1123", false, "11", "\"3\" zu \"11\": nur 2 Stellen.", 11},
      {"a picture of four places without decimals", Value(0), "9999", "20245", false, "2024",
       "\"5\" zu \"2024\": nur 4 Stellen.", 2024},
      {"a digit after the decimals offered", Value::number(1234.5, 8, 2), "", kEnd + "7", false, " 1234.57", "",
       1234.57},
      {"and one more", Value::number(1234.5, 8, 2), "", kEnd + "78", false, " 1234.57",
       "\"8\" zu \"1234.57\": nur 2 Nachkommastellen.", 1234.57},
      {"editing in place runs on into the decimals", Value::number(1234.5, 8, 2), "",
       kRight + kRight + kRight + kRight + "97", false, " 1239.70", "", 1239.7},
      {"inserted before a full part", Value::number(12345, 8, 2), "", kHome + "9", true, "12345.00",
       "\"9\" zu \"12345.00\": nur 5 Vorkommastellen.", 12345},
      {"inserted where a blank leads", Value::number(1234, 8, 2), "", kHome + kRight + kRight + kRight + "9", true,
       "12934.00", "", 12934},
      {"inserted into the decimals", Value::number(12.55, 8, 2), "", kEnd + "3", true, "   12.55",
       "\"3\" zu \"12.55\": nur 2 Nachkommastellen.", 12.55},
      {"inserted before a last zero", Value::number(12.5, 8, 2), "", kEnd + "3", true, "   12.53", "", 12.53},
      {"typed into a text as typed", Value::number(0, 8, 2), "", "x1380,00" + kHome + kDel + kEnd + "5", false,
       "1380,00 ", "\"5\" zu \"1380,00\": nur 2 Nachkommastellen.", 1380},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FieldEditor editor(c.start, c.picture);
    // Keeps the message of the last refused character. A key taken later does not clear it, so a
    // row can expect both a message and a stored value, as "123456,00" does with 12345.
    std::string told;
    for (const char key : c.keys) {
      const auto code = static_cast<unsigned char>(key);
      // Editing keys go to edit() and cannot set the message, even when they change nothing.
      if (code < ' ')
        editor.edit(code);
      else if (!editor.type(code, c.insert))
        told = editor.refusal();
    }
    EXPECT_EQ(editor.buffer(), c.shown);
    EXPECT_EQ(told, c.told);
    const std::optional<Value> stored = editor.value();
    // Reading the value last shows that a refused digit left no trace in the number.
    EXPECT_EQ(stored ? std::optional<double>(stored->num()) : std::nullopt, c.stored);
  }
}

// A quantity of three places without decimals, as a German clerk types it:
// the comma is the decimal sign, and a sign the field has no place for
// refuses what was typed instead of dropping out of it.
// Told within the room a message has: the text the refusal names is cut,
// its start kept, so that the words around it stand whole.
TEST_F(FieldEditorTest, ARefusalFitsItsRoomWithWhatItNamesCut) {
  // 34 characters, far more than the field shows. The letters make it a text as typed, so the
  // digits after them join it without a limit by places.
  const std::string pasted = "12ab" + std::string(30, '7');
  // The words around the named text are kept whole and only that text is cut. With 40 characters
  // of room, the quotes and the words take 18 and leave 22, that is 19 characters of the text and
  // "...". A text of four characters is not cut, since one character and "..." would be just as
  // long; that message therefore runs past a room of 10.
  const struct {
    const char* name;
    Value start;
    std::string keys;
    std::size_t room;
    std::string told;
  } cases[] = {
      {"room enough", Value::number(0, 3, 0), "2,5", 40, "\"2,5\" ist keine ganze Zahl."},
      {"as wide as the room", Value::number(0, 3, 0), "2,5", 27, "\"2,5\" ist keine ganze Zahl."},
      {"a pasted text", Value::number(0, 8, 2), pasted, 40, "\"12ab777777777777777...\" ist keine Zahl."},
      {"a text of four is not cut", Value::number(0, 8, 2), "12ab", 10, "\"12ab\" ist keine Zahl."},
      {"what a refused key was typed into", Value::number(0, 10, 2), "12345678", 38,
       "\"8\" zu \"12...\": nur 7 Vorkommastellen."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FieldEditor editor(c.start, "");
    // The refusals are expected here; only the message standing after the last key is checked.
    apply(editor, c.keys, false);
    EXPECT_EQ(editor.refusal(c.room), c.told);
  }
}

// Uses a field of three places. What follows the comma is kept beside the digits and read with
// them: ",00" adds nothing and "10,00" is 10, whereas "2,5" is a number but not a whole one and
// "1,0,0" is no number, which gives two different messages.
TEST_F(FieldEditorTest, WholeNumbersReadTheCommaAndRefuseWhatTheyCannotHold) {
  const struct {
    const char* keys;
    // None: refused, and the field holds no value.
    std::optional<double> value;
    // What the field says as it is left, or of the key it refused last.
    std::string refusal;
  } cases[] = {
      {"10,00", 10, ""},
      {"10,", 10, ""},
      {",0", 0, ""},
      {"7.00", 7, ""},
      {"2,5", {}, "\"2,5\" ist keine ganze Zahl."},
      {"2,50", {}, "\"2,50\" ist keine ganze Zahl."},
      {"2.5", {}, "\"2.5\" ist keine ganze Zahl."},
      {"1.5,", {}, "\"1.5,\" ist keine Zahl."},
      {"1,0,0", {}, "\"1,0,0\" ist keine Zahl."},
      {"1x0", {}, "\"1x0\" ist keine Zahl."},
      {"x", {}, "\"x\" ist keine Zahl."},
      {"1 2", {}, "\"1 2\" ist keine Zahl."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // The 5 offered must vanish with the first key; if it stayed, it would show up in the text
    // compared below.
    FieldEditor editor(Value::number(5, 3, 0), "");
    apply(editor, c.keys, false);
    const std::optional<Value> value = editor.value();
    EXPECT_EQ(value ? std::optional<double>(value->num()) : std::nullopt, c.value);
    EXPECT_EQ(editor.refusal(), c.refusal);
    // Whatever was typed stands in the field as typed, the comma and its
    // zeros too, the cursor after it.
    EXPECT_EQ(rt::trimRight(editor.buffer()), c.keys);
    // The cursor counts in the text as typed, so it can stand beyond the width of the field: at 5
    // after "10,00".
    EXPECT_EQ(editor.position(), static_cast<int>(std::string_view(c.keys).size()));
  }
  // Thousands in a wider field, and a comma after them.
  FieldEditor wide(Value::number(0, 8, 0), "");
  EXPECT_TRUE(apply(wide, "1.234,00", false));
  EXPECT_EQ(wide.value()->num(), 1234);
  // The value carries the width of its field, not the number of digits typed.
  EXPECT_EQ(wide.value()->numberWithFormat().width, 8);
  // Backspace takes back the point; a refused text is typed over whole.
  FieldEditor corrected(Value::number(0, 3, 0), "");
  // Removing the point takes away the tail, and the "5" then joins the digits again: "12." becomes
  // "12" and then "125".
  EXPECT_TRUE(apply(corrected, "12." + kBackspace + "5", false));
  EXPECT_EQ(corrected.value()->num(), 125);
  FieldEditor retyped(Value::number(0, 3, 0), "");
  // The keys are typed first, whatever the outcome. The check passes if a key was refused or if
  // the text holds no value, and does not say which of the two happened.
  EXPECT_FALSE(apply(retyped, "2.5", false) && retyped.value());
  retyped.selectAll();
  // selectAll() only prepares the next key; the refused text still stands and still holds no
  // value.
  EXPECT_FALSE(retyped.value());
  EXPECT_TRUE(apply(retyped, "3", false));
  EXPECT_EQ(retyped.value()->num(), 3);
}

// Typed into an amount of 2890.00 as the mask offers it: a character that
// leaves no number turns the field into the text as typed, whole, with the
// cursor in it; the editing keys correct that text in place, and it holds a
// value once it reads as one.
TEST_F(FieldEditorTest, ATextThatIsNoNumberStandsAsTypedAndIsCorrectedInPlace) {
  // One row, typed into " 2890.00". Once a text stands as typed, its leading blank is gone: two
  // Rights put the cursor on the "8", and an "x" typed over it gives "2x90.00" with the cursor at
  // 2. Moving the cursor changes the message though not the text: after "1.234.567" it names the
  // refused "7", and after Left it says that "1.234.56" is no number.
  const struct {
    const char* name;
    std::string keys;
    bool insert;
    std::string shown;
    // The cursor after the last key, counted in the text, which can be longer than the eight
    // cells: 11 for "12ab1380,00".
    int position;
    std::optional<double> value;
    std::string refusal;
  } cases[] = {
      {"a letter first", "x1380,00", false, "x1380,00", 8, {}, "\"x1380,00\" ist keine Zahl."},
      {"letters after digits", "12ab", false, "12ab    ", 4, {}, "\"12ab\" ist keine Zahl."},
      {"more than the field shows", "12ab1380,00", false, "12ab1380,00", 11, {}, "\"12ab1380,00\" ist keine Zahl."},
      {"a second comma", "1,5,", false, "1,5,    ", 4, {}, "\"1,5,\" ist keine Zahl."},
      {"too wide", "1.234.567", false, "1.234.56", 8, {}, "\"7\" zu \"1.234.56\": nur 5 Vorkommastellen."},
      {"a plain amount", "1380,00", false, " 1380.00", 8, 1380, ""},
      {"thousands", "1.380,00", false, " 1380.00", 8, 1380, ""},
      {"a sign", "-5", false, "-5   .  ", 2, -5, ""},
      {"letters taken back", "12ab" + kBackspace + kBackspace, false, "12      ", 2, 12, ""},
      {"a letter first deleted", "x1380,00" + kHome + kDel, false, "1380,00 ", 0, 1380, ""},
      {"letters typed over", "12ab" + kLeft + kLeft + ",5", false, "12,5    ", 4, 12.5, ""},
      {"a digit inserted", "12ab" + kLeft + kLeft + kDel + kDel + kHome + kRight + "3", true, "132     ", 2, 132, ""},
      {"a digit too many taken back",
       "1.234.567" + kBackspace,
       false,
       "1.234.5 ",
       7,
       {},
       "\"1.234.5\" ist keine Zahl."},
      {"the keys that move change nothing",
       "1.234.567" + kLeft + kHome + kRight + kEnd,
       false,
       "1.234.56",
       8,
       {},
       "\"1.234.56\" ist keine Zahl."},
      {"a letter over the amount offered",
       kRight + kRight + "x",
       false,
       "2x90.00 ",
       2,
       {},
       "\"2x90.00\" ist keine Zahl."},
      {"a letter into the amount offered",
       kRight + kRight + "x",
       true,
       "2x890.00",
       2,
       {},
       "\"2x890.00\" ist keine Zahl."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FieldEditor editor(Value::number(2890, 8, 2), "");
    apply(editor, c.keys, c.insert);
    EXPECT_EQ(editor.buffer(), c.shown);
    EXPECT_EQ(editor.position(), c.position);
    const std::optional<Value> value = editor.value();
    EXPECT_EQ(value ? std::optional<double>(value->num()) : std::nullopt, c.value);
    EXPECT_EQ(editor.refusal(), c.refusal);
    // Holds for the rows with a refused text too: a text as typed counts as a change even while it
    // gives no value.
    EXPECT_TRUE(editor.changed());
  }
  // As wide as the field, a text as typed still waits for Enter, where a full
  // field may move on.
  FieldEditor wide(Value::number(2890, 8, 2), "");
  apply(wide, "x1380,00", false);
  // The text has exactly eight characters, so its length alone would make the field look full.
  EXPECT_FALSE(wide.full());
  // Refused on Enter, the text stays; the next character types a new value
  // over it, an editing key corrects it.
  for (const bool retyped : {true, false}) {
    FieldEditor refused(Value::number(2890, 8, 2), "");
    apply(refused, "12ab", false);
    refused.selectAll();
    EXPECT_EQ(refused.buffer(), "12ab    ");
    apply(refused, retyped ? "7" : kBackspace + kBackspace, false);
    // Typing over goes back to the number template, point included, while two Backspaces leave the
    // remaining "12" as a text as typed, without a point. Both read as numbers.
    EXPECT_EQ(refused.buffer(), retyped ? "7    .  " : "12      ");
    EXPECT_EQ(refused.value()->num(), retyped ? 7 : 12);
  }
}

TEST_F(FieldEditorTest, NumbersKeepTheirFieldFormat) {
  FieldEditor editor(Value::number(1, 8, 2), "");
  apply(editor, "42", false);
  // Held in a local because value() returns a temporary, and the reference taken on the next line
  // must not outlive what it refers to.
  Value value = *editor.value();
  const Number& number = value.numberWithFormat();
  EXPECT_EQ(number.value, 42);
  EXPECT_EQ(number.width, 8);
  EXPECT_EQ(number.decimals, 2);
}

// Neither number brings a width. The whole one is shown without decimals and the fractional one
// with two, each right-aligned in ten positions.
TEST_F(FieldEditorTest, NumbersWithoutWidthGetTenPositions) {
  EXPECT_EQ(fieldText(Value(16), ""), "        16");
  EXPECT_EQ(fieldText(Value(2.5), ""), "      2.50");
}

TEST_F(FieldEditorTest, FillingTheLastPositionMakesTheFieldFull) {
  FieldEditor editor(Value("ab"), "");
  EXPECT_FALSE(editor.full());
  apply(editor, "x", false);
  EXPECT_FALSE(editor.full());
  apply(editor, "y", false);
  EXPECT_TRUE(editor.full());
  // With the cursor past the last position there is no place for another character, and the text
  // stays as it is.
  EXPECT_FALSE(editor.type('z', false));
  // From behind the end, Backspace takes the last character and leaves the cursor on the freed
  // position, so typing could go on there.
  editor.backspace();
  EXPECT_EQ(editor.buffer(), "x ");
  EXPECT_EQ(editor.position(), 1);
}

TEST_F(FieldEditorTest, ChangedOnlyWhenTheBufferDiffers) {
  FieldEditor editor(Value("ab"), "");
  EXPECT_FALSE(editor.changed());
  apply(editor, "a", false);
  // Typing "a" over "a" counts as no change, because the contents are compared and not the keys
  // counted. The next key replaces the "b" and makes the difference.
  EXPECT_FALSE(editor.changed());
  apply(editor, "c", false);
  EXPECT_TRUE(editor.changed());
}

// The constructor itself throws, so no editor ever exists for an array or an empty value. Only the
// error's type is checked, not its kind or text.
TEST_F(FieldEditorTest, ValuesWithoutAFieldFormAreRefused) {
  EXPECT_THROW(FieldEditor(Value::array(), ""), Error);
  EXPECT_THROW(FieldEditor(Value(), ""), Error);
}

}  // namespace
}  // namespace rt::console
