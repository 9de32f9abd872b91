/*
 * Runs the screen editor for the lines of an invoice, a supplement or a statement. runEditor
 * creates the line table, prepares the run and enters commandLoop, which reads the command field
 * and hands its text to the series steps, the article entry, the line commands, a print or the
 * store. EditorRun carries the state from one round to the next: nrstamm is both the text typed
 * and the preload of the next read, and aezei decides whether an entry is appended or fills a
 * given line.
 */
#include <string>

#include "print/print_state.h"
#include "print/print_values.h"
#include "print/screen_questions.h"
#include "rt/console/keyboard.h"
#include "rt/console/options.h"
#include "rt/console/text_console.h"
#include "rt/core/codepage.h"
#include "rt/core/error.h"
#include "rt/core/joined_parts.h"
#include "rt/core/number.h"
#include "rt/core/value.h"
#include "rt/db/station_activity.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/money_pair.h"
#include "shell/text_mode.h"
#include "tables/article_key.h"
#include "tables/article_text.h"
#include "tables/opener.h"
#include "tables/work_areas.h"
#include "textmode/invoicing/internal/line_commands.h"
#include "textmode/invoicing/internal/prints.h"
#include "textmode/invoicing/internal/sections.h"
#include "textmode/invoicing/internal/value_names.h"
#include "textmode/invoicing/invoicing.h"

namespace invoicing {

using namespace rt::literals;
using print::Sage;

namespace {

constexpr int kCommandRow = 22;
// A line appended below row 18 shows the last page.
constexpr int kLastAppendRow = 18;

// Commands are compared and put back with the blanks that fill the six places of the field, so
// "sz" becomes "sz" and four blanks.
std::string command(std::string_view text) { return rt::padRight(text, 6); }

// The number the field begins with lies from 0 to below 999999, and it is no command.
bool articleNumber(const std::string& field) {
  const double value = rt::expr::val(field).value;
  if (value < 0 || value >= 999999) return false;
  // A text without digits counts as 0 and passes the range above, so the lower-case beginnings are
  // ruled out here. "end" is therefore neither an article nor a command and is simply read again,
  // while "ENDE" is sought as an article.
  for (std::string_view start : {std::string_view("dru"), std::string_view("anz"), "ä"_cp850, std::string_view("l"),
                                 std::string_view("e"), std::string_view("g")})
    if (field.starts_with(start)) return false;
  return true;
}

void drawHead(EditorRun& run) {
  rt::console::console().clear();
  if (!run.statement())
    Sage(1, 3,
         std::string(run.kind == Kind::Supplement ? "Nachtrags-Rechnung: " : "Rechnung-Eigenleist.: ") +
             rt::joinedParts(" ", {run.zvorname, run.zname}));
  Sage(1, 45, "Ansprech-P.: " + run.zansp_name);
  Sage(2, 0, rule());
  // With no lines yet only the frame is drawn, and the first line will go to row 3, just below the
  // rule.
  if (run.aufzei != 0) {
    AUFBAU(run);
    return;
  }
  Sage(21, 0, rule());
  Sage(24, 0, commandLine());
  run.az = 3;
}

void seriesStep(EditorRun& run, const std::string& field) {
  rt::db::select(tables::kSeriesArea);
  rt::db::WorkArea& series = rt::db::current();
  if (field.starts_with("sp")) {
    // Leaves the current record first, so a second "sp" gets past the stop mark it stands on and
    // runs to the next one or to the end of the table.
    if (!series.eof()) series.skip();
    while (!series.eof() && series.get("stop").text() != "x" && series.get("stop").text() != "X") series.skip();
  } else if (field.starts_with("sv")) {
    if (!series.eof()) series.skip();
  } else if (!series.bof()) {
    series.skip(-1);
  }
  // The number lands in the command field, where the next Enter takes it as an article; past the
  // last record the field is blank.
  run.nrstamm = command(series.get("art").text());
  Sage(kCommandRow, 7, series.get("b1").text() + amountText(series.get(print::fieldNamedBy(var::v_p)).num()));
  rt::db::select(tables::kArticleArea);
}

// The other side that storing the line would keep beside its amount.
double otherSide(const Entry& entry) {
  const shell::MoneyPair pair = keptPair(entry.amount, entry.other);
  return shell::dmLeads() ? pair.eur : pair.dm;
}

// "(j/n)" until the answer is no "n"; "n" opens the texts and the amount.
bool confirmed(const EditorRun& run, Entry& entry) {
  rt::console::Console& console = rt::console::console();
  const rt::console::Binding amount{[&entry] { return rt::Value::number(entry.amount, 8, 2); },
                                    [&entry](const rt::Value& value) { entry.amount = value.num(); }};
  std::string zjn = " ";
  for (;;) {
    if (zjn == "n") {
      console.addField(kCommandRow, 11, shell::bindText(entry.text));
      if (run.statement()) console.addField(kCommandRow + 1, 11, shell::bindText(entry.text2));
      console.addField(kCommandRow, 57, amount);
    } else {
      Sage(kCommandRow, 11, entry.text);
      if (run.statement()) Sage(kCommandRow + 1, 11, entry.text2);
      // An article without a price has its amount asked at once, while its texts stay closed until
      // "n".
      if (entry.amount == 0)
        console.addField(kCommandRow, 57, amount);
      else
        Sage(kCommandRow, 57, amountText(entry.amount));
    }
    console.addField(kCommandRow, 71, shell::bindText(zjn));
    Sage(kCommandRow, 73, "(j/n)");
    console.read();
    // An "n" left standing asks again; any answer other than "n" and "j", a capital "J" included,
    // drops the entry.
    if (zjn == "n") continue;
    if (zjn != "j") return false;
    // An amount that fits in the leading currency may be too wide in the other: 51129.19 Euro give
    // 100000.00 DM, above the 99999.99 a line can hold.
    const double other = otherSide(entry);
    if (fitsLine(other)) return true;
    Sage(kCommandRow + 1, 28,
         "Umgerechnet " + rt::trim(rt::formatNumber(other, 12, 2)) + " " + rt::trim(print::textValue(var::w_gh, "")) +
             ": zu hoch.");
    // Opens the texts and the amount on the next pass, so that the amount can be lowered.
    zjn = "n";
  }
}

Entry entryOf(EditorRun& run, const rt::db::WorkArea& article) {
  Entry entry;
  entry.kind = rt::padRight(article.get("ausg").text(), 1);
  entry.article = run.nrstamm;
  entry.vat = rt::padRight(article.get("mwst_schl").text(), 1);
  entry.other = article.get(print::fieldNamedBy(var::v_p_sh)).num();
  // A text that is not blank means a changed line is waiting: its texts and amount take precedence
  // over the article's, while kind and VAT key still come from the article.
  if (!rt::trim(run.mbezeich).empty()) {
    entry.text = run.mbezeich;
    entry.text2 = run.mbezeich2;
    entry.amount = run.mpreis;
    // Blanked so that the preload serves one entry only. An unknown article number never gets this
    // far and leaves it waiting for the next try.
    run.mbezeich = std::string(run.textWidth(), ' ');
  } else {
    entry.text = rt::padRight(run.statement() ? article.get("bezf1").text() : tables::articleText(article).first,
                              run.textWidth());
    entry.text2 = rt::padRight(article.get("bezf2").text(), 15);
    entry.amount = article.get(print::fieldNamedBy(var::v_p_s)).num();
  }
  return entry;
}

void articleEntry(EditorRun& run) {
  if ((run.aezei == 0 && run.aufzei >= kLines) || run.aezei > kLines) {
    tellRow22(std::string("Höchstens 27 Zeilen."_cp850));
    run.nrstamm = command("");
    return;
  }
  rt::db::WorkArea& articles = rt::db::area(tables::kArticleArea);
  run.nrstamm = tables::typedArticleKey(run.nrstamm);
  if (!articles.seek(rt::Value(run.nrstamm))) {
    tellRow22("Artikel-Nr nicht vorhanden !!!");
    run.nrstamm = command("");
    return;
  }
  Entry entry = entryOf(run, articles);
  // Nothing is stored yet: the number stays in the command field, and aezei still names the line
  // to fill.
  if (!confirmed(run, entry)) return;
  Sage(kCommandRow, 7, std::string(72, ' '));
  Sage(kCommandRow + 1, 7, std::string(72, ' '));
  const bool appended = run.aezei == 0;
  if (appended) {
    ++run.aufzei;
    ++run.merkzei;
  }
  const int number = appended ? run.aufzei : run.aezei;
  setLine(number, lineFromEntry(number, entry, run.form(), appended ? std::string() : line(number)));
  run.sumrech = rt::toCents(run.sumrech + entry.amount);
  showSum(run);
  // A filled line can stand anywhere in the table, so the area is redrawn; then aezei 0 returns to
  // appending, and the gap no longer counts as an open insertion.
  if (!appended) {
    AUFBAU(run);
    run.aezei = 0;
    // Starting from an empty table, sixteen lines go straight to rows 3 to 18; the seventeenth
    // finds az at 19 and brings up the last page.
    run.insertion = false;
  } else if (run.az > kLastAppendRow) {
    AUFBAU(run, true);
  } else {
    showLine(run.az++, number);
  }
  run.nrstamm = command("");
}

bool exactly(const std::string& field, std::string_view word) { return field == command(word); }

void commandLoop(EditorRun& run) {
  rt::console::Console& console = rt::console::console();
  for (;;) {
    run.nrstamm = command(run.nrstamm);
    console.addField(kCommandRow, 0, shell::bindText(run.nrstamm));
    console.read();
    // A copy, because the branches write the next preload into nrstamm while the command is still
    // needed.
    const std::string field = run.nrstamm;
    // Handled before closeGap, so a line opened for insertion can be filled with an article picked
    // from the series.
    if (exactly(field, "sz") || exactly(field, "sv") || exactly(field, "sp")) {
      seriesStep(run, field);
      continue;
    }
    const bool article = articleNumber(field);
    // The first empty line ends the table, so a gap left unfilled must go before a print, the
    // store or a line command works on the lines.
    if (!article) closeGap(run);
    Sage(kCommandRow, 6, std::string(73, ' '));
    Sage(kCommandRow + 1, 6, std::string(73, ' '));
    if (article) {
      articleEntry(run);
    } else if (exactly(field, "dru") || (!run.statement() && exactly(field, "drun"))) {
      if (run.statement())
        printStatement(run);
      else
        printInvoice(run, exactly(field, "drun"));
      return;
    } else if (exactly(field, "anz")) {
      AUFBAU(run);
      run.nrstamm = command("");
    } else if (exactly(field, "ä"_cp850) || exactly(field, "l") || exactly(field, "e") || exactly(field, "g")) {
      lineCommand(run, field);
    } else if (exactly(field, "ende")) {
      // The editor ends here whatever the store reports.
      static_cast<void>(store(run));
      return;
    }
  }
}

void runEditor(Kind kind) {
  // However it ends, the step that started it is named again.
  const rt::db::StationActivity doing;
  // The command field acts as soon as six characters are typed.
  const rt::console::FullFieldsMoveOn commandsAct;
  // Each text fills all six places of the field, so the key acts without Enter.
  rt::console::setFunctionKey(5, "sz    ");
  rt::console::setFunctionKey(6, "sv    ");
  rt::console::setFunctionKey(7, "sp    ");
  try {
    EditorRun run(kind);
    createTable(run.statement() ? 133 : 125);
    if (prepare(run)) {
      drawHead(run);
      rt::db::select(tables::kSeriesArea);
      tables::DBaufmachen("serie", "xserie", "S");
      rt::db::select(tables::kArticleArea);
      commandLoop(run);
    }
  } catch (const rt::Error&) {
    // A fault on the way ends the editor as any end does, with its tables closed.
    shell::endAction();
    throw;
  }
  shell::endAction();
}

}  // namespace

// Any value of prog that does not start with "4" means the plain invoice.
void PRRECH() { runEditor(print::textValue(var::prog, "").starts_with("4") ? Kind::Supplement : Kind::Invoice); }

void PRRECH2() {
  print::setValue(var::prog, "5");
  runEditor(Kind::Statement);
}

}  // namespace invoicing
