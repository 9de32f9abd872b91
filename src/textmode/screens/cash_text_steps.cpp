/*
 * Asks for, enters and shows the cash book's standard texts, each kept under a number from 10 to
 * 99.
 */
#include "rt/db/workareas.h"
#include "textmode/screens/internal/step_kit.h"
#include "textmode/screens/screens.h"

namespace screens {

namespace {

const Mask kStandardText = {{6, 5, "Bezeichnung   ", "tx"}};

}  // namespace

void UPTEXT1() {
  clearFrom(5, 0);
  KeyRule rule;
  rule.prompt = "Text-Nr       ";
  rule.valid = [](const std::string& nr) { return numberIn(nr) >= 10 && numberIn(nr) <= 99; };
  if (askKey(rule)) seekKey(key());
}

void UPTEXT2() {
  rt::db::WorkArea& text = rt::db::current();
  Entry entry;
  entry.questionRow = 8;
  entry.pass = [&] { readMask(kStandardText, text); };
  entry.store = [&] {
    // The number must be stored before blankKey(), which empties nr; the other way round the
    // record would get a blank key.
    text.put("txnr", key());
    blankKey();
  };
  runEntry(entry);
}

void UPTEXT3() {
  showMask(kStandardText, rt::db::current());
  askChangeOrDelete(8);
}

}  // namespace screens
