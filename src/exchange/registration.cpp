/*
 * Makes the exchange routines callable by name from the expression runtime. Each adapter picks its
 * arguments by position, converts them, calls the C++ routine and wraps the result, with nil for
 * routines that return nothing. Absent or wrongly typed arguments become 0, an empty text or an
 * empty image instead of an error. The image routines also share the memory variables n4 and
 * nDiff, so one call can influence the next.
 */
#include <string>
#include <vector>

#include "exchange/exchange.h"
#include "rt/core/memvars.h"
#include "rt/expr/conversions.h"
#include "rt/expr/registry.h"
#include "tables/work_areas.h"

namespace exchange {

namespace {

using Arguments = std::vector<rt::Value>;

// The hidden values of the record images for callers by name: n4, the
// trailing fields left out, and nDiff, the last field that differs.
constexpr std::string_view kSkipped = "n4";
constexpr std::string_view kLastDifference = "nDiff";

// The static nil gives the returned reference something lasting to point at when the caller passed
// fewer arguments.
const rt::Value& argument(const Arguments& arguments, std::size_t index) {
  static const rt::Value none;
  return index < arguments.size() ? arguments[index] : none;
}

int number(const Arguments& arguments, std::size_t index) {
  const rt::Value& value = argument(arguments, index);
  return value.isNumber() ? rt::expr::toInt(value.num()) : 0;
}

// Clamped before the cast: -3 becomes record 0 instead of whatever RecNo would make of a negative
// number.
rt::db::RecNo record(const Arguments& arguments, std::size_t index) {
  return static_cast<rt::db::RecNo>(std::max(0, number(arguments, index)));
}

std::string text(const Arguments& arguments, std::size_t index) {
  const rt::Value& value = argument(arguments, index);
  return value.isText() ? value.text() : std::string();
}

// An image passed as an array is the caller's: changes reach it.
RecordImage& image(Arguments& arguments, std::size_t index, RecordImage& scratch) {
  // The scratch image stands in for an argument that is no array. It belongs to the adapter, so
  // the reference stays valid during the call and changes to it are dropped afterwards.
  return index < arguments.size() && arguments[index].isArray() ? arguments[index].elements() : scratch;
}

rt::Value SatzGetByName(Arguments& a) { return rt::Value::array(SatzGet(number(a, 0), record(a, 1))); }

rt::Value SatzPutByName(Arguments& a) {
  RecordImage scratch;
  const std::string flag = text(a, 3);
  // Only the first character of the flag text counts, and an absent flag is passed as a blank.
  SatzPut(number(a, 0), record(a, 1), image(a, 2, scratch), flag.empty() ? ' ' : flag.front(), number(a, 4));
  rt::memvars().set(kSkipped, trackingFieldsIn(number(a, 0)));
  return argument(a, 2);
}

rt::Value SatzDiffByName(Arguments& a) {
  // Two separate scratch images, so that two absent arguments do not end up as the same object.
  RecordImage before;
  RecordImage after;
  const rt::Value* skipped = rt::memvars().find(kSkipped);
  // Read from what an earlier SatzPut or FeldPut left behind; 0 when the variable is absent or not
  // a number.
  const int n4 = skipped != nullptr && skipped->isNumber() ? rt::expr::toInt(skipped->num()) : 0;
  Difference difference = SatzDiff(number(a, 0), image(a, 1, before), image(a, 2, after), text(a, 3), n4);
  // Equal images leave the old nDiff standing, so a caller must reset it first to tell "no
  // difference" from an earlier result.
  if (difference.nDiff > 0) rt::memvars().set(kLastDifference, difference.nDiff);
  return rt::Value::array(std::move(difference.image));
}

rt::Value FeldPutByName(Arguments& a) {
  RecordImage scratch;
  const int area = number(a, 0);
  FeldPut(area, record(a, 1), image(a, 2, scratch));
  // Other areas leave n4 as it was, unlike SatzPutByName, which sets it for whatever area it is
  // given.
  if (area == 1 || area == 3) rt::memvars().set(kSkipped, trackingFieldsIn(area));
  return argument(a, 2);
}

rt::Value TrckngByName(Arguments& a) {
  RecordImage scratch;
  return Trckng(number(a, 0), record(a, 1), image(a, 2, scratch), text(a, 3));
}

rt::Value TTausBESTByName(Arguments& a) {
  // Tests for nil, not for truth: 0 or an empty text counts as an argument given, and the transfer
  // then runs without asking.
  TTausBEST(argument(a, 0).isNil());
  return {};
}

rt::Value TTausBVAByName(Arguments& a) {
  TTausBVA(argument(a, 0).isNumber() ? argument(a, 0).num() : 0, argument(a, 1).isNumber() ? argument(a, 1).num() : 0,
           number(a, 2));
  return {};
}

// Menu 7 starts the run without arguments.
rt::Value TTPRO5CSByName(Arguments& a) {
  TTPRO5CS(text(a, 0), text(a, 1));
  return {};
}

// The start-up applies what it staged.
rt::Value TTSerSatByName(Arguments& a) {
  TTSerSat(text(a, 0), text(a, 1));
  return {};
}

// The start-up takes the transfer directory from a pair of the drive's
// character code and the directory on it, or false.
rt::Value TStickDriveByName(Arguments& a) {
  const std::optional<TransferDrive> drive = TStickDrive(text(a, 0));
  if (!drive) return false;
  return rt::Value::array({drive->letter, drive->directory});
}

rt::Value ZumAbholenByName(Arguments&) {
  ZumAbholen();
  return {};
}

rt::Value VorVertragByName(Arguments&) {
  VorVertrag_wird_Vertrag();
  return {};
}

rt::Value FallAbgleichByName(Arguments&) {
  FallAbgleich();
  return {};
}

rt::Value RepTBestByName(Arguments&) {
  RepTBest();
  return {};
}

}  // namespace

// Must run before the first call by name. The strings are what callers use, so renaming an adapter
// is harmless while changing a string breaks them.
void registerRoutines() {
  rt::expr::Routines& routines = rt::expr::routines();
  routines.add("SatzGet", SatzGetByName);
  routines.add("SatzPut", SatzPutByName);
  routines.add("SatzDiff", SatzDiffByName);
  routines.add("FeldPut", FeldPutByName);
  routines.add("Trckng", TrckngByName);
  routines.add("TTausBEST", TTausBESTByName);
  routines.add("TTausBVA", TTausBVAByName);
  routines.add("TTPRO5CS", TTPRO5CSByName);
  routines.add("TTSerSat", TTSerSatByName);
  routines.add("TStickDrive", TStickDriveByName);
  routines.add("ZumAbholen", ZumAbholenByName);
  routines.add("FallAbgleich", FallAbgleichByName);
  routines.add("RepTBest", RepTBestByName);
  routines.add("VorVertrag_wird_Vertrag", VorVertragByName);
}

}  // namespace exchange
