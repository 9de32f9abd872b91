/*
 * Guards a menu item with a code word typed at a hidden prompt, and scrambles and unscrambles such
 * words. The functions work together through shared memory variables: passesCodeWord puts the
 * item's word into cCodewort, CODEWOR2 reads it there, asks if need be and leaves the answer in
 * schf, 0 for open and 1 for closed.
 */
#include "shell/code_word.h"

#include "rt/console/console.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "shell/settings.h"
#include "shell/text_mode.h"

namespace shell {

namespace {

using namespace rt::literals;

constexpr int kAddend = 7;
constexpr std::size_t kEntryWidth = 11;
// Stands in for a blank entry, so that nothing typed never opens an item.
constexpr std::string_view kBlankFiller = "leerfüllen"_cp850;
constexpr std::string_view kBuiltInMaster = "KERZENLICHT";

// The sum is cut back to one byte, so the opposite shift also restores bytes above 127. 'A' (65)
// becomes 'H' (72).
std::string shifted(std::string_view text, int by) {
  std::string result(text);
  for (char& c : result)
    if (c != ' ') c = static_cast<char>(static_cast<unsigned char>(c) + by);
  return result;
}

// Only the whole word opens: a beginning of it would let its first letter do.
bool opens(std::string_view entry) {
  // The entry comes padded to 11 columns, so trailing blanks are dropped on both sides. The
  // built-in word fills all 11 and needs no trimming.
  const std::string typed = rt::trimRight(entry);
  return rt::trimRight(settingText(var::cCodewort)) == typed || rt::trimRight(settingText(var::cCodewortm)) == typed ||
         entry == kBuiltInMaster;
}

}  // namespace

std::string VerKey(std::string_view cKeyWord) { return shifted(cKeyWord, kAddend); }

std::string EntKey(std::string_view cKeyWord) { return shifted(cKeyWord, -kAddend); }

void CODEWOR2() {
  if (settingText(var::cCodewort).starts_with(' ')) {
    rt::memvars().set(var::schf, 0);
    return;
  }
  rt::console::Console& console = rt::console::console();
  console.clear();
  std::string entry(kEntryWidth, ' ');
  console.setColour("W+/N, X");
  console.write(12, 5, "Bitte Code-Wort eingeben");
  console.addField(bindText(entry));
  console.read();
  console.write(12, 5, std::string(60, ' '));
  // A master word left blank trims to nothing, just as a blank entry does, and the two would
  // match.
  if (rt::trim(entry).empty()) entry = kBlankFiller;
  entry = rt::upper(entry);
  rt::memvars().set(var::schf, opens(entry) ? 0 : 1);
  console.clear();
  // The colour has to change before the last clear, which paints the empty screen in it.
  console.setColour(settingText(var::cFarbe));
  console.clear();
}

bool passesCodeWord(std::string_view codeWordValue) {
  rt::memvars().set(var::schf, 1);
  rt::memvars().set(var::cCodewort, settingText(codeWordValue));
  CODEWOR2();
  return rt::memvars().number(var::schf) == 0;
}

}  // namespace shell
