// Every print the user can start, with a printer that fails: the print is
// offered again ("Nochmal drucken?"), nothing of the failed attempt reaches
// the tables, and after "Nein" the window it was started from is still open
// with what was typed into it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/app_testing.h"
#include "app/subsystems.h"
#include "caseops/caseops.h"
#include "dialogs/register_dialog.h"
#include "forms/forms.h"
#include "invoiceprint/invoiceprint.h"
#include "letters/letters.h"
#include "print/form_printers.h"
#include "print/print_state.h"
#include "reports/reports.h"
#include "rt/console/console_testing.h"
#include "rt/core/codepage.h"
#include "rt/core/collation.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/expr/registry.h"
#include "rt/gui/gui.h"
#include "rt/gui/gui_testing.h"
#include "rt/printer/printers.h"
#include "rt/printer/recording_printer.h"
#include "shell/shell.h"
#include "tables/tables.h"
#include "tables/tables_testing.h"
#include "textmode/invoicing/invoicing.h"

namespace app {
namespace {

using rt::gui::testing::DialogScript;
using rt::gui::testing::find;
using rt::printer::RecordingPrinter;

using testing::changedFiles;
using testing::Files;

// The tables of the data directory, byte for byte; not the all-cases list's
// collecting table, which that list empties and fills on every run.
Files filesOf(const std::filesystem::path& folder) {
  return testing::filesBelow(folder, [](const std::filesystem::path& below) {
    const std::string extension = rt::upper(below.extension().string());
    return below.parent_path().empty() && (extension == ".DBF" || extension == ".DBT") &&
           rt::upper(below.stem().string()) != "GESAUFTR";
  });
}

// The recording printer, failing at every step, that notes the tables when
// a print first reaches for it.
class FailingPrinters : public rt::printer::Printers {
 public:
  explicit FailingPrinters(std::function<void()> reached) : reached_(std::move(reached)) {
    recorder_->setPortFails(true);
    recorder_->setPageFails(true);
  }
  bool portReady(std::string_view port) override { return recorder_->portReady(port); }
  std::unique_ptr<rt::printer::PortJob> openPort(std::string_view port) override {
    reached_();
    return recorder_->openPort(port);
  }
  std::unique_ptr<rt::printer::PageSurface> openPage(std::string_view name,
                                                     rt::printer::Orientation orientation) override {
    reached_();
    return recorder_->openPage(name, orientation);
  }
  const RecordingPrinter& recorder() const { return *recorder_; }

 private:
  std::shared_ptr<RecordingPrinter> recorder_ = std::make_shared<RecordingPrinter>();
  std::function<void()> reached_;
};

class PrintPaths;

// One print path: where the user starts it, and how a test drives it there.
struct PrintPath {
  const char* where;
  std::function<void(PrintPaths&)> run;
};

class PrintPaths : public tables::testing::InstallationTest,
                   public ::testing::WithParamInterface<std::tuple<PrintPath, const char*>> {
 public:
  PrintPaths() {
    rt::gui::testing::application();
    rt::gui::setDesktopSize({800, 600});
    registerSubsystems();
    const rt::Date funeral = rt::Date::fromYmd(2024, 3, 20);
    append("best", {{{"AUFTRNR", 4711},
                     {"BEERD_DAT", funeral},
                     {"NAME", "Meyer"},
                     {"VORNAME", "Anna"},
                     {"ANREDE", "Frau"},
                     {"ANSP_ANR", "Frau"},
                     {"ANSP_NAME", "Schulz"},
                     {"ANSP_VNAME", "Eva"},
                     {"ANSP_STR", "Lindenweg 4"},
                     {"ANSP_ORT", "12345 Kestorf"}}});
    append("vers", {{{"VERSKZ", "AOK"},
                     {"NAME1", "AOK Kestorf"},
                     {"STRASSE", "Am Markt 1"},
                     {"PLZ_ORT", "12345 Kestorf"},
                     {"ABRNAME", "AOK"},
                     {"GRUPPE", "KK"}}});
    append("vv", {{{"AUFTRNR", 4711}, {"BB", " 1"}, {"VERSKZ", "AOK"}, {"NAME1", "AOK Kestorf"}}});
    append("auftr",
           {{{"AUFTRNR", 4711}, {"BEZEICH", "Sarg Eiche"}, {"BETRAGEU", 1000}, {"RN", " "}, {"ZEILE", " 1"}},
            {{"AUFTRNR", 4711}, {"BEZEICH", "Grabstelle"}, {"BETRAGEU", 102.26}, {"RN", "A"}, {"ZEILE", " 1"}}});
    append("abest", {{{"AUFTRNR", 4711}, {"NAME", "Meyer"}, {"VORNAME", "Anna"}}});
    append("vbest", {{{"AUFTRNR", 815}, {"NAME", "Kunze"}, {"VORNAME", "Otto"}}});
    append("art", {{{"ART_LEI", "S1"}, {"BEZ", "Sarg Eiche"}, {"KENNZ", "1"}, {"BESTAND", 1}, {"MIND_BEST", 3}}});
    append("term", {{{"DATUM", rt::Date::fromYmd(2024, 3, 15)}, {"BERATER", "AN"}, {"TX", "Beerdigung Meyer"}}});
    append("txdat", {{{"N1", "AOK Kestorf"}, {"Z1", "Sehr geehrte Damen und Herren,"}}});
    append("folge", {{{"Z1", "Folgeseite"}}});
    shell::EUROV();
    rt::memvars().set("cLPT", std::string(std::get<1>(GetParam())));
  }
  ~PrintPaths() override { rt::gui::clearDesktopSize(); }

  // The case table set open on case 4711, as the case form has it.
  void openCase() {
    rt::memvars().set("schdat", "1111110");
    tables::DATEI();
    rt::db::select(tables::kCaseArea);
    ASSERT_TRUE(rt::db::current().seek(rt::Value(std::string("  4711"))));
  }

  // The question after the failed print, in a message box: the tables as the
  // print found them, no job handed over; "Nein", once the clerk has read it,
  // as the question comes on its own.
  std::pair<std::string, DialogScript::Step> givenUpInABox() {
    return {"messageBox", [this](QWidget& box) {
              rt::gui::testing::hesitate();
              asked(static_cast<QMessageBox&>(box).text().toStdString());
              rt::gui::testing::click(*find<QAbstractButton>(box, "no"));
            }};
  }

  // The same on the console: keys typed before it, "N" once it is read, keys
  // typed after it.
  void givenUpOnTheConsole(std::string_view before, std::string_view after = {}) {
    if (!before.empty()) console_.type(before);
    console_.look([this] {
      std::string shown;
      for (int row = 0; row < 25; ++row) shown += screenLine(row) + "\n";
      asked(shown);
    });
    console_.hesitate().type("N");
    if (!after.empty()) console_.type(after);
  }

  // A list's output choice, the printer, the selection's keys a moment later.
  void choosePrinter() { console_.type("2").hesitate(); }

  // A text-mode print: `keys` typed first, then every prompt answered with
  // Enter until the question comes, which gets "N", and Esc after it, so
  // that the routine ends where it would.
  void onTheConsole(std::string_view keys, std::string leave = "\x1b", int prompts = 30) {
    if (!keys.empty()) console_.type(keys);
    leave_ = std::move(leave);
    answerPrompts(prompts);
  }

  // The tables as a print that writes no printer's job but a file finds them.
  void tablesAtPrint() { atPrint = filesOf(dataDirectory()); }
  // A file of the data directory.
  std::filesystem::path dataFile(const char* name) const { return dataDirectory() / name; }

  // Fields written into the first record of a table.
  static void firstRecord(const char* table, const tables::Record& fields) {
    rt::db::WorkArea& area = rt::db::area(rt::db::freeArea());
    ASSERT_TRUE(area.use(std::string("C:\\QIRA\\") + table));
    area.goTop();
    ASSERT_TRUE(area.lock());
    for (const auto& [field, value] : fields) area.put(field, value);
    area.commit();
    area.close();
  }

  // A form table whose one element prints a text.
  void formWithAText(const char* table) {
    append(table, {{{"TEXT", "Formular"}, {"TFONT", 1}, {"ZEILE", 3}, {"SPALTE", 10}}});
  }

  // A dialog that `open` opens: `typed` typed over the entry field named
  // `field`, then `print` starts the print; after the question the dialog is
  // still open and the field holds the text. `later` answers the windows
  // that open after it.
  using Steps = std::vector<std::pair<std::string, DialogScript::Step>>;
  void inDialog(const char* window, const char* field, std::string_view typed,
                const std::function<void(QWidget&)>& print, const std::function<void()>& open, const Steps& later = {},
                const Steps& beforeTheQuestion = {}) {
    DialogScript script;
    script.then(window, [&](QWidget& shown) {
      auto* entry = field != nullptr ? find<rt::gui::EntryField>(shown, field) : nullptr;
      if (field != nullptr) {
        ASSERT_NE(entry, nullptr) << field;
        rt::gui::testing::retype(shown, *entry, typed);
      }
      print(shown);
      auto* dialog = qobject_cast<rt::gui::Dialog*>(&shown);
      EXPECT_TRUE(dialog == nullptr || dialog->isRunning()) << "the window stays";
      if (entry != nullptr) {
        EXPECT_EQ(entry->editBuffer(), typed) << "what was typed stays";
      }
      if (dialog != nullptr && dialog->isRunning()) dialog->postClose();
    });
    for (const auto& [name, step] : beforeTheQuestion) script.then(name, step);
    script.then(givenUpInABox().first, givenUpInABox().second);
    for (const auto& [name, step] : later) script.then(name, step);
    open();
    EXPECT_TRUE(script.done());
  }

  // A window that `opening` opens from the one that `open` opens, printed
  // from by `print`; after the question it is still open.
  void inInnerWindow(const char* outer, const std::function<void(QWidget&)>& opening, const char* inner,
                     const std::function<void(QWidget&)>& print, const std::function<void()>& open) {
    DialogScript script;
    script.then(outer, [&](QWidget& shown) {
      opening(shown);
      static_cast<rt::gui::Dialog&>(shown).postClose();
    });
    script.then(inner, [&](QWidget& shown) {
      print(shown);
      EXPECT_TRUE(static_cast<rt::gui::Dialog&>(shown).isRunning()) << "the window stays";
      pressKey(shown, rt::gui::kEsc);
    });
    script.then(givenUpInABox().first, givenUpInABox().second);
    open();
    EXPECT_TRUE(script.done());
  }

  static void pressKey(QWidget& window, int key) { rt::gui::testing::press(window, key); }
  // A window answered with the key.
  static std::pair<std::string, DialogScript::Step> answering(const char* window, int key) {
    return {window, [key](QWidget& shown) { rt::gui::testing::press(shown, key); }};
  }
  // A window answered with its button.
  static std::pair<std::string, DialogScript::Step> clickingIn(const char* window, const char* button) {
    return {window, [button](QWidget& shown) { rt::gui::testing::click(*find<QWidget>(shown, button)); }};
  }
  // A message box answered with its button ("yes", "no", "ok").
  static std::pair<std::string, DialogScript::Step> answering(const char* button) {
    return {"messageBox", [button](QWidget& box) { rt::gui::testing::click(*find<QAbstractButton>(box, button)); }};
  }
  static void clickOn(QWidget& window, const char* button) {
    auto* part = find<QWidget>(window, button);
    ASSERT_NE(part, nullptr) << button;
    rt::gui::testing::click(*part);
  }

  void run() {
    printers_.emplace(printers);
    try {
      std::get<0>(GetParam()).run(*this);
    } catch (const rt::console::testing::ScriptExhausted&) {
      FAIL() << "a prompt never ends on Enter or Esc:\n" << screenText();
    }
    EXPECT_EQ(questions, 1) << "asked once, given up at once";
    EXPECT_FALSE(print::printing());
    for (const auto& job : printers->recorder().jobs())
      EXPECT_NE(job.state, RecordingPrinter::Job::State::Finished) << "nothing handed over";
    for (const auto& document : printers->recorder().documents())
      EXPECT_NE(document.state, RecordingPrinter::Document::State::Ended) << "nothing handed over";
  }

  std::shared_ptr<FailingPrinters> printers = std::make_shared<FailingPrinters>([this] {
    if (!atPrint) atPrint = filesOf(dataDirectory());
  });

 private:
  std::filesystem::path dataDirectory() const { return root_.path() / "C" / "QIRA"; }

  std::string screenText() {
    std::string shown;
    for (int row = 0; row < 25; ++row) shown += screenLine(row) + "\n";
    return shown;
  }

  void answerPrompts(int left) {
    console_.look([this, left] {
      const std::string shown = screenText();
      // The clerk reads each prompt before answering it: the question, the
      // paper to put in and a failure come on their own.
      console_.hesitate();
      if (questions == 0 && shown.find("Nochmal drucken?") != std::string::npos) {
        asked(shown);
        console_.type("N");
      } else if (questions == 0 && left > 0) {
        console_.press(rt::console::key::Enter);
      } else {
        console_.type(leave_);
      }
      if (left > 0) answerPrompts(left - 1);
    });
  }

  void asked(const std::string& text) {
    ++questions;
    EXPECT_NE(text.find("Nicht gedruckt: "), std::string::npos) << text;
    EXPECT_NE(text.find("Nochmal drucken?"), std::string::npos) << text;
    ASSERT_TRUE(atPrint.has_value()) << "the printer was reached";
    EXPECT_EQ(changedFiles(*atPrint, filesOf(dataDirectory())), std::vector<std::string>{})
        << "the failed print wrote to the tables";
  }

  int questions = 0;
  std::string leave_;
  std::optional<Files> atPrint;
  std::optional<rt::printer::PrintersScope> printers_;
};

TEST_P(PrintPaths, AFailingPrinterIsOfferedAgainAndLosesNothing) { run(); }

// A text-mode print: `keys` typed, every prompt answered as it is offered.
PrintPath textMode(const char* where, std::function<void(PrintPaths&)> prepare, std::function<void()> print,
                   std::string keys = {}, std::string leave = "\x1b") {
  return {where, [prepare, print, keys, leave](PrintPaths& test) {
            if (prepare) prepare(test);
            test.onTheConsole(keys, leave);
            print();
          }};
}

// A list report, on the printer chosen at its output choice; `keys` answer
// its selection where Enter does not.
PrintPath list(const char* where, std::function<void()> report, std::string keys = {}) {
  return textMode(
      where, [](PrintPaths& test) { test.choosePrinter(); }, report, keys);
}

// The stored table `name` open in its work area on its first record.
std::function<void(PrintPaths&)> standingOn(const char* table, int area) {
  return [table, area](PrintPaths&) {
    rt::db::select(area);
    tables::DBaufmachen(table, "", "S");
    rt::db::current().goTop();
  };
}

// A dialog opened on case 4711 by a registered routine that takes the case
// number and an owner.
std::function<void()> onCase(const char* routine) {
  return [routine] { rt::expr::routines().call(routine, {rt::Value(std::string("  4711")), rt::Value()}); };
}

std::function<void()> routine(const char* name) {
  return [name] { rt::expr::routines().call(name, {rt::Value()}); };
}

std::function<void(QWidget&)> clicking(const char* button) {
  return [button](QWidget& window) { PrintPaths::clickOn(window, button); };
}

std::function<void(QWidget&)> registerButton(const char* caption) {
  return [caption](QWidget& window) {
    rt::gui::PushButton* button = static_cast<dialogs::RegisterDialog&>(window).button(caption);
    ASSERT_NE(button, nullptr) << caption;
    rt::gui::testing::click(*button);
  };
}

std::function<void(QWidget&)> pressing(int key) {
  return [key](QWidget& window) { PrintPaths::pressKey(window, key); };
}

// A statement of costs asked for on the firm's own account, its values
// taken as they stand.
PrintPaths::Steps onTheFirmsAccount() {
  return {{"modalDialog",
           [](QWidget& window) {
             find<QLineEdit>(window, "entry")->setText("1");
             rt::gui::testing::click(*find<QWidget>(window, "ok"));
           }},
          {"valueForm", [](QWidget& window) {
             rt::gui::testing::click(*find<QWidget>(window, "ok"));
             rt::gui::testing::press(window, rt::gui::kEsc);
           }}};
}

const PrintPath kPaths[] = {
    {"Fallmaske: Kuvert",
     [](PrintPaths& test) {
       test.openCase();
       test.inDialog("caseForm", "field5", "Meyer-Luedenscheidt", clicking("envelope"),
                     [] { rt::expr::routines().call("best4p", {rt::Value("Fall")}); }, {PrintPaths::answering("no")});
     }},
    {"Fallmaske: KuvKl",
     [](PrintPaths& test) {
       test.openCase();
       test.inDialog("caseForm", "field5", "Meyer-Luedenscheidt", clicking("smallEnvelope"),
                     [] { rt::expr::routines().call("best4p", {rt::Value("Fall")}); }, {PrintPaths::answering("no")});
     }},
    {"Versicherungen: Dru1",
     [](PrintPaths& test) {
       test.openCase();
       test.inDialog("claimsDialog", "name1", "AOK Nord", clicking("printOne"), onCase("VersEingabe"));
     }},
    {"Versicherungen: DruAll",
     [](PrintPaths& test) {
       test.openCase();
       test.inDialog("claimsDialog", "name1", "AOK Nord", clicking("printAll"), onCase("VersEingabe"));
     }},
    {"Versicherungs-Adressen: Kuvert",
     [](PrintPaths& test) {
       test.openCase();
       test.inDialog("registerDialog", "name1", "AOK Nord", registerButton("Ku~vert"), routine("AdressEingabe"));
     }},
    {"Serien: Druck",
     [](PrintPaths& test) {
       test.openCase();
       test.inDialog("registerDialog", nullptr, "", registerButton("~Druck"), routine("SerienEingabe"));
     }},
    {"Auftragskontrolle: Druck",
     [](PrintPaths& test) {
       test.openCase();
       test.inDialog("orderControl", nullptr, "", clicking("print"), onCase("AuftrKontrolle"));
     }},
    {"Rechnung: Druck",
     [](PrintPaths& test) {
       test.openCase();
       test.inDialog("invoiceEditor", nullptr, "", clicking("print"), onCase("Rech3Eingabe"), {},
                     {PrintPaths::answering("fieldCorrection", rt::gui::fKey(10))});
     }},
    {"Einzelrechnung: Druck",
     [](PrintPaths& test) {
       test.openCase();
       test.inDialog("oneOffInvoice", nullptr, "", clicking("print"), onCase("Rech4Eingabe"), {},
                     {PrintPaths::answering("fieldCorrection", rt::gui::fKey(10))});
     }},
    {"Kostenaufstellung: Druck",
     [](PrintPaths& test) {
       test.openCase();
       test.inDialog("costStatement", nullptr, "", clicking("print"), onCase("Rech5Eingabe"), {}, onTheFirmsAccount());
     }},
    {"Fallmaske: Brief",
     [](PrintPaths& test) {
       test.openCase();
       DialogScript script;
       script.then("caseForm", [&test](QWidget& form) {
         // The first letter saves the case as every button does, and is written.
         PrintPaths::clickOn(form, "letter");
         // The letter's file cannot be written where a folder stands in its place.
         std::filesystem::remove(test.dataFile("auftadr.txt"));
         std::filesystem::create_directories(test.dataFile("auftadr.txt"));
         test.tablesAtPrint();
         PrintPaths::clickOn(form, "letter");
         EXPECT_TRUE(static_cast<rt::gui::Dialog&>(form).isRunning());
         static_cast<rt::gui::Dialog&>(form).postClose();
       });
       script.then(PrintPaths::answering("ok").first, PrintPaths::answering("ok").second);  // no word processor set
       script.then(test.givenUpInABox().first, test.givenUpInABox().second);
       script.then(PrintPaths::answering("no").first, PrintPaths::answering("no").second);
       rt::expr::routines().call("best4p", {rt::Value("Fall")});
       EXPECT_TRUE(script.done());
     }},
    {"Versicherungs-Adressen: Brief",
     [](PrintPaths& test) {
       test.openCase();
       std::filesystem::create_directories(test.dataFile("auftadr.txt"));
       test.tablesAtPrint();
       // A name typed would be stored by the button before the letter, after the tables were noted.
       test.inDialog("registerDialog", nullptr, "", registerButton("~Brief"), routine("AdressEingabe"));
     }},
    {"Bedienungshinweise (F1 in der Rechnung): Alt+D",
     [](PrintPaths& test) {
       test.openCase();
       std::ofstream(test.dataFile("f1_r3.dbf")) << "Mit F10 wird gespeichert.";
       test.inInnerWindow("invoiceEditor", pressing(rt::gui::fKey(1)), "modalDialog", pressing(rt::gui::alt('D')),
                          onCase("Rech3Eingabe"));
     }},
    {"Auftragskontrolle: Abr.",
     [](PrintPaths& test) {
       test.openCase();
       test.inDialog("orderControl", nullptr, "", clicking("statementOfCosts"), onCase("AuftrKontrolle"), {},
                     onTheFirmsAccount());
     }},
    {"Auftragskontrolle: Mahnung, Druck",
     [](PrintPaths& test) {
       test.openCase();
       test.inInnerWindow("orderControl", clicking("dunning"), "dunningDialog", clicking("print"),
                          onCase("AuftrKontrolle"));
     }},
    {"Versicherungen: Formular (Alt+G)",
     [](PrintPaths& test) {
       test.openCase();
       test.formWithAText("Bl_v");
       test.inDialog("claimsDialog", "name1", "AOK Nord", pressing(rt::gui::alt('G')), onCase("VersEingabe"));
     }},
    {"Rechnung: Formular (Alt+G)",
     [](PrintPaths& test) {
       test.openCase();
       test.formWithAText("Bl_r");
       test.inDialog("invoiceEditor", nullptr, "", pressing(rt::gui::alt('G')), onCase("Rech3Eingabe"), {},
                     {PrintPaths::answering("fieldCorrection", rt::gui::fKey(10))});
     }},
    {"Fragebogen: Druck",
     [](PrintPaths& test) {
       test.openCase();
       test.inDialog("questionnairePage", nullptr, "", pressing(rt::gui::alt('D')),
                     [] { rt::expr::routines().call("Radio"); });
     }},
    {"Formular-Verwaltung: Form",
     [](PrintPaths& test) {
       test.openCase();
       test.formWithAText("Bl_r");
       PrintPaths::firstRecord("bl_1", {{"PROMPT", "Bl_r"}});  // the form the manager's first line names
       test.inDialog("formManager", nullptr, "", registerButton("~Form"), routine("FormularVerwaltung"), {},
                     {PrintPaths::answering("fieldCorrection", rt::gui::fKey(10))});
     }},
    {"Formular-Verwaltung: Druck",
     [](PrintPaths& test) {
       test.openCase();
       test.inDialog("formManager", nullptr, "", registerButton("~Druck"), routine("FormularVerwaltung"));
     }},
    list("Übersichten 1: Kurz-Übersicht", [] { reports::DRBEST(); }),
    list("Übersichten 2: Bestattungsfälle ab heute", [] { reports::DRAKTBE(); }),
    list("Übersichten 3: Vers.-Anschreiben", [] { reports::DRVUEB(); }),
    list("Übersichten 4: Mindest-Bestand", reports::DRBLL),
    list("Übersichten 5: Adressen-Datei", reports::DRVADR),
    list("Übersichten 6: Artikel- und Leistungsliste", reports::DRART1),
    list(
        "Übersichten 7: Umsatzstatistik", [] { reports::DRUMS(); }, "\r\rj"),
    list(
        "Übersichten 8: offene Beträge", [] { reports::DRUMS0(); }, "\r\rj"),
    list("Übersichten 9: Inventur-Liste", reports::DRARTIN),
    list("Übersichten A: alle Bestattungen", [] { reports::DRGESAMT(); }),
    list("Übersichten: Friedhöfe", reports::DRFRIED),
    list("Terminkalender: Drucken Termine", reports::DRTERM),
    list("Kassenbuch: offene Auslagen", reports::DROFF),
    list("Kassenbuch: Drucken Kassenbuch", reports::DRBUCH),
    list("Kassenbuch: nach Gruppen", reports::DRBUCHSU),
    list("Kassenbuch: nach Auftr-Nr", reports::DRBUCHAU),
    list("Jahresabschluss: Lagerzugang", reports::DRLZU),
    list("Statistik: Aufbahrungen", reports::DRBSTAT1),
    list("Statistik: Wohnung/KH/Heim", reports::DRBSTAT2),
    list("Statistik: Sterbe-Ort", reports::DRBSTAT3),
    list("Statistik: Friedhöfe", reports::DRBSTAT4),
    list("Vorverträge: Übersicht", caseops::VDRBEST),
    list("Programm/Datenpflege: Archiv-Auskunft", caseops::ARBEGES, "  4711\r"),
    textMode("Korrespondenz: Textbrief", standingOn("txdat", tables::kStoredTextArea), letters::TXDR),
    textMode("Korrespondenz: Folgeseite", standingOn("folge", tables::kStoredTextArea), letters::FOLGDR),
    textMode(
        "Korrespondenz: Firmenanschreiben", {}, [] { letters::DRFIRMA(); }, "  4711\rAOK\rZeile eins\x03j1\r"),
    textMode(
        "Versicherungen (Textmodus): Anschreiben",
        [](PrintPaths& test) {
          test.openCase();
          rt::memvars().set("nr", std::string("  4711"));
        },
        [] { rt::expr::routines().call("VERS4"); }, "jaa"),
    textMode(
        "Textrechnung: dru", [](PrintPaths&) { rt::memvars().set("prog", "3"); }, invoicing::PRRECH, "  4711jdru\r"),
    textMode(
        "Textrechnung: drun", [](PrintPaths&) { rt::memvars().set("prog", "3"); }, invoicing::PRRECH, "  4711jdrun\r"),
    textMode("Textaufstellung: dru", {}, invoicing::PRRECH2, "  4711jdru\r"),
    textMode("Formulardruck: Bestattungs-Kostenrechnung F", {}, forms::FOBKF, "  4711\r\x03j"),
    textMode("Formulardruck: Bestattungs-Kostenrechnung V", {}, forms::FOBKV, "  4711\r\x03j"),
    textMode("Formulardruck: Kestorf Standesamt", {}, forms::FOKESTHA, "  4711\r\x03\x03j"),
    textMode("Formulardruck: Kestorf Krankenhaus", {}, forms::FOKESTKH, "  4711\r\x03\x03j"),
    textMode("Formulardruck: Einäscherung", {}, forms::FOEINAE, "  4711\r\x03j"),
    textMode("Formulardruck: Vollmacht", {}, forms::DRVOLL, "  4711\raok\r\x03j"),
    textMode("Formulardruck: Rente", {}, forms::FORENTE, "  4711\r\x03j"),
    textMode("Formulardruck: Sterbeurkunden", {}, forms::FOSTERBO, "  4711\r\x03j"),
    textMode("Formulardruck: Friedhof", {}, forms::FOFRIEDB, "  4711\r\x03j"),
    textMode("Formulardruck: Sterbegeld", {}, forms::FOSTGELD,
             "  4711\raok\r\x18\x18\x18\x18\x18\x18\x18SG-4711\r3000 EUR\x03j"),
    textMode(
        "Formulardruck: Krankenkasse", {}, [] { forms::FOKK(); }, "  4711\raok\r\x03\x03j"),
    textMode(
        "Korrespondenz: Formular Bl_sfa", [](PrintPaths& test) { test.formWithAText("Bl_sfa"); },
        [] { print::BlattDR_("Bl_sfa", "P", "O"); }),
    textMode("Formulardruck: Scheck", {}, invoiceprint::SCHECK, "AOK\r\r\r\r\r\r100,00\x03j\r", "!\r"),
    textMode(
        "Formulardruck: Blatt 1", [](PrintPaths& test) { test.formWithAText("blatt1"); }, print::Blatt1DR),
};

INSTANTIATE_TEST_SUITE_P(Paths, PrintPaths,
                         ::testing::Combine(::testing::ValuesIn(kPaths), ::testing::Values("LPT1", "LPTA")),
                         [](const auto& info) {
                           std::string name;
                           for (char c : std::string(std::get<0>(info.param).where) + "_" + std::get<1>(info.param))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace app
