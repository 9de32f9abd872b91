/*
 * Holds the error handler in force and the names of the running routines, both as process-wide
 * state reached through accessor functions. Scope objects change that state and undo it in their
 * destructors, so it is also restored when an exception passes through. A fault reaches the
 * handler through answerError, whose answer decides between a retry and raising.
 */
#include "rt/core/error.h"

#include <utility>

namespace rt {

namespace {

// Built on first use, so it is ready even for callers that run during static initialisation.
ErrorHandler& currentHandler() {
  static ErrorHandler handler;
  return handler;
}

std::vector<std::string>& frames() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

Error::Error(Kind kind, std::string operation, std::string description, std::string file)
    : kind_(kind), operation_(std::move(operation)), description_(std::move(description)), file_(std::move(file)) {
  // Composed once here, so what() can hand out a pointer without allocating.
  text_ = operation_ + ": " + description_;
  if (!file_.empty()) text_ += " (" + file_ + ")";
}

Error& Error::withOsCode(int code) {
  osCode_ = code;
  return *this;
}

Error& Error::withSeverity(int severity) {
  severity_ = severity;
  return *this;
}

const char* kindName(Error::Kind kind) {
  switch (kind) {
    case Error::Kind::Argument: return "Argumentfehler";
    case Error::Kind::Syntax: return "Syntaxfehler";
    case Error::Kind::Unknown: return "Unbekannter Name";
    case Error::Kind::File: return "Dateifehler";
    case Error::Kind::Lock: return "Sperrfehler";
    case Error::Kind::Data: return "Datenfehler";
    case Error::Kind::Limit: return "Grenzfehler";
    case Error::Kind::Printer: return "Druckerfehler";
    case Error::Kind::Command: return "Befehlsfehler";
    case Error::Kind::Internal: return "Interner Fehler";
  }
  return "Fehler";
}

// The old handler must be moved out before the body overwrites it.
ErrorHandlerScope::ErrorHandlerScope(ErrorHandler handler) : previous_(std::move(currentHandler())) {
  currentHandler() = std::move(handler);
}

ErrorHandlerScope::~ErrorHandlerScope() { currentHandler() = std::move(previous_); }

ErrorAnswer answerError(const Error& error) {
  // The handler runs without itself: a fault inside it must not call it again.
  ErrorHandler handler = currentHandler();
  if (!handler) return ErrorAnswer::Raise;
  // This moves the installed handler away, so the call below needs the copy taken above.
  ErrorHandlerScope guard(nullptr);
  return handler(error);
}

CallFrame::CallFrame(std::string name) { frames().push_back(std::move(name)); }

CallFrame::~CallFrame() { frames().pop_back(); }

// Zero or negative levels give an empty list.
std::vector<std::string> callChain(int levels) {
  std::vector<std::string> chain;
  const auto& all = frames();
  for (auto it = all.rbegin(); it != all.rend() && static_cast<int>(chain.size()) < levels; ++it) chain.push_back(*it);
  return chain;
}

}  // namespace rt
