#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace rt {

// A run-time fault: what failed, on which file, and why. The error handlers
// show these fields and write them into the error log.
class Error : public std::exception {
 public:
  enum class Kind { Argument, Syntax, Unknown, File, Lock, Data, Limit, Printer, Command, Internal };

  Error(Kind kind, std::string operation, std::string description, std::string file = {});

  Kind kind() const { return kind_; }
  const std::string& operation() const { return operation_; }
  const std::string& description() const { return description_; }
  const std::string& file() const { return file_; }

  // Operating-system code where one is known (21: drive not ready).
  int osCode() const { return osCode_; }
  Error& withOsCode(int code);
  // 1 and below is a notice that the handlers may pass over.
  int severity() const { return severity_; }
  Error& withSeverity(int severity);

  const char* what() const noexcept override { return text_.c_str(); }

 private:
  Kind kind_;
  std::string operation_;
  std::string description_;
  std::string file_;
  int osCode_ = 0;
  int severity_ = 2;
  std::string text_;
};

const char* kindName(Error::Kind kind);

// "The program ends at once": main() catches it, commits and closes every table and exits.
struct ProgramEnd {
  int exitCode = 0;
};

// What an error handler answers: repeat the failed operation, or let the fault
// travel on to the caller as an exception.
enum class ErrorAnswer { Retry, Raise };

using ErrorHandler = std::function<ErrorAnswer(const Error&)>;

// The handler in force; routines that need their own reaction for one step
// install one for that step and the previous one comes back when the scope ends.
class ErrorHandlerScope {
 public:
  explicit ErrorHandlerScope(ErrorHandler handler);
  ~ErrorHandlerScope();
  ErrorHandlerScope(const ErrorHandlerScope&) = delete;
  ErrorHandlerScope& operator=(const ErrorHandlerScope&) = delete;

 private:
  ErrorHandler previous_;
};

// Asks the handler in force; without one the answer is Raise.
ErrorAnswer answerError(const Error& error);

// Runs an operation that may fail with an Error; a handler answering Retry runs it again.
template <class Operation>
auto retrying(Operation&& operation) -> decltype(operation()) {
  for (;;) {
    try {
      return operation();
    } catch (const Error& error) {
      if (answerError(error) != ErrorAnswer::Retry) throw;
    }
  }
}

// Names of the routines running, innermost last, for the error reports.
class CallFrame {
 public:
  explicit CallFrame(std::string name);
  ~CallFrame();
  CallFrame(const CallFrame&) = delete;
  CallFrame& operator=(const CallFrame&) = delete;
};

// Up to `levels` routine names, innermost first.
std::vector<std::string> callChain(int levels = 10);

}  // namespace rt
