/*
 * Writes an address either as a letter head into a text file, which is then opened in the
 * configured word processor, or as an envelope straight to the printer. Both ways place their
 * lines by row and column through put and run inside printRetrying, whose result decides between
 * true and false. The letter also draws on the case work area for the deceased and the client, so
 * the case concerned must be current there.
 */
#include <string>

#include "dialogs/window_value.h"
#include "insurance/insurance.h"
#include "insurance/internal/value_names.h"
#include "print/envelope_position.h"
#include "print/greeting.h"
#include "print/print_state.h"
#include "print/print_values.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/joined_parts.h"
#include "rt/db/workareas.h"
#include "rt/gui/message_box.h"
#include "rt/os/commands.h"
#include "tables/work_areas.h"

namespace insurance {

namespace {

using namespace rt::literals;
using rt::Value;

constexpr char kEsc = '\x1b';
constexpr int kSettingsArea = 9;
constexpr std::string_view kLetterFile = "C:\\QIRA\\auftadr.txt";

// The letter file takes the Windows code page while it is written.
class WindowsText {
 public:
  WindowsText() { print::setPrintEncoding(rt::printer::Encoding::Windows1252); }
  // Goes back to Cp850 whatever was set before, so these scopes must not be nested.
  ~WindowsText() { print::setPrintEncoding(rt::printer::Encoding::Cp850); }
  WindowsText(const WindowsText&) = delete;
  WindowsText& operator=(const WindowsText&) = delete;
};

void put(int row, int column, const std::string& text) { print::Sage(row, column, Value(text)); }

void writeLetter(std::string_view name1, std::string_view name2, std::string_view strasse, std::string_view plzOrt) {
  const rt::db::WorkArea& cases = rt::db::area(tables::kCaseArea);
  const auto field = [&cases](const char* name) { return cases.get(name).text(); };
  print::PrintFile file(kLetterFile);
  // Declared after the file and so destroyed before it: the encoding is Cp850 again by the time
  // the file object goes, even when a put throws.
  WindowsText windows;
  put(8, 0, std::string(name1));
  put(9, 0, std::string(name2));
  put(10, 0, std::string(strasse));
  put(12, 0, std::string(plzOrt));
  put(17, 0, std::string(11, '\t') + rt::today().text());
  put(18, 0, "Betr. Sterbefall: ");
  put(18, 20, rt::joinedParts(" ", {field("anrede"), field("vorname"), field("name")}));
  // Neither side is trimmed, so name1 has to begin with the field's text exactly, padding
  // included. An empty text would match every name1.
  const std::string salutation = field("ansp_anr");
  // The case form's letter goes to the client, whose salutation word it starts with.
  if (!name1.starts_with(salutation)) {
    put(19, 0, "Auftraggeber:");
    put(19, 20, rt::joinedParts(" ", {salutation, field("ansp_vname"), field("ansp_name")}));
    put(20, 20, rt::joinedParts(", ", {field("ansp_str"), field("ansp_ort")}));
    // A register address has no salutation of its own, so the greeting is worked out from name1
    // alone.
    put(22, 0, print::greeting({}, name1) + "\r\r");
  } else {
    put(21, 0, print::greeting(salutation, field("ansp_name")) + "\r\r");
  }
}

}  // namespace

// False means that the letter was not written. A word processor that is missing or does not start
// still gives true, because the file is there and the message tells the user where.
bool AdressBrief(std::string_view name1, std::string_view name2, std::string_view strasse, std::string_view plzOrt) {
  if (!print::printRetrying([&] { writeLetter(name1, name2, strasse, plzOrt); })) return false;
  const std::string program = rt::trim(print::textValue(var::cTextProg, ""));
  const std::string where = " Der Brief steht in " + std::string(kLetterFile) + ".";
  QWidget* owner = dialogs::namedWindow(var::oCB);
  // A blank setting would make the letter itself the program to start.
  if (program.empty()) {
    rt::gui::alert(owner, "Kein Textprogramm eingestellt." + where);
  } else if (rt::os::runCommandLine("START " + program + " " + std::string(kLetterFile)) != 0) {
    rt::gui::alert(owner, "Das Textprogramm " + program + " konnte nicht gestartet werden." + where);
  }
  return true;
}

bool AdressKuvert(std::string_view name1, std::string_view name2, std::string_view strasse, std::string_view plzOrt) {
  // Selects the area that is selected already; the scope matters for its end, when the caller's
  // area is current again whatever the position lookup selected.
  rt::db::SelectScope caller(rt::db::selected());
  const print::EnvelopePosition position = print::envelopePosition(kSettingsArea);
  const int row = static_cast<int>(position.row);
  const int column = static_cast<int>(position.column);
  return print::printRetrying([&] {
    print::Drucker_anW(2);
    // The turning commands are the line printer's: a page would show them as text.
    const bool turns = !print::pagePrinterSelected() && print::textValue(var::cDrucker, "HP") == "HP";
    // PCL for landscape; it has to precede the address lines to apply to them.
    if (turns) print::linePrinter().sendControl(std::string{kEsc} + "&l1O");
    int line = row;
    // An empty name2 still takes up its row, so the street and town keep their places.
    for (std::string_view text : {name1, name2, strasse, plzOrt}) put(line++, column, std::string(text));
    // Back to portrait within the same job, so that the printer is not left in landscape for the
    // next one.
    if (turns) print::linePrinter().sendControl(std::string{kEsc} + "&l0O");
    print::NeueSeite();
    print::Drucker_aus();
  });
}

}  // namespace insurance
