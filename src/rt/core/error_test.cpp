/*
 * Pins down how an error is described, answered and traced. Handlers are installed through
 * ErrorHandlerScope, and the cases either call answerError directly or let retrying ask for the
 * answer when its action throws. Handlers and call frames live in C++ scopes, so closing a block
 * brings the earlier state back.
 */
#include "rt/core/error.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

Error lockError() { return Error(Error::Kind::Lock, "LOCK", "gesperrt", "BEST.DBF"); }

TEST(Error, CarriesWhatTheHandlersShow) {
  Error error = Error(Error::Kind::File, "OPEN", "nicht gefunden", "C:\\QIRA\\BEST.DBF").withOsCode(21).withSeverity(1);
  EXPECT_EQ(error.kind(), Error::Kind::File);
  EXPECT_EQ(error.operation(), "OPEN");
  EXPECT_EQ(error.file(), "C:\\QIRA\\BEST.DBF");
  EXPECT_EQ(error.osCode(), 21);
  EXPECT_EQ(error.severity(), 1);
  EXPECT_STREQ(error.what(), "OPEN: nicht gefunden (C:\\QIRA\\BEST.DBF)");
  // Without withSeverity an error has severity 2.
  EXPECT_EQ(Error(Error::Kind::Data, "X", "y").severity(), 2);
  EXPECT_STREQ(kindName(Error::Kind::Command), "Befehlsfehler");
}

TEST(Retrying, RunsAgainWhileTheHandlerSaysRetry) {
  int answers = 0;
  ErrorHandlerScope scope([&](const Error& error) {
    EXPECT_EQ(error.operation(), "LOCK");
    // The first two answers are Retry and the third is Raise, so the action runs three times
    // before the error leaves retrying.
    return ++answers < 3 ? ErrorAnswer::Retry : ErrorAnswer::Raise;
  });
  int attempts = 0;
  EXPECT_THROW(retrying([&]() -> int {
                 ++attempts;
                 throw lockError();
               }),
               Error);
  EXPECT_EQ(attempts, 3);

  // Both lambdas hold these counters by reference, so resetting them starts the handler's count
  // afresh too.
  attempts = 0;
  answers = 0;
  EXPECT_EQ(retrying([&] {
              if (++attempts < 2) throw lockError();
              return 7;
            }),
            7);
  EXPECT_EQ(attempts, 2);
}

TEST(Retrying, WithoutHandlerTheErrorTravelsOn) {
  int attempts = 0;
  // This lambda only throws and so returns void, unlike the int action above: retrying has to take
  // both.
  EXPECT_THROW(retrying([&] {
                 ++attempts;
                 throw lockError();
               }),
               Error);
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(answerError(lockError()), ErrorAnswer::Raise);
}

TEST(ErrorHandlerScope, InnerHandlerForOneStepThenTheOuterOneAgain) {
  std::vector<std::string> seen;
  ErrorHandlerScope outer([&](const Error&) {
    seen.push_back("outer");
    return ErrorAnswer::Raise;
  });
  {
    ErrorHandlerScope inner([&](const Error&) {
      seen.push_back("inner");
      return ErrorAnswer::Raise;
    });
    answerError(lockError());
  }
  answerError(lockError());
  // Only the innermost handler is asked for an error; the outer one hears nothing of the first.
  EXPECT_EQ(seen, (std::vector<std::string>{"inner", "outer"}));
}

TEST(ErrorHandlerScope, AFaultInsideTheHandlerDoesNotCallItAgain) {
  int calls = 0;
  ErrorHandlerScope scope([&](const Error& error) {
    ++calls;
    // A question raised while the handler runs gets Raise at once, otherwise this call would
    // recurse without end.
    EXPECT_EQ(answerError(error), ErrorAnswer::Raise);
    return ErrorAnswer::Raise;
  });
  answerError(lockError());
  EXPECT_EQ(calls, 1);
  // and the handler is back in force afterwards
  answerError(lockError());
  EXPECT_EQ(calls, 2);
}

TEST(CallChain, InnermostFirstAndLimited) {
  EXPECT_TRUE(callChain().empty());
  CallFrame main("MAIN");
  {
    CallFrame menu("HAUPTMENU");
    CallFrame check("INEUX");
    EXPECT_EQ(callChain(), (std::vector<std::string>{"INEUX", "HAUPTMENU", "MAIN"}));
    EXPECT_EQ(callChain(2), (std::vector<std::string>{"INEUX", "HAUPTMENU"}));
  }
  EXPECT_EQ(callChain(), (std::vector<std::string>{"MAIN"}));
  std::vector<std::unique_ptr<CallFrame>> deep;
  // With MAIN there are now 16 frames; the default limit keeps the ten innermost, R14 down to R5.
  for (int i = 0; i < 15; ++i) deep.push_back(std::make_unique<CallFrame>("R" + std::to_string(i)));
  auto chain = callChain();
  ASSERT_EQ(chain.size(), 10u);
  EXPECT_EQ(chain.front(), "R14");
  EXPECT_EQ(chain.back(), "R5");
}

}  // namespace
}  // namespace rt
