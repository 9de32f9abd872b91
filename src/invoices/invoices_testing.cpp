/*
 * Builds the installation the editor tests run on, drives the dialogs and reads back what they
 * did. The constructor fills the tables and sets the memory variables that name the leading
 * currency's fields; scratchRows() and sumsOverLines() look the amount field up there, so lead()
 * must have run before them. run() queues the window steps before it opens the editor, because the
 * opening call returns after the dialog has closed. Stored tables are read through a free work
 * area, apart from those the editor uses.
 */
#include "invoices/invoices_testing.h"

#include <QMessageBox>
#include <QPushButton>
#include <filesystem>

#include "invoices/editor_dialog.h"
#include "invoices/invoice_editor.h"
#include "invoices/invoices.h"
#include "invoices/order_lines.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/core/number.h"
#include "rt/db/db.h"
#include "rt/expr/conversions.h"
#include "rt/gui/gui.h"
#include "tables/catalogue.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"

namespace invoices::testing {

namespace {

using namespace rt::literals;

// A number is written in its own format before trimming, so an amount of 1000 reads 1000.00; text
// stays in the table's code page.
std::string trimmed(const rt::db::WorkArea& area, std::string_view field) {
  const rt::Value value = area.get(field);
  return value.isNumber() ? rt::trim(rt::expr::str(value.numberWithFormat())) : rt::trim(value.text());
}

}  // namespace

InvoiceTest::InvoiceTest() {
  rt::gui::testing::application();
  rt::gui::setDesktopSize({800, 600});
  registerRoutines();
  rt::Memvars& values = rt::memvars();
  values.set("cSystem", "14");
  values.declareRunWide("cUserName", "anna");
  values.declareRunWide("cPCName", "PC-ANNA");
  values.set("xfaktor", 1.95583);
  values.set("cDrucker", "HP");
  lead(false);
  append("best",
         {{{"AUFTRNR", 4711}, {"NAME", "Meyer"}, {"VORNAME", "Anna"}, {"ANSP_NAME", "Schulz"}, {"ANSP_VNAME", "Eva"}}});
  const auto article = [](const char* number, const char* group, const char* kind, std::string_view text, double dm,
                          double eur, const char* vat) {
    return tables::Record{{"ART_LEI", number}, {"KENNZ", group},    {"AUSG", kind},    {"BEZ", text},
                          {"VK_PREIS", dm},    {"VK_PREISEU", eur}, {"MWST_SCHL", vat}};
  };
  append("art", {article("1000", " ", "1", "Sarg Eiche", 1955.83, 1000, "3"),
                 article("1500", " ", "1", "Blumen", 39.12, 20, "2"),
                 article("2850", "A", "2", "Grabstelle", 200, 102.26, "3"),
                 article("2900", "E", "2", "Friedhofsgebühr"_cp850, 97.79, 50, " "),
                 article("3000", "K", " ", "Hinweis", 0, 0, "3")});
  append("serie", {{{"ZEILE", 1}, {"ART", "1000"}}, {{"ZEILE", 2}, {"ART", "1500"}}, {{"ZEILE", 3}, {"ART", "2850"}}});
}

// The recorders hold a pointer to this fixture, so they must leave the registry with it. A name
// that was registered before gets its routine and callers back; one that was not is removed.
InvoiceTest::~InvoiceTest() {
  rt::gui::clearDesktopSize();
  for (const Stood& stood : recorded_) {
    if (stood.entry)
      rt::expr::routines().add(stood.name, stood.entry->routine, stood.entry->callers);
    else
      rt::expr::routines().remove(stood.name);
  }
}

void InvoiceTest::recordCalls(const std::string& name, std::function<void()> work) {
  // The entry is changed in place by a later registration: keep a copy.
  std::shared_ptr<const rt::expr::Routines::Entry> before = rt::expr::routines().entry(name);
  recorded_.push_back({name, before ? std::make_shared<rt::expr::Routines::Entry>(*before) : nullptr});
  rt::expr::routines().add(name, [this, name, work](std::vector<rt::Value>& arguments) {
    // Kept before the work runs, so that the work can already read its own call; the caller gets
    // an empty value.
    calls.push_back({name, arguments});
    if (work) work();
    return rt::Value();
  });
}

// Sets the variables as one group, since b_g and b_gh must name opposite currencies. Stored lines
// are not touched, so a test can switch between two editor runs.
void InvoiceTest::lead(bool dm) {
  rt::Memvars& values = rt::memvars();
  values.set("xdmeu", dm ? "D" : "E");
  values.set("w_g", dm ? "DM " : "EUR");
  values.set("b_g", dm ? "betrag" : "betrageu");
  values.set("b_gh", dm ? "betrageu" : "betrag");
  values.set("v_p_s", dm ? "vk_preis" : "vk_preiseu");
  values.set("v_p_sh", dm ? "vk_preiseu" : "vk_preis");
  // The case's totals: I and II, with III and the disbursements in the other currency's fields.
  const auto pair = [&](const char* name, const char* dmField, const char* eurField) {
    // The name with an h added holds the other currency's field: with the euro leading, r_b_1 is
    // rechbtr1eu and r_b_1h is rechbetr1.
    values.set(name, dm ? dmField : eurField);
    values.set(std::string(name) + "h", dm ? eurField : dmField);
  };
  pair("r_b_1", "rechbetr1", "rechbtr1eu");
  pair("r_b_2", "rechbetr2", "rechbtr2eu");
  pair("b_b_g", "bez_betrag", "bez_betreu");
}

void InvoiceTest::addLines(const std::vector<tables::Record>& rows, bool deleted) {
  std::vector<tables::Record> lines;
  for (const tables::Record& row : rows) {
    tables::Record line = row;
    // A row that names its own case keeps it, so one call can mix cases; the default goes into a
    // copy of the row.
    if (std::none_of(row.begin(), row.end(), [](const auto& field) { return field.first == "AUFTRNR"; }))
      line.insert(line.begin(), {"AUFTRNR", 4711});
    lines.push_back(line);
  }
  append("auftr", lines, deleted);
}

void InvoiceTest::openCase(int number) {
  rt::memvars().set("schdat", "1111110");
  tables::DATEI();
  // seek() works on the current area, so the case area is selected first. The key is right-aligned
  // in six places: 4711 is sought with two blanks before it.
  rt::db::select(tables::kCaseArea);
  EXPECT_TRUE(rt::db::current().seek(rt::Value(rt::formatNumber(number, 6, 0))));
}

void InvoiceTest::emptyTable(std::string_view table) {
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  rt::db::OpenOptions options;
  // zap() needs the table to itself.
  options.exclusive = true;
  // The indexes are opened along with the table so that zap() empties them too; a table the
  // catalogue does not list is opened without any.
  if (const tables::TableSpec* spec = tables::findTable(table))
    for (const tables::IndexSpec& index : spec->indexes) options.indexes.push_back("C:\\QIRA\\" + index.file);
  EXPECT_TRUE(area.use("C:\\QIRA\\" + std::string(table), options));
  area.zap();
  area.close();
}

bool InvoiceTest::run(const char* name, const std::function<bool()>& open, const Step& step, const Later& later) {
  rt::gui::testing::DialogScript script;
  script.then(name, [step](QWidget& window) { step(static_cast<EditorDialog&>(window)); });
  for (const auto& [laterName, laterStep] : later) script.then(laterName, laterStep);
  const bool answer = open();
  // Fails when a queued window never appeared, so an expected message that was not shown is caught
  // here.
  EXPECT_TRUE(script.done());
  return answer;
}

bool InvoiceTest::edit(const Step& step, const Later& later, int number) {
  return run(
      "invoiceEditor", [number] { return Rech3Eingabe(rt::formatNumber(number, 6, 0), nullptr); }, step, later);
}

std::vector<std::string> InvoiceTest::scratchRows() {
  rt::db::WorkArea& lines = rt::db::area(tables::kScratchLineArea);
  const std::string amount = rt::memvars().text("b_g");
  std::vector<std::string> rows;
  lines.walk([&] {
    std::string row;
    for (std::string_view field : {std::string_view("zugr_z_st"), std::string_view("bezeich"), std::string_view(amount),
                                   std::string_view("rn"), std::string_view("kennz")})
      row += trimmed(lines, field) + "|";
    rows.push_back(row + trimmed(lines, "zeile"));
  });
  return rows;
}

std::vector<std::string> InvoiceTest::storedRows(std::string_view text) {
  // Deleted lines must be visible to get their minus mark. The setting is not confined to this
  // area, so the old value is put back at the end.
  const bool hidden = rt::db::deletedHidden();
  rt::db::setDeletedHidden(false);
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  rt::db::OpenOptions second;
  // The order lines may already be open in the case's set, so this second opening goes by an alias
  // of its own.
  second.alias = "STORED";
  EXPECT_TRUE(area.use("C:\\QIRA\\auftr", second));
  std::vector<std::string> rows;
  for (area.goTop(); !area.eof(); area.skip()) {
    std::string row = area.deleted() ? "-" : "";
    for (std::string_view field : {std::string_view("auftrnr"), std::string_view("zugr_z_st"), text})
      row += trimmed(area, field) + "|";
    row += trimmed(area, "betrag") + "/" + trimmed(area, "betrageu");
    for (std::string_view field : {"rn", "kennz", "zeile", "mwst_schl"}) row += "|" + trimmed(area, field);
    rows.push_back(row);
  }
  area.close();
  rt::db::setDeletedHidden(hidden);
  return rows;
}

int InvoiceTest::recordsIn(std::string_view table) {
  rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
  EXPECT_TRUE(area.use("C:\\QIRA\\" + std::string(table)));
  const int count = static_cast<int>(area.lastRec());
  area.close();
  return count;
}

std::vector<std::string> InvoiceTest::totals(const EditorDialog& editor) {
  std::vector<std::string> texts;
  for (const rt::gui::EntryField* field : editor.totalFields()) texts.push_back(field->editBuffer());
  return texts;
}

// Adds the lines up afresh in the leading currency, so a test can hold the dialog's totals against
// them. The order I, II, III, total and the eight places with two decimals match what totals()
// returns.
std::vector<std::string> InvoiceTest::sumsOverLines() {
  rt::db::WorkArea& lines = rt::db::area(tables::kScratchLineArea);
  const std::string amount = rt::memvars().text("b_g");
  InvoiceSums sums;
  lines.walk([&] { sums.add(sectionOf(lines.get("rn").text()), lines.get(amount).num()); });
  std::vector<std::string> texts;
  for (double sum : {sums.I, sums.II, sums.III, sums.total()}) texts.push_back(rt::formatNumber(sum, 8, 2));
  return texts;
}

void InvoiceTest::press(QWidget& window, int key) { rt::gui::testing::press(window, key); }

void InvoiceTest::press(QWidget& window, std::initializer_list<int> keys) { rt::gui::testing::press(window, keys); }

void InvoiceTest::goToLine(EditorDialog& editor, int record) {
  // An editor's dialog runs with its lines' area selected.
  rt::db::current().goTo(static_cast<rt::db::RecNo>(record));
  // The panel is cancelled once the new line is current, so text typed for the earlier line is not
  // carried into it.
  editor.edit().cancel();
}

std::string InvoiceTest::typed(EditorDialog& editor, const char* field) {
  auto* entry = rt::gui::testing::find<rt::gui::EntryField>(editor.edit(), field);
  // EXPECT, because ASSERT needs a function without a result; a missing field then reads as empty
  // text.
  EXPECT_NE(entry, nullptr) << "no field " << field;
  return entry != nullptr ? entry->editBuffer() : std::string();
}

// The text goes in as given, so one with umlauts must already be in code page 850.
void InvoiceTest::retype(EditorDialog& editor, const char* field, std::string_view text) {
  auto* entry = rt::gui::testing::find<rt::gui::EntryField>(editor.edit(), field);
  ASSERT_NE(entry, nullptr) << "no field " << field;
  rt::gui::testing::retype(editor, *entry, text);
}

void InvoiceTest::click(EditorDialog& editor, const char* button) {
  auto* part = rt::gui::testing::find<QPushButton>(editor, button);
  ASSERT_NE(part, nullptr) << "no button " << button;
  rt::gui::testing::click(*part);
}

std::function<void(QWidget&)> InvoiceTest::pressing(int key) {
  return [key](QWidget& window) { rt::gui::testing::press(window, key); };
}

std::function<void(QWidget&)> InvoiceTest::choosing(const char* button, std::vector<std::string>* said) {
  return [button, said](QWidget& window) {
    rt::gui::testing::hesitate();
    // Read before the click, which may close the window. The step keeps a bare pointer, so the
    // list must outlive the dialog.
    if (said != nullptr) said->push_back(told(window));
    auto* part = rt::gui::testing::find<QPushButton>(window, button);
    ASSERT_NE(part, nullptr) << "no button " << button << " in " << window.objectName().toStdString() << ": "
                             << told(window);
    rt::gui::testing::click(*part);
  };
}

// Cancelling the first box keeps the editor open for the second Esc, whose box gets the answer.
// The title is checked on the first box.
InvoiceTest::Later InvoiceTest::leavingAsked(std::string title, const char* answer) {
  return {{"messageBox",
           [title](QWidget& box) {
             EXPECT_EQ(told(box), "Änderungen speichern?");
             EXPECT_EQ(box.windowTitle().toStdString(), title);
             choosing("cancel")(box);
           }},
          {"messageBox", choosing(answer)}};
}

// A message box gives its text directly. Another window is read from its labels line1, line2 and
// so on up to the first missing number, joined by line breaks; without a line1 the text is empty.
std::string InvoiceTest::told(QWidget& window) {
  if (auto* box = qobject_cast<QMessageBox*>(&window)) return box->text().toStdString();
  std::string text;
  for (int line = 1;; ++line) {
    auto* label = window.findChild<rt::gui::Label*>(QStringLiteral("line%1").arg(line));
    if (label == nullptr) return text;
    text += (line > 1 ? "\n" : "") + rt::gui::toQt(label->caption()).toStdString();
  }
}

std::unique_ptr<tables::testing::OtherStation> InvoiceTest::holdingLine(rt::db::RecNo record) {
  // Tells whether the other station got its lock, which is tried only once the table is open. The
  // station name is set before that, so the lock is taken as KASSE.
  return std::make_unique<tables::testing::OtherStation>([record] {
    rt::db::listHeldRecords();
    rt::db::setStationName("KASSE");
    rt::db::WorkArea& lines = rt::db::area(rt::db::freeArea());
    rt::db::OpenOptions shared;
    shared.alias = "ANDERER";
    return lines.use("C:\\QIRA\\auftr", shared) && lines.lock(record);
  });
}

}  // namespace invoices::testing
