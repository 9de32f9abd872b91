#include "rt/console/keyboard.h"

#include <gtest/gtest.h>

#include "rt/console/keys.h"
#include "rt/core/error.h"

namespace rt::console {
namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearFunctionKeys();
    answerHold().forget();
  }
  void TearDown() override { clearFunctionKeys(); }

  std::string drain() {
    std::string typed;
    while (std::optional<int> key = keyboard.take()) typed += static_cast<char>(*key);
    return typed;
  }

  Keyboard keyboard;
};

TEST_F(KeyboardTest, KeysComeOutInTheOrderTheyWentIn) {
  keyboard.push('a');
  keyboard.type("bc");
  keyboard.push(key::Enter);
  EXPECT_EQ(drain(), "abc\r");
  EXPECT_TRUE(keyboard.empty());
  EXPECT_FALSE(keyboard.take());
}

// After a one-key answer the Enter pressed right after it goes with it, by
// the keys' own times, however late the program reads them; one pressed after
// another key, a while later, or typed by a preset acts.
TEST_F(KeyboardTest, AnAnswerTakesOnlyTheEnterPressedRightAfterIt) {
  const auto answer = [this](Keyboard::Milliseconds at) {
    keyboard.push('j', at);
    EXPECT_EQ(keyboard.take(), 'j');
    keyboard.absorbEnter();
  };
  answer(1000);
  keyboard.push(key::Enter, 1300);
  keyboard.push(key::Enter, 1400);
  EXPECT_EQ(drain(), "\r");
  answer(5000);
  keyboard.push('a', 5100);
  keyboard.push(key::Enter, 5200);
  EXPECT_EQ(drain(), "a\r");
  answer(9000);
  keyboard.push(key::Enter, 10500);
  EXPECT_EQ(drain(), "\r");
  setFunctionKey(2, "\r");
  answer(20000);
  keyboard.push(key::f(2), 20100);
  EXPECT_EQ(drain(), "\r");
}

// The hold is the process's, not the keyboard's: clearing the keyboard, a key
// pressed before the answer but read after it (one handed back once a box
// closed) and a key the program types leave it; the Enter still goes with
// the answer.
TEST_F(KeyboardTest, OnlyAKeyPressedAfterTheAnswerEndsItsHold) {
  const auto answer = [this](Keyboard::Milliseconds at) {
    keyboard.push('n', at);
    EXPECT_EQ(keyboard.take(), 'n');
    keyboard.absorbEnter();
  };
  answer(1000);
  keyboard.clear();
  keyboard.push(key::Enter, 1020);
  EXPECT_EQ(drain(), "");
  answer(3000);
  keyboard.push(key::Del, 2900);
  keyboard.push(key::Enter, 3020);
  EXPECT_EQ(drain(), std::string(1, static_cast<char>(key::Del)));
  answer(5000);
  keyboard.type("x\r");
  keyboard.push(key::Enter, 5020);
  EXPECT_EQ(drain(), "x\r");
  answerHold().answered(7000);
  keyboard.push(key::Enter, 7300);
  EXPECT_EQ(drain(), "");
}

// A held key repeats with the time of its press. The repeats of the answer's
// key and of the Enter that went with it go, typed ahead of the answer too;
// those of a key pressed after the answer type as ever.
TEST_F(KeyboardTest, TheRepeatsOfAnAnswersKeyAndItsEnterGo) {
  const auto repeat = [this](int key, Keyboard::Milliseconds pressed, int times) {
    for (int n = 0; n < times; ++n) keyboard.push(key, pressed, true);
  };
  keyboard.push('j', 1000);
  repeat('j', 1000, 3);
  EXPECT_EQ(keyboard.take(), 'j');
  EXPECT_FALSE(keyboard.lastRepeated());
  keyboard.absorbEnter();
  EXPECT_TRUE(keyboard.empty()) << "repeats typed ahead of the answer go with it";
  repeat('j', 1000, 2);
  keyboard.push(key::Enter, 1020);
  repeat(key::Enter, 1020, 2);
  keyboard.push('x', 2500);
  repeat('x', 2500, 2);
  EXPECT_EQ(drain(), "xxx");
  EXPECT_TRUE(keyboard.lastRepeated());
  keyboard.push(key::Enter, 4000);
  repeat(key::Enter, 4000, 1);
  EXPECT_EQ(drain(), "\r\r") << "an Enter that is no answer's repeats";
}

// Whatever answered moves the console on, so its own repeats go until it is
// released: after a letter also the Enter typed with it; after Enter and Esc
// nothing else, so that an Enter pressed right after them acts.
TEST_F(KeyboardTest, WhateverAnsweredHoldsBackItsOwnRepeats) {
  const struct {
    const char* name;
    int key;
    bool oneKeyAnswer;
    std::string after;
  } cases[] = {
      {"a letter", 'j', true, "xx"},
      {"Enter", key::Enter, false, "\r\rxx"},
      {"Esc", key::Esc, false, "\r\rxx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answerHold().forget();
    keyboard.push(c.key, 1000);
    EXPECT_EQ(keyboard.take(), c.key);
    c.oneKeyAnswer ? keyboard.absorbEnter() : keyboard.movedOn();
    const struct {
      int key;
      Keyboard::Milliseconds pressed;
      bool repeat;
    } typed[] = {{c.key, 1000, true},      {c.key, 1000, true}, {key::Enter, 1200, false},
                 {key::Enter, 1200, true}, {'x', 2500, false},  {'x', 2500, true}};
    for (const auto& t : typed) keyboard.push(t.key, t.pressed, t.repeat);
    EXPECT_EQ(drain(), c.after);
  }
}

// A last warning takes only a confirming key pressed a second or more after
// it came: one typed ahead of it, or pressed in the second after, goes with
// the Enter typed with it, and so do the repeats of a key pressed before; a
// key that calls the step off, and a key the program puts in, come through.
TEST_F(KeyboardTest, ALastWarningTakesOnlyAConfirmationPressedASecondAfterItCame) {
  const struct {
    int key;
    Keyboard::Milliseconds after;
    std::string taken;
  } cases[] = {
      {'J', -100, "p"},    {'J', 12, "p"},      {'j', 150, "p"},   {'J', 999, "p"},           {'J', 1000, "J\rp"},
      {'J', 3000, "J\rp"}, {'n', -100, "n\rp"}, {'N', 12, "N\rp"}, {key::Esc, 12, "\x1b\rp"}, {'x', 400, "x\rp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " after " << c.after);
    answerHold().forget();
    const LastWarning standing(5000, "jJ");
    keyboard.push(c.key, 5000 + c.after);
    keyboard.push(key::Enter, 5000 + c.after + 20);
    keyboard.push('J', 4800, true);
    keyboard.push('p');
    EXPECT_EQ(drain(), c.taken);
  }
  keyboard.push('J', 5012);
  EXPECT_EQ(drain(), "J") << "once the warning is answered";
}

TEST_F(KeyboardTest, FunctionKeyNumbersAndCodes) {
  const struct {
    int number;
    int code;
  } cases[] = {{1, 28}, {2, -1}, {3, -2}, {9, -8}, {10, -9}, {11, -40}, {12, -41}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(key::f(c.number), c.code);
    EXPECT_EQ(key::functionKeyNumber(c.code), c.number);
  }
  EXPECT_EQ(key::functionKeyNumber('a'), 0);
  EXPECT_EQ(key::alt('D'), 288);
  EXPECT_EQ(key::ctrl('w'), key::CtrlW);
}

TEST_F(KeyboardTest, APresetTypesItsTextAndLeavesTheRestForLaterReads) {
  setFunctionKey(10, "!     ");
  keyboard.push(key::f(10));
  keyboard.push('x');
  EXPECT_EQ(keyboard.take(), '!');
  EXPECT_EQ(drain(), "     x");
}

// A field filled by a preset's text moves on; one the user typed full waits.
TEST_F(KeyboardTest, KeysTypedByAPresetAreMarked) {
  setFunctionKey(10, "!  ");
  keyboard.push('a');
  keyboard.push(key::f(10));
  keyboard.push('b');
  std::string marks;
  while (keyboard.take()) marks += keyboard.lastFromPreset() ? 'P' : '-';
  EXPECT_EQ(marks, "-PPP-");
  keyboard.push(key::f(10));
  EXPECT_EQ(keyboard.take(), '!');
  keyboard.clear();
  keyboard.push('c');
  keyboard.take();
  EXPECT_FALSE(keyboard.lastFromPreset());
}

TEST_F(KeyboardTest, BindingAgainReplacesTheText) {
  EXPECT_EQ(setFunctionKey(9, "  4711"), "");
  EXPECT_EQ(setFunctionKey(9, "000815"), "  4711");
  keyboard.push(key::f(9));
  EXPECT_EQ(drain(), "000815");
  keyboard.push(key::f(2));
  EXPECT_EQ(keyboard.take(), key::f(2));
}

TEST_F(KeyboardTest, PresetsTypeUmlautsAsTheirCodes) {
  setFunctionKey(5, "\x81");
  keyboard.push(key::f(5));
  EXPECT_EQ(keyboard.take(), 0x81);
}

TEST_F(KeyboardTest, RawKeysSkipThePresets) {
  setFunctionKey(10, "!     ");
  keyboard.push(key::f(10));
  EXPECT_EQ(keyboard.takeRaw(), key::f(10));
  EXPECT_TRUE(keyboard.empty());
}

TEST_F(KeyboardTest, AnEmptyPresetTypesNothing) {
  setFunctionKey(4, "");
  keyboard.push(key::f(4));
  EXPECT_FALSE(keyboard.take());
}

TEST_F(KeyboardTest, ClearDropsTheTypeAhead) {
  keyboard.type("abc");
  keyboard.clear();
  EXPECT_TRUE(keyboard.empty());
}

// Something came on its own at 5000, the clerk's last key pressed at 4990:
// every key the clerk typed that the program holds goes, and so do those
// that reach it later, pressed before it however long before, or following
// them without a pause; the first key after a pause answers, and so do the
// keys after it. The program's own keys stay.
TEST_F(KeyboardTest, TheTypingUnderWayWhenSomethingCameOnItsOwnGoesUpToAPause) {
  keyboard.push('a', 4990);
  EXPECT_EQ(keyboard.take(), 'a');
  keyboard.push('b', 4995);
  keyboard.push('X');
  keyboard.cameOnItsOwn(5000);
  keyboard.push('c', 1200);
  keyboard.push('d', 4999);
  keyboard.push('e', 5200);
  keyboard.push('f', 5590);
  keyboard.push('g', 5990);
  keyboard.push('h', 6000);
  EXPECT_EQ(drain(), "Xgh");
  // Pressed in the very millisecond it came, a key cannot answer it either.
  answerHold().forget();
  keyboard.cameOnItsOwn(9000);
  keyboard.push('i', 9000);
  keyboard.push('j', 9400);
  EXPECT_EQ(drain(), "j");
}

// A box came on its own right after a one-key answer: the Enter typed with
// the answer goes nowhere, and an Enter pressed after a pause answers the
// box, though it comes within the second in which an Enter goes with an answer.
TEST_F(KeyboardTest, AnEnterAfterAPauseAnswersWhatCameAfterAnAnswer) {
  keyboard.push('n', 1000);
  EXPECT_EQ(keyboard.take(), 'n');
  keyboard.absorbEnter();
  keyboard.cameOnItsOwn(1010);
  keyboard.push(key::Enter, 1020);
  keyboard.push(key::Enter, 1700);
  EXPECT_EQ(drain(), "\r");
}

// A key held down when something came repeats into nothing; a key pressed
// after a pause is typed with its repeats.
TEST_F(KeyboardTest, AKeyHeldWhenSomethingCameRepeatsIntoNothing) {
  keyboard.push(key::Enter, 1000);
  EXPECT_EQ(keyboard.take(), key::Enter);
  keyboard.cameOnItsOwn(1100);
  keyboard.push(key::Enter, 1000, true);
  keyboard.push(key::Enter, 1000, true);
  keyboard.push('n', 2000);
  keyboard.push('n', 2000, true);
  EXPECT_EQ(drain(), "nn");
}

// The window system counts its milliseconds in 32 bits: a key pressed after
// its count wrapped comes after what came just before the wrap.
TEST_F(KeyboardTest, AKeyOnTheCountAfterItWrappedComesAfter) {
  constexpr Keyboard::Milliseconds kLastCount = (Keyboard::Milliseconds{1} << 32) - 1;
  keyboard.push('a', kLastCount - 600);
  EXPECT_EQ(keyboard.take(), 'a');
  keyboard.cameOnItsOwn(kLastCount - 100);
  keyboard.push('b', kLastCount - 300);
  keyboard.push('c', 150);
  EXPECT_EQ(drain(), "c");
}

TEST_F(KeyboardTest, OnlyFunctionKeysCanBeBound) {
  EXPECT_THROW(setFunctionKey(0, "x"), Error);
  EXPECT_THROW(setFunctionKey(13, "x"), Error);
}

}  // namespace
}  // namespace rt::console
