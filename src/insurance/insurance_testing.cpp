/*
 * Sets up a small installation for the insurance tests and drives the claims dialog through it.
 * The constructor fills the run-wide values and the case and address tables; a test then adds
 * insurance lines, opens the table set with the case current, and hands the dialog a script of
 * steps. Inside those steps the helpers type into fields, press keys and answer boxes, while
 * others turn the scratch copy or a stored table into strings that are easy to compare. The work
 * areas and the memory variables are shared with the code under test, so the case must be open
 * before the dialog runs.
 */
#include "insurance/insurance_testing.h"

#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "insurance/insurance.h"
#include "insurance/internal/claims_dialog.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/db.h"
#include "rt/expr/conversions.h"
#include "rt/gui/gui.h"
#include "rt/os/listing.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace insurance::testing {

namespace {

// Numbers go through their own format before trimming, so the decimals of a field show up in the
// expected strings. An empty date gives an empty string instead of its blank date text.
std::string trimmed(const rt::db::WorkArea& area, std::string_view field) {
  const rt::Value value = area.get(field);
  if (value.isNumber()) return rt::trim(rt::expr::str(value.numberWithFormat()));
  if (value.isDate()) return value.date().empty() ? std::string() : value.date().text();
  return rt::trim(value.text());
}

}  // namespace

InsuranceTest::InsuranceTest() {
  rt::gui::testing::application();
  rt::gui::setDesktopSize({800, 600});
  registerRoutines();
  rt::Memvars& values = rt::memvars();
  values.set("cSystem", "14");
  values.declareRunWide("cUserName", "anna");
  values.declareRunWide("cPCName", "PC-ANNA");
  values.set("cDrucker", "HP");
  values.set("cLPT", "LPT1");
  values.set("cF09", "1");
  lead(true);
  append("best", {{{"AUFTRNR", 4711},
                   {"NAME", "Meyer"},
                   {"VORNAME", "Anna"},
                   {"TODESURS", "Herzversagen"},
                   {"ANSP_BEZ", "Tochter"},
                   {"ANSP_ANR", "Frau"},
                   {"ANSP_NAME", "Schulz"},
                   {"ANSP_VNAME", "Eva"},
                   {"ANSP_STR", "Lindenweg 4"},
                   {"ANSP_ORT", "12345 Kestorf"},
                   {"ANSP_BANKV", "Sparkasse Kestorf"},
                   {"ANSP_BLZ", "25050000"},
                   {"ANSP_KTO", "123456"}}});
  append("vers", {{{"VERSKZ", "AOK"},
                   {"NAME1", "AOK Kestorf"},
                   {"STRASSE", "Am Markt 1"},
                   {"PLZ_ORT", "12345 Kestorf"},
                   {"ABRNAME", "AOK"},
                   {"GRUPPE", "KK"}},
                  {{"VERSKZ", "KNAPP"},
                   {"NAME1", "Knappschaft Bahn-See"},
                   {"NAME2", "Abteilung Sterbegeld"},
                   {"STRASSE", "Pieperstr. 14"},
                   {"PLZ_ORT", "44789 Bochum"},
                   {"ABRNAME", "Knappschaft"},
                   {"GRUPPE", "KK"}},
                  {{"VERSKZ", "ALLI"},
                   {"NAME1", "Allianz Leben"},
                   {"STRASSE", "Reinsburgstr. 19"},
                   {"PLZ_ORT", "70178 Stuttgart"},
                   {"ABRNAME", "Allianz"},
                   {"GRUPPE", "LV"}}});
}

// The desktop size set in the constructor belongs to the GUI layer, not to this object, so it has
// to be cleared here or it would carry over into later tests.
InsuranceTest::~InsuranceTest() { rt::gui::clearDesktopSize(); }

// Besides the factor and the currency sign this sets field names: b_b_g and p_b_g name the paid
// and policy fields of the leading currency, b_b_gh and p_b_gh those of the other. With `dm`
// false, b_b_g becomes "bez_betreu" and b_b_gh "bez_betrag". The four must change together, or
// amounts would be read from one currency and written to the other.
void InsuranceTest::lead(bool dm, double factor) {
  rt::Memvars& values = rt::memvars();
  values.set("xfaktor", factor);
  values.set("xdmeu", dm ? "D" : "E");
  values.set("w_g", dm ? "DM " : "EUR");
  values.set("b_b_g", dm ? "bez_betrag" : "bez_betreu");
  values.set("b_b_gh", dm ? "bez_betreu" : "bez_betrag");
  values.set("p_b_g", dm ? "pol_betrag" : "pol_betreu");
  values.set("p_b_gh", dm ? "pol_betreu" : "pol_betrag");
}

// A row that brings its own case number keeps it. The name is compared exactly, so a key written
// "auftrnr" counts as absent and the row gets 4711 as well.
void InsuranceTest::addLines(const std::vector<tables::Record>& rows, std::string_view table, bool deleted) {
  std::vector<tables::Record> lines;
  for (const tables::Record& row : rows) {
    tables::Record line = row;
    if (std::none_of(row.begin(), row.end(), [](const auto& field) { return field.first == "AUFTRNR"; }))
      line.insert(line.begin(), {"AUFTRNR", 4711});
    lines.push_back(line);
  }
  append(table, lines, deleted);
}

void InsuranceTest::openCase(int number, bool preNeed) {
  rt::memvars().set("schdat", "1110100");
  if (preNeed)
    tables::VDATEI();
  else
    tables::DATEI();
  rt::db::select(tables::kCaseArea);
  // The contracts' index writes the number with leading zeros.
  const std::string key =
      preNeed ? rt::expr::strZero(rt::Number{static_cast<double>(number)}, 6) : rt::formatNumber(number, 6, 0);
  // The two sets need different keys for the same case: 4711 is sought as "004711" in the pre-need
  // set and as "  4711", padded with blanks, in the other.
  EXPECT_TRUE(rt::db::current().seek(rt::Value(key)));
}

// The script has to stand before VersEingabe is called, because that call returns only once the
// dialog has closed. The first step casts the window named "claimsDialog" without a check. A step
// whose window never opened leaves the script unfinished and fails the test.
bool InsuranceTest::claims(const Step& step, const Later& later, int number) {
  rt::gui::testing::DialogScript script;
  script.then("claimsDialog", [step](QWidget& window) { step(static_cast<ClaimsDialog&>(window)); });
  for (const auto& [name, laterStep] : later) script.then(name, laterStep);
  const bool answer = VersEingabe(rt::formatNumber(number, 6, 0), nullptr);
  EXPECT_TRUE(script.done());
  return answer;
}

std::vector<std::string> InsuranceTest::scratchRows() {
  rt::db::WorkArea& lines = rt::db::area(tables::kScratchLineArea);
  std::vector<std::string> shown;
  lines.walk([&] {
    shown.push_back(trimmed(lines, "auftrnr") + "|" + trimmed(lines, "bb") + "|" + trimmed(lines, "verskz") + "|" +
                    trimmed(lines, "name1") + "|" + trimmed(lines, "bez_betrag") + "/" + trimmed(lines, "bez_betreu") +
                    "|" + trimmed(lines, "pol_betrag") + "/" + trimmed(lines, "pol_betreu") + "|" +
                    trimmed(lines, "bez_am"));
  });
  return shown;
}

// Opens the table a second time in a free area under its own alias, so the record position of an
// area the test already uses stays put. Deleted records are made visible for the walk and the
// former setting is put back at the end. A deleted line read for AUFTRNR and BB comes out as
// "-4711|1".
std::vector<std::string> InsuranceTest::rows(std::string_view table, const std::vector<std::string>& fields) {
  const bool hidden = rt::db::deletedHidden();
  rt::db::setDeletedHidden(false);
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  rt::db::OpenOptions second;
  second.alias = "SEEN";
  EXPECT_TRUE(area.use("C:\\QIRA\\" + std::string(table), second));
  std::vector<std::string> shown;
  for (area.goTop(); !area.eof(); area.skip()) {
    std::string row = area.deleted() ? "-" : "";
    for (std::size_t i = 0; i < fields.size(); ++i) row += (i > 0 ? "|" : "") + trimmed(area, fields[i]);
    shown.push_back(row);
  }
  area.close();
  rt::db::setDeletedHidden(hidden);
  return shown;
}

int InsuranceTest::records(std::string_view table) {
  const std::string name = "C:\\QIRA\\" + std::string(table);
  // Checked first because `rows` would report a missing table as a failed expectation. With no
  // fields asked for, each record still yields one string, empty or "-", so the size is the count.
  if (!rt::os::fileExists(name + ".dbf")) return 0;
  return static_cast<int>(rows(table, {}).size());
}

void InsuranceTest::press(QWidget& window, int key) { rt::gui::testing::press(window, key); }

void InsuranceTest::retypeIn(rt::gui::EditPanel& panel, const char* field, std::string_view text) {
  auto* entry = rt::gui::testing::find<rt::gui::EntryField>(panel, field);
  // The assertion leaves only this helper; the calling test goes on.
  ASSERT_NE(entry, nullptr) << "no field " << field;
  entry->setFocus();
  entry->selectAll();
  // Typing an empty text would send no key and leave the selected content standing, so clearing a
  // field takes the Delete key.
  if (text.empty())
    rt::gui::testing::press(*panel.window(), rt::gui::kDelete);
  else
    rt::gui::testing::type(*panel.window(), text);
}

std::string InsuranceTest::typedIn(rt::gui::EditPanel& panel, const char* field) {
  auto* entry = rt::gui::testing::find<rt::gui::EntryField>(panel, field);
  EXPECT_NE(entry, nullptr) << "no field " << field;
  return entry != nullptr ? entry->editBuffer() : std::string();
}

// The record moves first, so that the edit panel's cancel already finds the new line current.
void InsuranceTest::goToLine(ClaimsDialog& dialog, int record) {
  rt::db::area(tables::kScratchLineArea).goTo(static_cast<rt::db::RecNo>(record));
  dialog.edit().cancel();
}

// The step keeps only the pointers, so the button name and the `said` list must outlive it. The
// text is taken before the click, which may close the box.
std::function<void(QWidget&)> InsuranceTest::choosing(const char* button, std::vector<std::string>* said) {
  return [button, said](QWidget& window) {
    rt::gui::testing::hesitate();
    if (said != nullptr) said->push_back(told(window));
    auto* part = rt::gui::testing::find<QPushButton>(window, button);
    ASSERT_NE(part, nullptr) << "no button " << button << " in " << window.objectName().toStdString() << ": "
                             << told(window);
    rt::gui::testing::click(*part);
  };
}

std::function<void(QWidget&)> InsuranceTest::pressing(int key) {
  return [key](QWidget& window) { rt::gui::testing::press(window, key); };
}

// A message window is read from its labels "line1", "line2" and so on up to the first number that
// is absent; a window without "line1" gives an empty string.
std::string InsuranceTest::told(QWidget& window) {
  if (auto* box = qobject_cast<QMessageBox*>(&window)) return box->text().toStdString();
  std::string text;
  for (int line = 1;; ++line) {
    auto* label = window.findChild<rt::gui::Label*>(QStringLiteral("line%1").arg(line));
    if (label == nullptr) return text;
    text += (line > 1 ? "\n" : "") + rt::gui::toQt(label->caption()).toStdString();
  }
}

}  // namespace insurance::testing
