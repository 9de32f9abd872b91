// A fresh installation made from a firm file, tried as the firm's first day:
// the help texts, the forms of the correspondence and forms menus, the
// dunning letters of every level.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "dialogs/modal_dialog.h"
#include "forms/forms.h"
#include "forms/forms_testing.h"
#include "installation.h"
#include "invoiceprint/invoiceprint.h"
#include "letters/dialog_values.h"
#include "letters/letter_parts.h"
#include "letters/letters.h"
#include "letters/letters_testing.h"
#include "print/form_printers.h"
#include "print/graphical_form_printer.h"
#include "print/print_values.h"
#include "print/registration.h"
#include "rt/console/keys.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/memvars.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/os/command_output_testing.h"
#include "shell/firm.h"
#include "shell/settings.h"
#include "tables/opener.h"
#include "tables/table_sets.h"
#include "tables/work_areas.h"
#include "textmode/frames/frames.h"
#include "textmode/screens/screens.h"

namespace setup {
namespace {

namespace key = rt::console::key;
namespace gui = rt::gui::testing;
using namespace rt::literals;

shell::Firm firmOf(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return shell::parseFirm(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
}

// The firm of the README's example.
shell::Firm exampleFirm() { return firmOf(QIRA_FIRM_FILE); }

struct Printed {
  int row;
  int column;
  std::string_view text;
};

struct FormRun {
  const char* form;
  void (*run)();
  std::function<void(rt::console::testing::ScriptedConsole&)> keys;
  std::vector<Printed> firstPage;
};

// The case of the forms' tests on an installation completed from the firm file.
class FreshForms : public forms::testing::FormTest {
 protected:
  // The form tables call the printing routines by name, as the program has them.
  explicit FreshForms(const shell::Firm& firm = exampleFirm()) {
    print::registerPrint();
    completeInstallation(firm);
  }

  // The words of a value where its first word starts, each of its words on the
  // page; a word printed twice stands where it is printed first.
  static void expectAt(const std::map<std::string, Place>& page, int row, int column, std::string_view cp850,
                       std::string_view form);

  // Each form printed onto the page printer as the forms menu prints it, its
  // first page read back: every value where the form puts it, every word on
  // the page.
  void printEach(const std::vector<FormRun>& runs);
};

void FreshForms::printEach(const std::vector<FormRun>& runs) {
  printToPdf();
  int file = 0;
  for (const FormRun& form : runs) {
    form.keys(keys());
    run(form.run, [] {
      print::setValue("cLPT", "LPTA");
      print::setGeometry({100, 150, 50, 25});
    });
    EXPECT_TRUE(keys().scriptDone()) << form.form;
    char name[32];
    std::snprintf(name, sizeof name, "print-%04d.pdf", ++file);
    const auto pages = pdfPages(pdfFolder() / name);
    ASSERT_FALSE(pages.empty()) << form.form;
    for (const Printed& value : form.firstPage) expectAt(pages[0], value.row, value.column, value.text, form.form);
    EXPECT_EQ(forms::testing::wordsOffPage(pdfFolder() / name), std::vector<std::string>{}) << form.form;
  }
}

void FreshForms::expectAt(const std::map<std::string, Place>& page, int row, int column, std::string_view cp850,
                          std::string_view form) {
  std::istringstream words{rt::cp850ToUtf8(cp850)};
  bool first = true;
  for (std::string word; words >> word; first = false) {
    const auto found = page.find(word);
    ASSERT_NE(found, page.end()) << form << ": " << word;
    if (!first) continue;
    EXPECT_EQ(found->second.row, row) << form << ": " << word;
    EXPECT_EQ(found->second.column, column) << form << ": " << word;
  }
}

std::function<void(rt::console::testing::ScriptedConsole&)> confirm(int reads, int waits,
                                                                    const char* insurer = nullptr) {
  return [=](rt::console::testing::ScriptedConsole& keys) {
    keys.type("  4711").press(key::Enter);
    if (insurer) keys.type(insurer).press(key::Enter);
    keys.press(key::PgDn, reads).type("j");
    // Each sheet's prompt comes on its own: the clerk reads it before Enter.
    for (int wait = 0; wait < waits; ++wait) keys.hesitate().press(key::Enter);
  };
}

// Each form of the forms menu on the page printer, read back from its PDF:
// the firm's data from the firm file and case 4711 where the form puts them.
TEST_F(FreshForms, EveryFormOfTheFormsMenuPrintsTheFirmsAndTheCasesData) {
  const std::vector<FormRun> runs = {
      {"FOBKF",
       forms::FOBKF,
       confirm(1, 1),
       {{12, 45, "Müller, Hans, 12.05.1931"_cp850},
        {26, 52, "Am Anger 7"},
        {27, 8, "Bestattungen Hohlweg"},
        {27, 52, "29221 Celle"},
        {29, 34, "98765432"},
        {29, 50, "25750001"},
        {31, 34, "Kreissparkasse Celle"},
        {36, 8, "Celle, 10.03.2024"}}},
      {"FOBKV",
       forms::FOBKV,
       confirm(1, 2),
       {{12, 45, "Müller, Hans, 12.05.1931"_cp850},
        {25, 46, "Am Anger 7"},
        {26, 7, "Bestattungen Hohlweg"},
        {26, 46, "29221 Celle"},
        {28, 30, "98765432"},
        {28, 56, "25750001"},
        {30, 32, "Kreissparkasse Celle"}}},
      {"FORENTE", forms::FORENTE, confirm(1, 2), {{1, 9, "Erika Muster"}, {16, 9, "Müller, Hans"_cp850}}},
      {"DRVOLL", forms::DRVOLL, confirm(1, 1, "aok"), {{5, 5, "AOK Niedersachsen"}, {11, 25, "Hans Müller"_cp850}}},
      {"FOKK",
       [] { forms::FOKK(); },
       [](rt::console::testing::ScriptedConsole& keys) {
         keys.type("  4711")
             .press(key::Enter)
             .type("aok")
             .press(key::Enter)
             .press(key::Down, 9)
             .type("100,00")
             .press(key::Down, 2);
         keys.type("50,50").press(key::Enter).press(key::PgDn).type("j").hesitate().press(key::Enter);
       },
       {{8, 8, "AOK Niedersachsen"}, {19, 8, "Sterbefall: Hans Müller"_cp850}, {29, 67, "150.50"}}},
      {"FOSTGELD",
       forms::FOSTGELD,
       [](rt::console::testing::ScriptedConsole& keys) {
         keys.type("  4711")
             .press(key::Enter)
             .type("aok")
             .press(key::Enter)
             .press(key::PgDn)
             .type("j")
             .hesitate()
             .press(key::Enter);
       },
       {{13, 25, "Hans Müller"_cp850},
        {26, 17, "Anger 7"},
        {26, 48, "29221 Celle"},
        {28, 14, "25750001"},
        {28, 48, "Kreissparkasse Celle"},
        {29, 48, "98765432"}}},
      {"FOSTERBO", forms::FOSTERBO, confirm(1, 1), {{5, 6, "Hans Müller"_cp850}, {17, 19, "Kreiskrankenhaus"}}},
      {"FOFRIEDB",
       forms::FOFRIEDB,
       confirm(1, 1),
       {{12, 18, "Hans Müller"_cp850}, {16, 41, "Bestattungen Hohlweg, Celle"}, {21, 10, "Waldfriedhof Kestorf"}}},
      {"FOEINAE",
       forms::FOEINAE,
       confirm(1, 1),
       {{2, 10, "Am Anger 7"}, {3, 10, "29221 Celle"}, {8, 13, "Müller"_cp850}, {8, 52, "Hans"}}},
      {"FOKESTKH", forms::FOKESTKH, confirm(2, 1), {{6, 38, "Hans Müller"_cp850}, {45, 38, "Am Anger 7, 29221 Celle"}}},
      {"FOKESTHA", forms::FOKESTHA, confirm(2, 1), {{4, 40, "Hans Müller"_cp850}, {48, 40, "Erika Muster"}}},
  };
  printEach(runs);
}

// A firm whose name, signature, street and town fill their fields, with "&"
// and umlauts.
class WideFirmForms : public FreshForms {
 protected:
  WideFirmForms() : FreshForms(firmOf(QIRA_WIDE_FIRM_FILE)) {}
};

// Every firm line of the forms menu holds the firm's whole name, street and
// town where the form puts it, and every word stands on the page.
TEST_F(WideFirmForms, EveryFormPrintsTheFirmsWholeLinesOnThePage) {
  const std::string signature("Bestattungen Wöltje & Söhne Kämpferhagen"_cp850);
  const std::string name("Bestattungshaus Wöltje & Söhne Kämpfer-Schönborn"_cp850);
  const std::string street = "Bischof-v.-Ketteler-Str. 117";
  const std::string town("37412 Kestorf-Wöltjehausen"_cp850);
  const std::string bank("Sparkasse Göttingen-Kestorf"_cp850);
  const std::string place("Kestorf-Wöltjehausen, 10.03.2024"_cp850);
  const std::string signedPlace = signature + std::string(", Kestorf-Wöltjehausen"_cp850);
  const std::string address = street + ", " + town;
  std::string entryLine;
  printEach({
      {"FOBKF",
       forms::FOBKF,
       confirm(1, 1),
       {{26, 52, street}, {27, 8, signature}, {27, 52, town}, {31, 34, bank}, {36, 8, place}}},
      {"FOBKV", forms::FOBKV, confirm(1, 2), {{25, 46, street}, {26, 7, signature}, {26, 46, town}, {30, 32, bank}}},
      {"FOFRIEDB", forms::FOFRIEDB, confirm(1, 1), {{16, 41, signedPlace}}},
      {"FOEINAE",
       forms::FOEINAE,
       [&entryLine](rt::console::testing::ScriptedConsole& keys) {
         keys.type("  4711").press(key::Enter);
         keys.look([&entryLine] { entryLine = cells(2, 5, 75); });
         keys.press(key::PgDn).type("j").hesitate().press(key::Enter);
       },
       {{1, 10, signature}, {2, 10, street}, {3, 10, town}}},
      {"FOSTGELD",
       forms::FOSTGELD,
       confirm(1, 1, "aok"),
       {{25, 18, name}, {26, 14, street}, {26, 48, town}, {28, 48, bank}, {30, 14, signature}}},
      {"FOKESTKH", forms::FOKESTKH, confirm(2, 1), {{44, 38, name}, {45, 38, address}}},
  });
  EXPECT_EQ(entryLine, "Beerdigungsinstitut  " + signature) << "the whole name offered on the screen";
}

// The line printer's bytes as the HP printer places them: each text at the
// row and column its cursor positioning names, in the geometry of the
// installed printer-command table (5 units down, 42 a row, 25 a column).
std::map<std::pair<int, int>, std::string> hpPlaces(std::string_view bytes) {
  std::map<std::pair<int, int>, std::string> places;
  int y = 0, x = 0;
  std::pair<int, int> at{0, 0};
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] == '\x1b') {
      std::size_t end = i + 1;
      while (end < bytes.size() && !(bytes[end] >= 'A' && bytes[end] <= 'Z')) ++end;
      const std::string_view command = bytes.substr(i + 1, end - i);
      if (command.starts_with("*p") && command.ends_with('Y')) y = std::stoi(std::string(command.substr(2)));
      if (command.starts_with("*p") && command.ends_with('X')) {
        x = std::stoi(std::string(command.substr(2)));
        at = {(y - 50) / 42, x / 25};
      }
      i = end + 1;
      continue;
    }
    if (bytes[i] != '\f' && bytes[i] != '\r' && bytes[i] != '\n') places[at] += bytes[i];
    ++i;
  }
  return places;
}

// Menu 3, line 6: the death notice of case 4711 on the line printer, the
// registry office asked first.
TEST_F(FreshForms, TheDeathNoticeOfTheCorrespondenceMenuPrintsTheCaseAndTheFirm) {
  keys().type("6").type("  4711").press(key::Enter).press(key::PgDn).type("!");
  letters::BRMENUF();
  EXPECT_TRUE(keys().scriptDone());
  const auto places = hpPlaces(recorder_->lineBytes());
  const std::pair<std::pair<int, int>, std::string> expected[] = {
      {{2, 5}, "Bestattungen Hohlweg"},
      {{3, 5}, "Am Anger 7"},
      {{4, 5}, "29221 Celle"},
      {{8, 5}, "Standesamt Celle"},
      {{15, 5}, "Familienname:"},
      {{15, 28}, "M\x81ller"},
      {{16, 28}, "Hans"},
      {{18, 28}, "12.05.1931"},
      {{19, 28}, "Lindenweg 4, 12345 Kestorf"},
      {{21, 28}, "evangelisch"},
      {{25, 28}, "10.03.2024"},
      {{26, 28}, "Kreiskrankenhaus"},
      {{31, 28}, "Erna M\x81ller"},
      {{35, 28}, "Bestattungen Hohlweg"},
      {{36, 28}, "Am Anger 7"},
      {{37, 28}, "29221 Celle"},
      {{39, 28}, "Erika Muster"},
      {{44, 5}, "Celle, den"},
      {{44, 16}, "15.03.2024"},
  };
  for (const auto& [where, text] : expected) {
    ASSERT_TRUE(places.contains(where)) << where.first << "," << where.second;
    EXPECT_EQ(rt::trimRight(places.at(where)), text) << where.first << "," << where.second;
  }
}

// Each text where it starts on a sheet of the line printer.
void expectOnSheet(const forms::testing::Sheet& sheet, const std::vector<Printed>& values, std::string_view print) {
  for (const Printed& value : values) {
    const auto row = static_cast<std::size_t>(value.row);
    const auto column = static_cast<std::size_t>(value.column);
    ASSERT_LT(row, sheet.size()) << print << ": " << value.text;
    EXPECT_EQ(sheet[row].substr(column, value.text.size()), value.text) << print << ": " << sheet[row];
    EXPECT_EQ(sheet[row].substr(0, column).find_last_not_of(' ') + 1, 0u) << print << ": " << sheet[row];
  }
}

// Menu 3, lines 1 and 2: a letter to case 4711 and a follow-up page, each
// written at its screens and printed once on the line printer.
TEST_F(FreshForms, TheLettersAndFollowUpPagesOfTheCorrespondenceMenuPrintTheirText) {
  screens::registerRoutines();
  const struct {
    const char* print;
    void (*run)();
    std::function<void()> write;
    std::vector<Printed> expected;
  } texts[] = {
      {"PRTX",
       frames::PRTX,
       [this] {
         keys().type("1").type("brief1").press(key::Enter).type("  4711").press(key::Enter).press(key::PgDn);
         keys().type("j").type("wir danken Ihnen").press(key::Enter).press(key::PgDn).press(key::PgDn);
       },
       {{12, 8, "Frau"},
        {13, 8, "Erika Muster"},
        {14, 8, "Gartenweg 3"},
        {16, 8, "12347 Musterstadt"},
        {29, 8, "wir danken Ihnen"}}},
      {"PRFOLG",
       frames::PRFOLG,
       [this] {
         keys().type("1").type("seite2").press(key::Enter).type("Fortsetzung").press(key::Enter).press(key::PgDn);
         keys().type("j").press(key::PgDn).press(key::PgDn);
       },
       {{3, 8, "Fortsetzung"}}},
  };
  for (const auto& text : texts) {
    const std::size_t before = sheets().size();
    text.write();
    keys().type("d").type("1").press(key::Enter);
    keys().type("!").press(key::Enter).press(key::Esc);
    text.run();
    EXPECT_TRUE(keys().scriptDone()) << text.print;
    ASSERT_EQ(sheets().size(), before + 1) << text.print;
    expectOnSheet(sheets().back(), text.expected, text.print);
  }
}

// Menu 3, line 3: the standard letter of case 4711 to the AOK on the line
// printer, signed with the firm's name.
TEST_F(FreshForms, TheStandardLetterPrintsTheAddressTheCaseAndTheFirmsSignature) {
  keys().type("  4711").press(key::Enter).type("AOK").press(key::Enter);
  keys().press(key::PgDn).type("j").type("1").press(key::Enter).type("n");
  letters::DRFIRMA();
  EXPECT_TRUE(keys().scriptDone());
  ASSERT_EQ(sheets().size(), 1u);
  expectOnSheet(sheets()[0],
                {{8, 8, "AOK Niedersachsen"},
                 {20, 8, "Sterbefall: Herr Hans Müller"_cp850},
                 {38, 8, "Bestattungen Hohlweg"},
                 {47, 22, "Erika Muster"}},
                "DRFIRMA");
}

// Menu 4, line "s": the cheque of case 4711 on the page printer, read back
// from its PDF: the contact person, the firm's town as the place of issue.
TEST_F(FreshForms, TheChequePrintsTheCasesContactAndTheFirmsTown) {
  printToPdf();
  // The first Enter goes with the answer; the cheque's prompt, come on its
  // own, is read before the second.
  keys().type("  4711").press(key::Enter).press(key::PgDn).type("j").press(key::Enter).hesitate().press(key::Enter);
  keys().type("!").press(key::Enter);
  run(invoiceprint::SCHECK, [] {
    print::setValue("cLPT", "LPTA");
    print::setGeometry({100, 150, 50, 25});
  });
  EXPECT_TRUE(keys().scriptDone());
  const auto pages = pdfPages(pdfFolder() / "print-0001.pdf");
  ASSERT_EQ(pages.size(), 1u);
  for (const Printed& value : {Printed{8, 97, "Celle"}, Printed{10, 65, "Erika Muster"}, Printed{11, 65, "Gartenweg 3"},
                               Printed{13, 65, "12347 Musterstadt"}})
    expectAt(pages[0], value.row, value.column, value.text, "SCHECK");
}

// The case in work area 1, its first insurance line, if any, in work area 2.
void openCase() {
  rt::db::select(tables::kInsuranceLineArea);
  tables::DBaufmachen("vv", "xvvauf", "S");
  static_cast<void>(rt::db::current().seek(rt::Value("  4711")));
  rt::db::select(tables::kCaseArea);
  tables::DBaufmachen("best", "xauftrnr", "S");
  ASSERT_TRUE(rt::db::current().seek(rt::Value("  4711")));
}

// The insurer letter of the claims dialog (Alt+G) on the line printer: the
// insurer and the policy of the line, the deceased, the firm's account.
TEST_F(FreshForms, TheInsurerLetterPrintsTheLineTheCaseAndTheFirmsAccount) {
  append("vv", {{{"AUFTRNR", 4711.0},
                 {"BB", "1"},
                 {"VERSKZ", "AOK"},
                 {"NAME1", "AOK Niedersachsen"},
                 {"STRASSE", "Am Markt 1"},
                 {"PLZ_ORT", "12345 Kestorf"},
                 {"POL_BETRAG", 3000.0},
                 {"UEB1", "Sterbegeld aus Vertrag 815"},
                 {"ANL1", "Sterbeurkunde"}}});
  openCase();
  print::BlattDR_("Bl_v");
  const auto places = hpPlaces(recorder_->lineBytes());
  const std::pair<std::pair<int, int>, std::string> expected[] = {
      {{2, 5}, "Bestattungen Hohlweg"},
      {{9, 5}, "AOK Niedersachsen"},
      {{13, 5}, "12345 Kestorf"},
      {{13, 50}, "Celle, den"},
      {{16, 17}, "Hans M\x81ller"},
      {{21, 5}, "Sterbegeld aus Vertrag 815"},
      {{29, 10}, "Kreissparkasse Celle"},
      {{30, 10}, "Konto 98765432, BLZ 25750001"},
      {{32, 37}, "3000.00"},
      {{44, 5}, "Sterbeurkunde"},
  };
  for (const auto& [where, text] : expected) {
    ASSERT_TRUE(places.contains(where)) << where.first << "," << where.second;
    EXPECT_EQ(rt::trim(places.at(where)), text) << where.first << "," << where.second;
  }
}

// The invoice form of the invoice editor (Alt+G) on the page printer: the
// questions of its prompt table and the form's elements confirmed, the lines
// of the editor's copy in their groups with the sums and the VAT.
TEST_F(FreshForms, TheInvoiceFormPrintsTheLinesTheSumsAndTheFirmsAccount) {
  printToPdf();
  {
    // The font record in the rows and columns the PDF is read back in.
    rt::db::WorkArea& commands = rt::db::area(rt::db::freeArea());
    ASSERT_TRUE(commands.use("C:\\QIRA\\drubef"));
    commands.goBottom();
    ASSERT_TRUE(commands.lock());
    commands.put("HPRES5", "100150050025");
    commands.close();
  }
  append("auftr", {{{"AUFTRNR", 4711.0},
                    {"KENNZ", "1"},
                    {"RN", " "},
                    {"MWST_SCHL", "3"},
                    {"BEZEICH", "Eichensarg"},
                    {"BETRAG", 2327.43},
                    {"BETRAGEU", 1190.0}},
                   {{"AUFTRNR", 4711.0},
                    {"KENNZ", "2"},
                    {"RN", " "},
                    {"BEZEICH", "Friedhofsgebühr"_cp850},
                    {"BETRAG", 586.75},
                    {"BETRAGEU", 300.0}}});
  openCase();
  // As the invoice editor leaves them: the stored lines, and the scratch copy it printed from.
  rt::db::select(tables::kOrderLineArea);
  tables::DBaufmachen("auftr", "xaufauf", "S");
  rt::db::select(tables::kScratchLineArea);
  tables::DBaufmachen("auftr", "", "S", "auf3");
  rt::db::select(tables::kCaseArea);
  shell::EUROV();
  gui::application();
  gui::DialogScript script;
  for (int window = 0; window < 2; ++window)
    script.then("fieldCorrection", [](QWidget& window) { gui::press(window, rt::gui::fKey(10)); });
  QWidget owner;
  const std::optional<double> total = print::BlattDRG("Bl_r", &owner);
  EXPECT_TRUE(script.done());
  ASSERT_TRUE(total.has_value());
  EXPECT_EQ(*total, 1490);
  const auto pages = pdfPages(pdfFolder() / "print-0001.pdf");
  ASSERT_EQ(pages.size(), 1u);
  // The lines of a group run on below the row before; amounts stand right-aligned.
  const Printed expected[] = {{2, 5, "Bestattungen Hohlweg"},
                              {10, 5, "Erika Muster"},
                              {17, 50, "Auftrags-Nr.:"},
                              {17, 64, "4711"},
                              {19, 17, "Hans Müller"_cp850},
                              {21, 5, "Eichensarg"},
                              {21, 61, "1190.00"},
                              {23, 5, "Summe unserer Leistungen"},
                              {25, 5, "In Ihrem Namen und"},
                              {27, 5, "Friedhofsgebühr"_cp850},
                              {27, 62, "300.00"},
                              {29, 5, "Gesamtbetrag"},
                              {29, 61, "1490.00"},
                              {31, 5, "Im Rechnungsbetrag"},
                              {31, 55, "190.00"},
                              {35, 5, "Kreissparkasse Celle"},
                              {36, 5, "Konto 98765432, BLZ 25750001"}};
  for (const Printed& value : expected) expectAt(pages[0], value.row, value.column, value.text, "Bl_r");
}

// Every help file the program opens shows its text, none the notice of a
// missing one.
TEST_F(FreshForms, EveryHelpFileOpensWithItsText) {
  gui::application();
  for (const char* file :
       {"f1.dbf", "f1_MA.dbf", "f1_AE.dbf", "f1_AK.dbf", "f1_AL.dbf", "f1_FV.dbf", "f1_ModA.dbf", "f1_r3.dbf",
        "f1_R5.dbf", "f1_SE.dbf", "f1_TE.dbf", "f1_VE.dbf", "f1_56.dbf", "F1_trans.DBF"}) {
    std::string text, notice;
    gui::DialogScript script;
    script.then("modalDialog", [&](QWidget& window) {
      auto* editor = gui::find<QPlainTextEdit>(window, "editor");
      text = editor->toPlainText().toStdString();
      notice = editor->placeholderText().toStdString();
      gui::press(window, rt::gui::kEsc);
    });
    QWidget owner;
    dialogs::F1("C:\\QIRA\\" + std::string(file), "Bedienungshinweise", &owner, 680, 460);
    EXPECT_TRUE(text.starts_with("BEDIENUNGSHINWEISE - ")) << file;
    EXPECT_EQ(notice, "") << file;
  }
}

// The dunning letters of case 4711 on an installation completed from the firm
// file: each level prints its own template's text with the placeholders
// filled.
class FreshDunning : public letters::testing::DunningTest {
 protected:
  // The templates call the printing routines by name, as the program has them.
  explicit FreshDunning(const shell::Firm& firm = exampleFirm()) {
    print::registerPrint();
    completeInstallation(firm);
    printToPdf();
  }

  static void print(QWidget& window) {
    gui::click(*gui::find<QPushButton>(window, "print"));
    QApplication::processEvents();
  }

  // The first level's letter printed from the dunning dialog, into print-0001.pdf.
  static void printReminder() {
    gui::DialogScript script;
    script.then("dunningDialog", [](QWidget& window) {
      print(window);
      gui::press(window, rt::gui::kEsc);
    });
    EXPECT_TRUE(letters::Mahnung(nullptr));
    EXPECT_TRUE(script.done());
  }

  std::filesystem::path printed(int number) const {
    char name[32];
    std::snprintf(name, sizeof name, "print-%04d.pdf", number);
    return pdfFolder() / name;
  }
  std::string pdfText(int number) {
    std::string words;
    for (const auto& [word, place] : pdfWords(printed(number))) words += word + " ";
    return words;
  }
};

// The reminder of a firm with a long name, "&" and umlauts, signed with its
// whole name, every word on the page.
class LongFirmDunning : public FreshDunning {
 protected:
  LongFirmDunning() : FreshDunning(firmOf(QIRA_LONG_FIRM_FILE)) {}
};

TEST_F(LongFirmDunning, TheReminderIsSignedWithTheFirmsWholeName) {
  printReminder();
  const std::filesystem::path pdf = pdfFolder() / "print-0001.pdf";
  const auto words = pdfWords(pdf);
  for (const char* word : {"Jürgen", "Wöltje", "&amp;", "Söhne"}) EXPECT_TRUE(words.contains(word)) << word;
  EXPECT_EQ(forms::testing::wordsOffPage(pdf), std::vector<std::string>{});
}

TEST_F(FreshDunning, EveryLevelPrintsItsText) {
  gui::DialogScript script;
  script.then("dunningDialog", [](QWidget& window) {
    print(window);
    gui::click(*gui::find<QPushButton>(window, "preview2"));
  });
  script.then("dunningDialog", [](QWidget& window) {
    print(window);
    gui::click(*gui::find<QPushButton>(window, "preview3"));
  });
  script.then("dunningDialog", [](QWidget& window) {
    print(window);
    gui::press(window, rt::gui::kEsc);
  });
  EXPECT_TRUE(letters::Mahnung(nullptr));
  EXPECT_TRUE(script.done());
  // The last level opens once a third dunning letter is on file.
  rt::db::area(tables::kDunningLetterArea).close();
  append("MAHNUNG", {{{"AUFTRNR", 4711}, {"MAHN_ART", "3. MAHNUNG"}}});
  script.then("dunningDialog", [](QWidget& window) {
    print(window);
    gui::press(window, rt::gui::kEsc);
  });
  EXPECT_TRUE(letters::Mahnung(nullptr));
  EXPECT_TRUE(script.done());

  const struct {
    const char* level;
    const char* words;
  } levels[] = {{"ERINNERUNG", "Trauerzeit"},
                {"1. MAHNUNG", "Zahlungseingang"},
                {"2. MAHNUNG", "fordern"},
                {"3. MAHNUNG", "Mahnverfahren"}};
  for (int n = 1; n <= 4; ++n) {
    const std::string text = pdfText(n);
    const auto& level = levels[n - 1];
    EXPECT_NE(text.find(std::string(level.level).substr(std::string(level.level).find(' ') + 1)), std::string::npos)
        << level.level;
    EXPECT_NE(text.find(level.words), std::string::npos) << level.level << ": " << text;
    EXPECT_NE(text.find("Brenner"), std::string::npos) << level.level << ": the deceased's name filled in";
    EXPECT_NE(text.find("4711"), std::string::npos) << level.level;
    EXPECT_EQ(text.find('$'), std::string::npos) << level.level << ": " << text;
    EXPECT_TRUE(drawsPicture(printed(n))) << level.level;
  }
}

// A deceased whose first name is not known is named after "von" by one blank.
TEST_F(FreshDunning, TheTemplatesNameADeceasedWithoutAFirstNameWithoutABlankForIt) {
  writeCase({{"VORNAME", ""}});
  const letters::DialogValues values("  4711");
  for (const char* file : {"ERINNER.txt", "MAHNUNG1.txt", "MAHNUNG2.txt", "MAHNUNG3.txt"}) {
    const std::string text = letters::VorText(file);
    EXPECT_NE(text.find("von Brenner\r\n"), std::string::npos) << file << ": " << text;
  }
}

// The shipped letters name the period the clerk gives, at the level it is
// given on and at the next one the clerk turns to.
TEST_F(FreshDunning, ThePaymentTargetIsThePeriodTheDialogHolds) {
  gui::DialogScript script;
  script.then("dunningDialog", [](QWidget& window) {
    auto* period = gui::find<QLineEdit>(window, "period");
    period->setFocus();
    period->selectAll();  // as Tab enters it
    gui::type(window, "21");
    gui::press(window, rt::gui::kTab);
    print(window);
    gui::click(*gui::find<QPushButton>(window, "preview2"));
  });
  script.then("dunningDialog", [](QWidget& window) {
    print(window);
    gui::press(window, rt::gui::kEsc);
  });
  EXPECT_TRUE(letters::Mahnung(nullptr));
  EXPECT_TRUE(script.done());
  for (int n = 1; n <= 2; ++n) {
    const std::string text = pdfText(n);
    EXPECT_NE(text.find((rt::today() + 21).text()), std::string::npos) << text;
    EXPECT_EQ(text.find((rt::today() + 10).text()), std::string::npos) << text;
  }
}

// Three new firms: one with its account, IBAN, BIC, VAT number and a branch,
// one with a long name, a short name of 20 characters, a tax number and a
// partner paid by IBAN, and one that gave no bank data.
const char* const kNewFirms[] = {
    "Name=Bestattungshaus Kämpfer-Schönborn & Söhne GmbH\nStraße=Wolfenbütteler Straße 112\nPLZ=38102\n"
    "Ort=Braunschweig\nTelefon=(0531) 7 77 12 30\nBank=Volksbank Braunschweig Süd\nKonto=1234567\n"
    "BLZ=27092555\nIBAN=DE18270925550001234567\nBIC=VBBLDE21XXX\nUSt-IdNr=DE136695976\n"
    "Filiale=WF;4;38300 Wolfenbüttel;Lange Herzogstraße 9;(05331) 4 12 13\n",
    "Name=Bestattungsinstitut Kämpfer-Schönborn & Söhne e.K\nStraße=Am Bruchtor 3a\n"
    "PLZ=38100\nOrt=Braunschweig\nTelefon=(0531) 1 23 45\nBank=Sparkasse Braunschweig-Peine\n"
    "Konto=9876543210\nBLZ=27092555\nIBAN=DE04 2709 2555 9876 5432 10\nBIC=SPBPDE21XXX\n"
    "Steuernummer=14/200/12345\nKurzname=Kämpfer-Schönborn&Sö\nPartner-Kontoinhaber=Vorsorge-Treuhand e.V.\n"
    "Partner-IBAN=DE70 2606 2433 0600 1234 56\nPartner-BIC=GENODEF1KES\nPartner-Name=Vorsorge-Treuhand\n",
    "Name=Bestattungen Ohnekonto\nStraße=Markt 1\nPLZ=38100\nOrt=Braunschweig\n",
};

// The words of a PDF in the order read, one blank between them.
std::string flatText(const std::filesystem::path& pdf) {
  std::string text;
  for (const char c : rt::os::testing::commandOutput("pdftotext '" + pdf.string() + "' -")) {
    const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (!blank)
      text += c;
    else if (!text.empty() && text.back() != ' ')
      text += ' ';
  }
  return text;
}

// The pages of a PDF that carry a picture, from 1.
std::vector<int> picturePages(const std::filesystem::path& pdf) {
  std::istringstream list(rt::os::testing::commandOutput("pdfimages -list '" + pdf.string() + "'"));
  std::vector<int> pages;
  std::string line;
  for (int skip = 0; skip < 2 && std::getline(list, line); ++skip) {
  }
  for (int page; list >> page && std::getline(list, line);) pages.push_back(page);
  return pages;
}

class FreshLetterhead : public FreshForms, public ::testing::WithParamInterface<const char*> {
 protected:
  FreshLetterhead() : FreshForms(shell::parseFirm(GetParam())) {}
};

INSTANTIATE_TEST_SUITE_P(NewFirms, FreshLetterhead, ::testing::ValuesIn(kNewFirms));

class PartnerStatement : public FreshForms {
 protected:
  PartnerStatement() : FreshForms(shell::parseFirm(kNewFirms[1])) {}
};

// The invoice from the invoice editor, its letterhead proposed and taken, and
// the statement of costs print on the page printer with the firm's letterhead
// over their first page, every word clear of its head and foot and on the page.
TEST_P(FreshLetterhead, TheInvoiceAndTheStatementPrintOnTheFirmsLetterhead) {
  printToPdf();
  append("auftr",
         {{{"AUFTRNR", 4711.0}, {"RN", " "}, {"MWST_SCHL", "3"}, {"BEZEICH", "Eichensarg"}, {"BETRAGEU", 1190.0}},
          {{"AUFTRNR", 4711.0}, {"RN", "0"}, {"MWST_SCHL", "3"}, {"BEZEICH", "Trauerfeier"}, {"BETRAGEU", 250.0}},
          {{"AUFTRNR", 4711.0}, {"RN", "A"}, {"BEZEICH", "Friedhofsgebühr"_cp850}, {"BETRAGEU", 300.0}}});
  openCase();
  // As the invoice editor leaves them: the stored lines, and the scratch copy it printed from.
  rt::db::select(tables::kOrderLineArea);
  tables::DBaufmachen("auftr", "xaufauf", "S");
  rt::db::select(tables::kScratchLineArea);
  tables::DBaufmachen("auftr", "", "S", "auf3");
  rt::db::select(tables::kCaseArea);
  shell::EUROV();
  print::setValue("cLPT", "LPTA");
  gui::application();
  std::string proposed;
  gui::DialogScript script;
  script.then("fieldCorrection", [&proposed](QWidget& window) {
    proposed = gui::find<QLineEdit>(window, "field4")->text().toStdString();
    gui::press(window, rt::gui::fKey(10));
  });
  QWidget owner;
  invoiceprint::Rechdruni("  4711", "HP", "15.03.2024", "J", 1, &owner);
  EXPECT_TRUE(script.done());
  EXPECT_EQ(proposed, "BRIEFKOP.BMP");
  // The statement as the order control prints it, from the case's tables.
  rt::db::closeAll();
  rt::memvars().set("schdat", "1111110");
  tables::DATEI();
  rt::db::select(tables::kCaseArea);
  ASSERT_TRUE(rt::db::current().seek(rt::Value("  4711")));
  invoiceprint::Rechdr2uni("  4711", "K", "15.03.2024", 1);
  const std::string shortName = rt::cp850ToUtf8(shell::firmShortName());
  const struct {
    const char* file;
    const char* words;
  } prints[] = {{"print-0001.pdf", "Eichensarg"}, {"print-0002.pdf", "Vorfinanzierung"}};
  for (const auto& print : prints) {
    const std::filesystem::path pdf = pdfFolder() / print.file;
    SCOPED_TRACE(print.file);
    EXPECT_EQ(picturePages(pdf), std::vector<int>{1});
    EXPECT_EQ(forms::testing::wordsOnLetterhead(pdf), std::vector<std::string>{});
    EXPECT_EQ(forms::testing::wordsOffPage(pdf), std::vector<std::string>{});
    EXPECT_NE(flatText(pdf).find(print.words), std::string::npos);
    // Kept to be looked at.
    const std::string firmNumber = GetParam() == kNewFirms[0] ? "1" : "2";
    std::filesystem::copy_file(pdf, gui::artefactPath("letterhead-" + firmNumber + "-" + print.file),
                               std::filesystem::copy_options::overwrite_existing);
  }
  // The statement's rows name the firm by its whole short name.
  const std::string statement = flatText(pdfFolder() / "print-0002.pdf");
  EXPECT_NE(statement.find("Rechnung-Fa. " + shortName + " - Leistung III, Vorfinanzierung"), std::string::npos)
      << statement;
}

// The statement on the partner's account, printed as the order control
// prints it: the partner's account to pay to, the firm's tax number, none of
// the firm's own account, the letterhead's head and no foot; a long article
// line ends a blank before the currency.
TEST_F(PartnerStatement, NamesThePartnersAccountAndTheFirmsTaxNumber) {
  printToPdf();
  append("auftr",
         {{{"AUFTRNR", 4711.0}, {"RN", " "}, {"MWST_SCHL", "3"}, {"BEZEICH", "Eichensarg"}, {"BETRAGEU", 1190.0}},
          {{"AUFTRNR", 4711.0},
           {"RN", "3"},
           {"BEZEICHF1", "Grabmal Muschelkalk Sandstein-Würzburg"_cp850},
           {"BEZEICHF2", "Reihe 12 Nr. 345"},
           {"BETRAGEU", 640.0}}});
  openCase();
  shell::EUROV();
  rt::db::closeAll();
  rt::memvars().set("schdat", "1111110");
  tables::DATEI();
  rt::db::select(tables::kCaseArea);
  ASSERT_TRUE(rt::db::current().seek(rt::Value("  4711")));
  ASSERT_TRUE(rt::db::current().lock());
  rt::db::current().put("KONTO", "2");
  rt::db::current().unlockAll();
  invoiceprint::Rechdr2uni("  4711", "K", "15.03.2024", 1);
  const std::filesystem::path pdf = pdfFolder() / "print-0001.pdf";
  std::filesystem::copy_file(pdf, gui::artefactPath("statement-partner.pdf"),
                             std::filesystem::copy_options::overwrite_existing);
  const std::string text = flatText(pdf);
  for (const char* words :
       {"Restbetrag:", "1830.00", "schuldbefreiender Wirkung auf das Konto:", "Kontoinhaber: Vorsorge-Treuhand e.V.",
        "IBAN: DE70 2606 2433 0600 1234 56", "BIC: GENODEF1KES", "Steuernummer 14/200/12345"})
    EXPECT_NE(text.find(words), std::string::npos) << words << " in " << text;
  EXPECT_EQ(text.find("DE04"), std::string::npos) << "the firm's own IBAN: " << text;
  EXPECT_EQ(forms::testing::wordsOnLetterhead(pdf), std::vector<std::string>{});
  EXPECT_EQ(forms::testing::wordsOffPage(pdf), std::vector<std::string>{});

  // The head of the letterhead is drawn, its foot is not.
  const std::string stem = (pdfFolder() / "statement").string();
  rt::os::testing::commandOutput("pdftoppm -r 30 -gray -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + stem + "'");
  const QImage page = QImage(QString::fromStdString(stem + ".pgm")).convertToFormat(QImage::Format_Grayscale8);
  ASSERT_FALSE(page.isNull());
  const auto inked = [&page](int fromMillimetre, int toMillimetre) {
    int dark = 0;
    for (int y = fromMillimetre * page.height() / 297; y < toMillimetre * page.height() / 297; ++y)
      for (int x = 0; x < page.width(); ++x) dark += page.constScanLine(y)[x] < 128;
    return dark;
  };
  EXPECT_GT(inked(0, 25), 100) << "the letterhead's head";
  EXPECT_EQ(inked(266, 297), 0) << "the letterhead's foot";

  // "...Würz-Reihe 12 Nr.", cut after its last whole word, ends a column before "EUR" on its row.
  const std::string boxes = rt::os::testing::commandOutput("pdftotext -bbox -f 1 -l 1 '" + pdf.string() + "' -");
  const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
  std::optional<std::pair<double, double>> cut;  // its right end and top
  double currency = 0;
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it) {
    if ((*it)[4] == "Nr.") cut = {std::stod((*it)[3]), std::stod((*it)[2])};
    if ((*it)[4] == "EUR" && cut && std::abs(std::stod((*it)[2]) - cut->second) < 1) currency = std::stod((*it)[1]);
  }
  ASSERT_TRUE(cut) << boxes;
  ASSERT_GT(currency, 0) << boxes;
  EXPECT_GE(currency - cut->first, 6.0) << "a blank before the currency";
}

// The reminder of a new firm names its account and IBAN.
class FreshFirmDunning : public FreshDunning, public ::testing::WithParamInterface<const char*> {
 protected:
  FreshFirmDunning() : FreshDunning(shell::parseFirm(GetParam())) {}
};

INSTANTIATE_TEST_SUITE_P(NewFirms, FreshFirmDunning, ::testing::ValuesIn(kNewFirms));

TEST_P(FreshFirmDunning, TheReminderNamesTheFirmsAccount) {
  printReminder();
  const shell::Firm firm = shell::parseFirm(GetParam());
  const std::string text = flatText(pdfFolder() / "print-0001.pdf");
  const std::vector<std::string> named =
      firm.iban.empty()
          ? std::vector<std::string>{"Auftragsnummer zu begleichen. Für unsere Bankverbindung"}
          : std::vector<std::string>{"auf unser Konto zu überweisen: " + rt::cp850ToUtf8(firm.bank),
                                     "Konto " + firm.account, "BLZ " + firm.bankCode, "IBAN " + firm.iban};
  for (const std::string& words : named) EXPECT_NE(text.find(words), std::string::npos) << words << " in " << text;
  EXPECT_EQ(forms::testing::wordsOffPage(pdfFolder() / "print-0001.pdf"), std::vector<std::string>{});
}

// The reminder asks for money: it stands on the new firm's letterhead, clear
// of its head and foot, and its running text keeps one size, with a long
// name too, the amount's phrase whole on its line.
TEST_P(FreshFirmDunning, TheReminderStandsOnTheLetterheadInOneSize) {
  writeCase({{"VORNAME", "Karl-Heinz Friedrich Wilhelm"}, {"NAME", "Brenner-Lüdenscheid"_cp850}});
  printReminder();
  const std::filesystem::path pdf = printed(1);
  EXPECT_TRUE(drawsPicture(pdf));
  EXPECT_EQ(forms::testing::wordsOnLetterhead(pdf), std::vector<std::string>{});

  const std::string boxes = rt::os::testing::commandOutput("pdftotext -bbox '" + pdf.string() + "' -");
  const std::regex word(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re");
  std::map<std::string, std::pair<double, double>> boxOf;  // top and height where a word first stands
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it)
    boxOf.emplace((*it)[3], std::make_pair(std::stod((*it)[1]), std::stod((*it)[2]) - std::stod((*it)[1])));
  for (const char* running : {"Trauerzeit", "Brenner-Lüdenscheid", "Betrag", "Angabe", "Ratenzahlung"}) {
    ASSERT_TRUE(boxOf.contains(running)) << running << " in " << boxes;
    EXPECT_NEAR(boxOf[running].second, boxOf["Trauerzeit"].second, 0.01) << running;
  }
  EXPECT_NEAR(boxOf["Betrag"].first, boxOf["noch"].first, 0.01) << "one line";
}

}  // namespace
}  // namespace setup
