#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "invoiceprint/invoiceprint_testing.h"
#include "invoices/editor_dialog.h"
#include "invoices/invoices.h"
#include "rt/db/workareas.h"
#include "rt/gui/gui.h"
#include "rt/gui/gui_testing.h"
#include "rt/gui/keys.h"
#include "rt/os/command_output_testing.h"
#include "rt/printer/system_printers.h"
#include "tables/work_areas.h"

namespace invoiceprint {
namespace {

using rt::gui::testing::find;

// The editors' prints on the page printer, whose PDF folder is a file: the
// print fails at its start until the folder is made one.
class EditorPrint : public testing::PrintRunTest {
 protected:
  EditorPrint() {
    addLines({{{"RN", " "}, {"ZUGR_Z_ST", "1000"}, {"BEZEICH", "Sarg Eiche"}, {"BETRAGEU", 1000}, {"ZEILE", " 1"}},
              {{"RN", "3"}, {"BEZEICHF1", "Kapelle"}, {"BETRAGEU", 30}, {"ZEILE", " 1"}}});
    std::ofstream(root_.path() / "printer.conf") << "PDF=" << folder_.string() << "\n";
    std::ofstream(folder_) << "keine Ablage";
    openCase();
  }

  // The PDF files printed, in the order of their names.
  std::vector<std::filesystem::path> printed() const {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder_))
      for (const auto& file : std::filesystem::directory_iterator(folder_)) files.push_back(file.path());
    std::ranges::sort(files);
    return files;
  }

  // A step that types `copies` into the entry field `field` and takes the window's answers.
  static std::function<void(QWidget&)> typingCopies(const char* field, const char* preset, const char* copies,
                                                    bool byOk) {
    return [=](QWidget& window) {
      auto* entry = find<QLineEdit>(window, field);
      ASSERT_NE(entry, nullptr) << field;
      EXPECT_EQ(entry->text().toStdString(), preset);
      entry->setText(copies);
      if (!byOk) return rt::gui::testing::press(window, rt::gui::fKey(10));
      rt::gui::testing::click(*find<QPushButton>(window, "ok"));
      rt::gui::testing::press(window, rt::gui::kEsc);
    };
  }

  const std::filesystem::path folder_ = root_.path() / "Ausdrucke";
  rt::printer::PrintersScope system_{std::make_shared<rt::printer::SystemPrinters>()};
};

// "Ja" at "Nochmal drucken?" prints what the clerk answered before, one
// copy where one was typed over the two proposed, and asks nothing anew;
// after "Nein" nothing is printed. Either way the editor stays on its line,
// its print button in focus.
TEST_F(EditorPrint, JaAtAFailingPrinterPrintsWhatTheClerkAnsweredAndAsksNothingAnew) {
  const Later invoiceAsked = {{"fieldCorrection", typingCopies("field3", "2", "1", false)}};
  const Later statementAsked = {{"modalDialog",
                                 [](QWidget& window) {
                                   find<QLineEdit>(window, "entry")->setText("1");
                                   rt::gui::testing::click(*find<QPushButton>(window, "ok"));
                                 }},
                                {"valueForm", typingCopies("field1", "2", "1", true)}};
  const struct {
    const char* name;
    const char* window;
    bool (*open)(std::string_view, QWidget*);
    const Later& asked;
    bool mended;          // the folder made one before "Ja"
    const char* printed;  // a text of the print; nullptr: nothing printed
  } cases[] = {
      {"the invoice", "invoiceEditor", invoices::Rech3Eingabe, invoiceAsked, true, "Sarg Eiche"},
      {"the cost statement", "costStatement", invoices::Rech5Eingabe, statementAsked, true, "Kapelle"},
      {"the invoice, the printer failing on", "invoiceEditor", invoices::Rech3Eingabe, invoiceAsked, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder_);
    std::ofstream(folder_) << "keine Ablage";
    std::vector<std::string> said;
    Later later = c.asked;
    later.push_back({"messageBox", [&](QWidget& box) {
                       if (c.mended) std::filesystem::remove(folder_);
                       choosing("yes", &said)(box);
                     }});
    if (!c.mended) later.push_back({"messageBox", choosing("no", &said)});
    later.push_back({"messageBox", choosing("no")});
    EXPECT_TRUE(run(
        c.window, [&c] { return c.open("  4711", nullptr); },
        [](invoices::EditorDialog& editor) {
          const rt::db::RecNo line = rt::db::area(tables::kScratchLineArea).recNo();
          click(editor, "print");
          EXPECT_EQ(rt::db::area(tables::kScratchLineArea).recNo(), line);
          EXPECT_EQ(editor.focusWidget(), &editor.printButton());
          press(editor, rt::gui::kEsc);
        },
        later));
    ASSERT_EQ(said.size(), c.mended ? 1u : 2u);
    for (const std::string& question : said) {
      EXPECT_TRUE(question.starts_with("Nicht gedruckt: ")) << question;
      EXPECT_TRUE(question.ends_with("Nochmal drucken?")) << question;
    }
    const std::vector<std::filesystem::path> files = printed();
    ASSERT_EQ(files.size(), c.printed != nullptr ? 1u : 0u) << "one copy";
    if (c.printed == nullptr) continue;
    const std::string text = rt::os::testing::commandOutput("pdftotext '" + files[0].string() + "' -");
    EXPECT_NE(text.find(c.printed), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace invoiceprint
