/*
 * Builds the greeting by testing cases in a fixed order, where the first match wins: an empty
 * name, the salutation field, a form of address at the head of the name, then a couple. Whatever
 * matches none gets the neutral greeting.
 */
#include "print/greeting.h"

#include "rt/core/value.h"

namespace print {

namespace {

constexpr std::string_view kNobodyNamed = "Sehr geehrte Damen und Herren,";

// The part must lie wholly within the first characters: with a length of 7, "Herr " can begin at
// most two characters in.
bool within(std::string_view text, std::size_t length, std::string_view part) {
  return text.substr(0, length).find(part) != std::string_view::npos;
}

// "Herr Dr." greets "Herr Dr. Öttl": the salutation's title goes with the name.
std::string titled(std::string_view salutation, std::string_view name) {
  const std::size_t blank = salutation.find(' ');
  const std::string title = blank == std::string_view::npos ? std::string() : rt::trim(salutation.substr(blank));
  return (title.empty() ? "" : title + " ") + rt::trim(name);
}

}  // namespace

std::string greeting(std::string_view salutationField, std::string_view name) {
  if (rt::trim(name).empty()) return std::string(kNobodyNamed);
  const std::string salutation = rt::trim(salutationField);
  if (salutation.starts_with("Herr")) return "Sehr geehrter Herr " + titled(salutation, name) + ",";
  if (salutation.starts_with("Frau")) return "Sehr geehrte Frau " + titled(salutation, name) + ",";
  if (within(name, 7, "Herr ") || within(name, 8, "Herrn ")) {
    // Searching for the blank from "Herr" onwards cuts off "Herr" and "Herrn" alike.
    const std::size_t blank = name.find(' ', name.find("Herr"));
    return "Sehr geehrter Herr " + rt::trim(name.substr(blank + 1)) + ",";
  }
  // The cut keeps the word "Frau", so the greeting does not add it.
  if (within(name, 7, "Frau ")) return "Sehr geehrte " + rt::trim(name.substr(name.find("Frau"))) + ",";
  if (salutation.starts_with("Eheleute"))
    return "Sehr geehrte Frau " + rt::trim(name) + ", sehr geehrter Herr " + rt::trim(name) + ",";
  return std::string(kNobodyNamed);
}

}  // namespace print
