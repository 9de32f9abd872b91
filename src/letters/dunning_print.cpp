#include "letters/dunning_print.h"

#include <algorithm>
#include <array>

#include "invoiceprint/invoiceprint.h"
#include "letters/case_record.h"
#include "letters/record_guards.h"
#include "print/form_values.h"
#include "print/placeholders.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "print/printer_commands.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "shell/firm.h"
#include "shell/settings.h"
#include "tables/opener.h"
#include "tables/whole_store.h"
#include "tables/work_areas.h"

namespace letters {

namespace {

constexpr int kStartRow = 7;
constexpr int kStartColumn = 5;
constexpr int kLineWidth = 89;
// A part 6 longer than this is an account table, not an amount line.
constexpr std::size_t kAmountLineLength = 30;

constexpr std::string_view kTextFont = "12.Times New Roman";
constexpr std::string_view kTableFont = "11.Courier New Fett";

struct PartPlace {
  int column;  // from the start column
  int advance;
};
// Address, place and date, subject, salutation, opening text, table or amount,
// closing text, greeting, signature, enclosures.
constexpr std::array<PartPlace, 10> kPlaces = {{
    {0, 5},
    {40, 3},
    {0, 1},
    {0, 1},
    {0, -1},
    {5, 1},
    {0, 1},
    {0, 2},
    {0, 2},
    {0, 0},
}};

void useFont(std::string_view font) { rt::memvars().set(shell::var::aFonts, rt::Value::array({rt::Value(font)})); }

// The printer values this print sets are the site's again afterwards: at a
// line-printer site the envelopes and statements printed next go to the
// line printer with its own geometry.
class PrintStateKept {
 public:
  PrintStateKept() : scope_(rt::memvars()) {
    for (std::string_view name : {"aFonts", "cLPT", "nPoffY", "nPoffX", "nPpZ", "nPpS"}) {
      const rt::Value* value = rt::memvars().find(name);
      scope_.declare(name, value != nullptr ? *value : rt::Value());
    }
  }

 private:
  rt::Memvars::PrivateScope scope_;
};

struct PrintedLines {
  int count = 0;
  // The number of the last line with text on it; 0 for none.
  int lastWithText = 0;
};

// Wrapped at word boundaries and at the part's own line breaks; only counted
// where `put` is false.
PrintedLines printPart(int row, int column, std::string_view text, bool put) {
  PrintedLines lines;
  for (std::string line; !(line = print::MyMemoLine(text, kLineWidth, lines.count + 1)).empty();) {
    ++lines.count;
    if (const std::string shown = rt::trimRight(line); !shown.empty()) {
      if (put) print::Sage(row + lines.count - 1, column, shown);
      lines.lastWithText = lines.count;
    }
  }
  return lines;
}

// Before an opening text that begins with a capital letter, a digit, a blank
// or a sign, the salutation ends with "!".
void exclaim(std::string& salutation, std::string_view openingText) {
  if (openingText.empty()) return;
  const auto first = static_cast<unsigned char>(openingText.front());
  if (rt::upperChar(first) != first) return;
  salutation = rt::trimRight(salutation);
  salutation.back() = '!';
}

// A part goes on the row its predecessor leaves, never back onto a line that
// holds text: an opening text without its closing blank lines would have the
// account printed over its last line. The row below the letter's last text.
int printLetter(LetterParts& parts, int shownLevel, bool put) {
  int row = kStartRow;
  int free = kStartRow;
  for (int number = 1; number <= 10; ++number) {
    std::string& text = parts.part(number);
    const PartPlace& place = kPlaces[static_cast<std::size_t>(number - 1)];
    if (!rt::trimRight(text).empty()) {
      if (number == 4) exclaim(text, parts.part(5));
      const bool table = number == 6 && rt::trimRight(text).size() > kAmountLineLength;
      if (table && put) useFont(kTableFont);
      const PrintedLines lines = printPart(row, kStartColumn + place.column, text, put);
      if (table && put) useFont(kTextFont);
      if (lines.lastWithText > 0) free = row + lines.lastWithText;
      row += lines.count;
    }
    row += place.advance;
    if (number == 5 && shownLevel < 3) --row;
    row = std::max(row, free);
  }
  return free;
}

// Level 4 also for a letter of another level whose subject names the third dunning letter.
int stampLevel(const LetterParts& parts, int shownLevel) {
  if (shownLevel >= 1 && shownLevel <= kLevelCount) return shownLevel;
  return rt::upper(parts.part(3)).find("3. MAHNUNG") != std::string::npos ? 4 : 0;
}

void stamp(PrintOutcome& outcome, const LetterParts& parts, int shownLevel) {
  const int level = stampLevel(parts, shownLevel);
  if (level == 0) return;
  const std::optional<rt::Date> date = MahnDatum(parts.part(2));
  if (!date) {
    outcome.stampLeftOut = true;
    return;
  }
  const rt::db::SelectScope cases(tables::kCaseArea);
  const std::optional<rt::db::RecordLock> lock = lockCurrentRecord();
  if (!lock) {
    outcome.stampLeftOut = true;
    return;
  }
  rt::db::current().put(dunningLevel(level).dateField, *date);
  outcome.stampedLevel = level;
  outcome.stamp = *date;
}

// The appointment that reminds the staff of the next step, unless one holds its text already.
void addFollowUp(PrintOutcome& outcome, const LetterParts& parts) {
  if (parts.level < 1 || parts.level >= kLevelCount) return;
  const rt::db::SelectScope appointments(tables::kDunningAppointmentArea);
  tables::DBaufmachen("term", "xterm", "S");
  rt::db::WorkArea& area = rt::db::current();
  const std::size_t width = static_cast<std::size_t>(area.field(area.fieldPos("tx")).width);
  const std::string text = (std::string(dunningLevel(parts.level).followUp) + rt::trimRight(caseText("name")) + "/" +
                            print::caseNumberText())
                               .substr(0, width);
  bool present = false;
  area.setOrder(0);
  for (area.goTop(); !area.eof() && !present; area.skip())
    present = area.get("tx").text().find(text) != std::string::npos;
  if (!present) {
    if (const std::optional<rt::Date> paymentDate = MahnDatum(parts.part(7))) {
      const rt::db::RecordLock lock = appendRecord();
      area.put("datum", *paymentDate + 2);
      area.put("tx", text);
    } else {
      outcome.followUpLeftOut = true;
    }
  }
  area.close();
}

}  // namespace

std::optional<PrintOutcome> MahnDruck(LetterParts& parts, int shownLevel, const std::function<void()>& keep,
                                      const tables::Tell& tell) {
  const rt::db::SelectScope selected(rt::db::selected());
  const PrintStateKept kept;
  useFont(kTextFont);
  print::setValue(shell::var::cLPT, "LPTA");
  {
    const rt::db::SelectScope commands(tables::kDunningCommandsArea);
    const bool epson = print::textValue(shell::var::cDrucker, "HP").starts_with("EP");
    static_cast<void>(print::readPrinterCommands(epson ? print::PrinterKind::Epson : print::PrinterKind::Hp));
  }
  const std::string letterhead = invoiceprint::installationLetterhead();
  const bool printed = print::printRetrying([&] {
    // Each attempt's job takes the letterhead anew: switching off drops it.
    bool onLetterhead = !letterhead.empty();
    if (onLetterhead) print::setLetterhead(letterhead);
    print::Drucker_anW(2);
    // The letter's text never runs over the letterhead's foot: a longer one goes on plain paper.
    if (onLetterhead && !print::rowFitsOnPage(printLetter(parts, shownLevel, false) - 1)) {
      print::setLetterhead("n");
      onLetterhead = false;
    }
    // The letter asks for money, so it names who asks.
    if (!onLetterhead) shell::printSender(kStartRow, kStartColumn);
    printLetter(parts, shownLevel, true);
    print::Drucker_aus();
  });
  if (!printed) return std::nullopt;

  PrintOutcome outcome;
  const bool stored = tables::storeWhole(
      "Gedruckter Mahnbrief zu Auftrag " + rt::trim(print::caseNumberText()),
      [&] {
        stamp(outcome, parts, shownLevel);
        addFollowUp(outcome, parts);
        if (keep) keep();
        return true;
      },
      tell);
  if (!stored) return PrintOutcome{};
  return outcome;
}

}  // namespace letters
