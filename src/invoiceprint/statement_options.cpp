/*
 * Asks how a statement is to be printed and fills the StatementRun with the answers: first the
 * account, then a form with counts, envelope and dates. The account decides which rows the form
 * offers, and the form returns until refusal finds nothing wrong; only then are the entries turned
 * into counts and dates. The case record must be current in its area beforehand. A false result
 * means that a dialog was left or the record could not be locked, and the run may be partly filled
 * by then.
 */
#include <optional>
#include <vector>

#include "dialogs/modal_dialog.h"
#include "dialogs/value_form.h"
#include "invoiceprint/internal/case_record.h"
#include "invoiceprint/internal/statement.h"
#include "invoiceprint/internal/text_lines.h"
#include "print/print_state.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/typed_number.h"
#include "rt/db/workareas.h"
#include "rt/gui/geometry.h"
#include "rt/gui/message_box.h"
#include "shell/firm.h"
#include "tables/opener.h"
#include "tables/work_areas.h"

namespace invoiceprint {

namespace {

using namespace rt::literals;

constexpr std::size_t kCopies = 0;
constexpr std::size_t kCoverLetters = 3;
constexpr std::size_t kPictures = 4;
constexpr std::size_t kEnvelope = 6;

// An index past the end or an entry that is not text counts as an empty answer.
std::string entry(const rt::Array& entries, std::size_t index) {
  return index < entries.size() && entries[index].isText() ? rt::trim(entries[index].text()) : std::string();
}

// Nothing when the user leaves the question with Esc (or with an empty
// answer). The partner's account is offered only to a firm that has a partner.
std::optional<std::string> askAccount(const StatementRun& run) {
  const rt::gui::Scale scale = rt::gui::Scale::widthOnly();
  const std::string partner = shell::partnerName();
  rt::Array offered = {rt::Value("1 = " + shell::firmShortName() + "-Konto")};
  if (!partner.empty()) offered.push_back(rt::Value("2 = " + partner + "-Konto"));
  const rt::Value lines = rt::Value::array(offered);
  const auto taken = [&partner](const std::string& typed) {
    return typed == "1" || (typed == "2" && !partner.empty());
  };
  std::string account = rt::trim(dialogs::Modaldialog(rt::trimLeft(caseText("konto")), "Überweisungs-Konto:"_cp850,
                                                      run.owner, scale.x(200), scale.x(250), lines));
  // An answer that is not allowed is passed back into the next dialog; without a partner "2" is
  // refused just like "5". An empty answer ends the loop without an account.
  while (!taken(account)) {
    if (account.empty()) return std::nullopt;
    account =
        rt::trim(dialogs::Modaldialog(account, partner.empty() ? "1 eingeben:" : "0,1 oder 2 eingeben:", run.owner,
                                      scale.x(200), scale.x(250), lines));
  }
  return account;
}

// The envelope by the entry: "1" (or another part of "1+j") a large one,
// "-1" (a part of "k-1") a small one; "0" and nothing none.
std::string envelopeOf(const std::string& typed) {
  if (typed.empty()) return {};
  // The typed text is searched for inside the pattern, not the other way round. "1" occurs in both
  // patterns, so the order of the tests makes it a large envelope, while "-1" is found only in the
  // second. The test for empty has to come first, because an empty text is found in any pattern.
  if (std::string_view("1+j").find(typed) != std::string_view::npos) return "j";
  if (std::string_view("k-1").find(typed) != std::string_view::npos) return "k";
  return {};
}

// What is wrong with the answers, in German; empty when they can be used.
std::string refusal(const std::vector<std::string>& prompts, const rt::Array& entries,
                    const std::vector<std::string*>& dates) {
  for (const std::string* date : dates) {
    const std::optional<rt::Date> typed = rt::parseDate(rt::trim(*date), rt::today());
    if (!typed || typed->empty()) return "\"" + rt::trim(*date) + std::string("\" ist kein gültiges Datum."_cp850);
  }
  // A row without a prompt was not offered, so its blank entry must not block the form.
  for (std::size_t index : {kCopies, kCoverLetters, kPictures})
    if (!prompts[index].empty() && !rt::readTypedNumber(entry(entries, index)))
      return "\"" + entry(entries, index) + "\" ist keine Anzahl (" + prompts[index] + ").";
  return {};
}

}  // namespace

bool askAccountAndOptions(StatementRun& run) {
  print::askingWhatToPrint("Aufstellung drucken");
  const std::optional<std::string> account = askAccount(run);
  if (!account) return false;
  run.account = *account;
  {
    // The account is stored before the form opens, so it stays in the case even when the user then
    // leaves the form. The lock object lives only for this block and is not held during the
    // dialog.
    const rt::db::SelectScope cases(tables::kCaseArea);
    const std::optional<rt::db::RecordLock> lock = tables::lockedRecord();
    if (!lock) return false;
    rt::db::current().put("konto", run.account);
  }
  const rt::Date stored = rt::db::area(tables::kCaseArea).get("abr_datum").date();
  // The date stored in the case goes before today's. From 1 March the payment date becomes 15
  // March and the discount date 9 March.
  const rt::Date date = stored.empty() ? rt::today() : stored;
  run.date = date.text();
  run.paymentDate = (date + 14).text();
  run.discountDate = (date + 8).text();

  const bool partner = run.account == "2";
  std::vector<std::string> prompts;
  {
    const SettingsRecord settings;
    const auto named = [&](const char* field) { return partner ? settings.text(field) : std::string(); };
    // dfile3 names the cover letter's text or the letterhead it goes on: the
    // prompt asks for the number of cover letters.
    prompts = {"Aufstellung",
               "",
               "",
               named("dfile3").empty() ? std::string() : "Anschreiben",
               named("dfile4"),
               named("dfile5"),
               "Briefumschlag (1/-1)"};
  }
  // Entries and prompts pair up by index, the same indexes the constants above name. For the
  // firm's own account the cover letter and picture rows have neither prompt nor entry.
  run.entries = {
      rt::Value("2"), rt::Value(""), rt::Value(""), rt::Value(partner ? "0" : ""), rt::Value(partner ? "0" : ""),
      rt::Value(""),  rt::Value("0")};
  const dialogs::FormDates dates{run.date, run.paymentDate, run.discountDate};
  const rt::gui::Scale scale = rt::gui::Scale::widthOnly();
  for (;;) {
    if (!dialogs::ModaldialogA(prompts, "Ausdruck mit Konto: " + run.account, run.owner, scale.x(300), scale.x(300),
                               run.entries, &dates))
      return false;
    const std::string wrong = refusal(prompts, run.entries, {&run.date, &run.paymentDate, &run.discountDate});
    if (wrong.empty()) break;
    rt::gui::messageBox(run.owner, wrong, "Aufstellung drucken", rt::gui::Buttons::Ok, rt::gui::Icon::Warning);
  }
  const auto count = [&](std::size_t index) { return rt::readTypedNumber(entry(run.entries, index)).value; };
  run.copies = count(kCopies);
  run.coverLetters = count(kCoverLetters);
  run.pictures = count(kPictures);
  run.envelope = envelopeOf(entry(run.entries, kEnvelope));
  // The dates print as dates, whatever short form was typed.
  for (std::string* date : {&run.date, &run.paymentDate, &run.discountDate})
    *date = rt::parseDate(rt::trim(*date), rt::today())->text();
  return true;
}

}  // namespace invoiceprint
