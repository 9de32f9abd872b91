/*
 * Stores and reads the ten texts of a case's dunning letters, overwriting the record of the same
 * level if there is one. The search goes in two steps: seekCase moves to the case's first record
 * and findLevel walks on from there, so their order matters. openStoredLetters must have opened
 * the table first; the case is the current record of the case area.
 */
#include "letters/stored_letters.h"

#include "letters/record_guards.h"
#include "print/form_values.h"
#include "rt/core/collation.h"
#include "rt/db/workareas.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace letters {

namespace {

// The texts are fields 3 to 12, after AUFTRNR and MAHN_ART.
constexpr int kFirstText = 3;

rt::db::WorkArea& letters() { return rt::db::area(tables::kDunningLetterArea); }

double caseNumber() { return rt::db::area(tables::kCaseArea).get("auftrnr").num(); }

bool onCase(const rt::db::WorkArea& area) { return !area.eof() && area.get("auftrnr").num() == caseNumber(); }

// On the case's first record; at the end when it has none.
bool seekCase() {
  rt::db::WorkArea& area = letters();
  area.seek(rt::Value(print::caseNumberText()), false);
  return onCase(area);
}

// Trailing blanks and case do not count, so a padded field matches the bare level name.
bool sameLevel(const rt::db::WorkArea& area, std::string_view levelName) {
  return rt::upper(rt::trimRight(area.get("mahn_art").text())) == rt::upper(rt::trimRight(levelName));
}

// From the case's first record forward to its record of the level.
bool findLevel(std::string_view levelName) {
  rt::db::WorkArea& area = letters();
  while (onCase(area) && !sameLevel(area, levelName)) area.skip();
  return onCase(area);
}

void readTexts(LetterParts& parts) {
  for (int number = 1; number <= 10; ++number) parts.part(number) = letters().get(kFirstText + number - 1).text();
}

void writeTexts(const LetterParts& parts) {
  for (int number = 1; number <= 10; ++number)
    letters().put(kFirstText + number - 1, rt::Value::memo(parts.part(number)));
}

}  // namespace

void openStoredLetters() {
  rt::db::select(tables::kDunningLetterArea);
  tables::DBaufmachen("Mahnung", "xMahnung", "S");
}

std::optional<StoredLetter> lastStoredLetter() {
  if (!seekCase()) return std::nullopt;
  rt::db::WorkArea& area = letters();
  while (onCase(area)) area.skip();
  // The loop ends one record past the case's last, or at the end of the table.
  area.skip(-1);
  StoredLetter letter{levelNamed(area.get("mahn_art").text()), {}};
  readTexts(letter.parts);
  return letter;
}

void MahnungSpeichern(const LetterParts& parts, std::string_view levelName) {
  // lockCurrentRecord and appendRecord are given no area, so the letters must be the selected one.
  const rt::db::SelectScope selected(tables::kDunningLetterArea);
  if (seekCase() && findLevel(levelName)) {
    const std::optional<rt::db::RecordLock> lock = lockCurrentRecord();
    if (lock) writeTexts(parts);
    return;
  }
  // Held to the end of the function, over all the writes below.
  const rt::db::RecordLock lock = appendRecord();
  letters().put("auftrnr", caseNumber());
  letters().put("mahn_art", levelName);
  writeTexts(parts);
}

bool MahnungLesen(LetterParts& parts, std::string_view levelName, int level) {
  const rt::db::SelectScope selected(tables::kDunningLetterArea);
  if (!seekCase()) {
    parts = LetterParts{{}, level};
    return false;
  }
  if (findLevel(levelName)) {
    readTexts(parts);
    parts.level = level;
  }
  // True means that the case has some letter. When none has this level, parts keeps the texts and
  // level it came with.
  return true;
}

}  // namespace letters
