/*
 * Builds the errors of the expression language, so that each message ends with the place and the
 * whole text.
 */
#include "rt/expr/internal/failure.h"

namespace rt::expr {

namespace {

// Positions count from 0 inside and from 1 in the message: 4 reads "Stelle 5".
std::string located(std::string_view message, std::string_view source, std::size_t position) {
  return std::string(message) + " (Stelle " + std::to_string(position + 1) + " in \"" + std::string(source) + "\")";
}

}  // namespace

void fail(Error::Kind kind, std::string_view source, std::size_t position, std::string_view message) {
  throw Error(kind, "Ausdruck", located(message, source, position));
}

// Adds the place to an existing error and keeps its kind, operation and file.
void failAt(const Error& error, std::string_view source, std::size_t position) {
  throw Error(error.kind(), error.operation(), located(error.description(), source, position), error.file());
}

}  // namespace rt::expr
