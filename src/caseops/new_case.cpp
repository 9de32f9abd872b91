#include <QWidget>
#include <optional>

#include "caseops/case_table.h"
#include "caseops/caseops.h"
#include "caseops/new_record.h"
#include "dialogs/record_lock.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/number.h"
#include "rt/db/notices.h"
#include "rt/db/settings.h"
#include "rt/db/workareas.h"
#include "rt/expr/conversions.h"
#include "shell/head_office.h"
#include "shell/settings.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace caseops {

namespace {

using namespace rt::literals;
using rt::gui::Answer;

constexpr std::string_view kNoNumber = "      ";
constexpr std::string_view kAllDigits = "0123456789";

// An answer that begins with B asks for a copy under the number from its
// third character on; the second is skipped, whatever it is.
struct Request {
  bool copy = false;
  std::string number;
};

Request requestOf(const std::string& answer) {
  if (answer.starts_with('B') || answer.starts_with('b')) return {true, answer.size() > 2 ? answer.substr(2) : ""};
  return {false, answer};
}

struct Lines {
  int count = 0;
  double amount = 0;
};

// The lines of a case number in work area `area`, with the sum of the field
// the setting `amount` names; lines of a case removed before still stand
// under its number until someone removes them.
Lines linesOf(int area, double number, std::string_view amount) {
  Lines lines;
  rt::db::WorkArea& table = rt::db::area(area);
  if (!table.isOpen()) return lines;
  const std::string field = rt::trim(shell::settingText(amount));
  rt::db::NoticePause quiet(area);
  const rt::db::RecNo at = table.recNo();
  for (table.seek(rt::Value(rt::expr::str(rt::Number{number}, 6, 0)));
       !table.eof() && table.get("AUFTRNR").num() == number; table.skip()) {
    ++lines.count;
    if (table.hasField(field)) lines.amount += table.get(field).num();
  }
  table.goTo(at);
  return lines;
}

std::string amountText(double amount) { return rt::trim(rt::formatNumber(amount, 14, 2)); }

std::string counted(int count, const std::string& one) {
  return std::to_string(count) + " " + one + (count == 1 ? "" : "n");
}

// Why a number cannot be given to a new case: the lines it would take over.
std::optional<std::string> leftLines(const std::string& key) {
  const double number = rt::expr::val(key).value;
  const Lines orders = linesOf(tables::kOrderLineArea, number, shell::var::b_g);
  const Lines insurances = linesOf(tables::kInsuranceLineArea, number, shell::var::b_b_g);
  if (orders.count == 0 && insurances.count == 0) return std::nullopt;
  std::string text = "Unter der Nummer " + rt::trim(key) + " stehen noch Zeilen eines entfernten Auftrags:";
  if (orders.count > 0)
    text += "\r\n" + counted(orders.count, "Rechnungszeile") + std::string(" über "_cp850) + amountText(orders.amount);
  if (insurances.count > 0) text += "\r\n" + counted(insurances.count, "Versicherungszeile");
  if (insurances.amount != 0) text += std::string(", Zahlungen über "_cp850) + amountText(insurances.amount);
  return text + std::string("\r\nEin neuer Auftrag darf sie nicht übernehmen. Bitte eine andere Nummer wählen."_cp850);
}

bool fromOtherBranchConfirmed(QWidget* owner, const std::string& key) {
  return rt::gui::messageBox(owner, "anlegen mit <JA>  -  abbrechen mit <NEIN>/<Esc>",
                             "Auftrag " + key + " ist nicht aus dieser Filiale!", rt::gui::Buttons::YesNoCancel,
                             rt::gui::Icon::Warning, Answer::Cancel) == Answer::Yes;
}

}  // namespace

std::string branchDigits(std::string_view transferDirectory) {
  const std::string wanted = rt::upper(rt::trimRight(transferDirectory));
  if (wanted.empty()) return std::string(kAllDigits);
  for (const shell::Branch& branch : shell::headOffice().branches) {
    const std::string pattern = "T:\\QIRA\\" + branch.code + "\\ " + branch.code;
    if (pattern.find(wanted) != std::string::npos) return branch.digits;
  }
  return std::string(kAllDigits);
}

rt::Value NeuVB(QWidget* oDlg1, rt::Value& aData1, int nXsize, int nYsize) {
  const std::string cFilialNummer = branchDigits(shell::settingText(shell::var::cQZver));
  rt::db::setDeletedHidden(true);
  rt::db::select(tables::kCaseArea);
  rt::db::WorkArea& cases = caseArea();
  if (!cases.eof() && shownNumber() == 0) {
    tables::Satzdelete();
    cases.unlock(cases.recNo());
  }
  // A number not found leaves the table at its end; the case shown at the
  // call comes back then, so that every answer refers to a case.
  const rt::db::RecNo shown = cases.recNo();

  std::string title = "Neue Auftrag-Nr. eingeben :";
  std::string offered(kNoNumber);
  for (;;) {
    std::string answer = askNumber(offered, title, oDlg1, nXsize, nYsize);
    if (answer.empty()) answer = tables::caseNumberKey(shownNumber());
    const double value = rt::expr::val(answer).value;
    if (value == shownNumber()) {
      aData1 = recordImage();
      return aData1;
    }
    const Request request = requestOf(answer);
    const std::string key = keyOfAnswer(request.number);
    const double number = rt::expr::val(key).value;
    const bool taken = number > 0 && cases.seek(rt::Value(key));
    if (!taken) cases.goTo(shown);
    offered = kNoNumber;
    if (taken) {
      title = "Schon belegt! Neue Auftrag-Nr. :";
      continue;
    }
    if (rt::expr::val(request.number).value >= 1000000) {
      title = "Zu lang! Neue Auftrag-Nr. :";
      continue;
    }
    if (const std::optional<std::string> why = number > 0 ? leftLines(key) : std::nullopt) {
      rt::gui::messageBox(oDlg1, *why, "Auftrag " + key + " nicht angelegt", rt::gui::Buttons::Ok,
                          rt::gui::Icon::Warning);
      title = "Schon belegt! Neue Auftrag-Nr. :";
      continue;
    }
    if (cFilialNummer.find(key[2]) == std::string::npos && !fromOtherBranchConfirmed(oDlg1, key)) {
      offered = key;
      continue;
    }
    rt::Value image = recordImage();
    // A copy under no number would leave lines that belong to no case.
    const bool added = value > 0                    ? appendCase(key, shown, image)
                       : request.copy && number > 0 ? copyCase(key, shown, image, dialogs::tellStoreOver(oDlg1))
                                                    : true;
    if (!added) {
      title = "Schon belegt! Neue Auftrag-Nr. :";
      continue;
    }
    aData1 = image;
    break;
  }
  if (oDlg1 != nullptr) oDlg1->setFocus();
  return aData1;
}

}  // namespace caseops
