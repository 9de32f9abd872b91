/*
 * Builds a modal form of up to seven captioned text rows, plus three date rows when `dates` is
 * given, and runs it until it closes. OK, F10 and Enter in the last field lead to the same action,
 * which copies the fields into `values` and `dates`; Esc closes without copying. The handlers
 * capture locals by reference, so they depend on run() executing inside this function.
 */
#include "dialogs/value_form.h"

#include <array>

#include "dialogs/ak_dialog.h"
#include "dialogs/highlight.h"
#include "dialogs/modal_dialog.h"
#include "dialogs/value_names.h"
#include "rt/core/clock.h"
#include "rt/core/codepage.h"
#include "rt/core/date.h"
#include "rt/core/memvars.h"
#include "rt/gui/focus_order.h"
#include "rt/gui/gui.h"

namespace dialogs {

using namespace rt::literals;
using rt::gui::cut;
using rt::gui::Event;

namespace {

constexpr std::size_t kCaptionRows = 7;
constexpr std::size_t kDateRows = 3;

std::string valueText(const rt::Value& value) { return value.isText() ? value.text() : std::string(); }

}  // namespace

bool ModaldialogA(const std::vector<std::string>& captions, std::string_view title, QWidget* owner, int width,
                  int height, rt::Array& values, const FormDates* dates) {
  using namespace rt::gui;
  // Measures are meant for a desktop 800 wide: at 1600 the factor is 2, and a field 24 high
  // becomes 48.
  const double s = desktopSize().width / 800.0;
  const auto scaled = [s](double value) { return cut(value * s); };
  std::size_t shown = 0;
  // Only captions with text get a row. Two of them with a height of 100 make a form 200 high.
  for (std::size_t k = 0; k < std::min(captions.size(), kCaptionRows); ++k) shown += !captions[k].empty();
  const int formHeight = height + 50 + 25 * static_cast<int>(shown);

  Size ownerArea = owner != nullptr ? Size{owner->width(), owner->height()} : desktopSize();
  AKDialog window(owner,
                  {cut((ownerArea.width - width) / 2.0), cut((ownerArea.height - formHeight + scaled(20)) / 2.0)},
                  {width, formHeight});
  window.setObjectName(QStringLiteral("valueForm"));
  window.setTitle(title);
  window.setMinimizeButton(false);
  window.setMaximizeButton(false);

  int row = 1;
  // Heights count from the bottom edge, so a higher row number lies lower: at factor 1 in a form
  // 200 high, row 1 is at 125 and row 2 at 100.
  const auto rowY = [&] { return cut(formHeight - 50 - 25 * row * s); };
  const auto caption = [&](std::string_view text, int labelWidth) {
    return new Label(&window, {scaled(12), rowY()}, {scaled(labelWidth), scaled(24)}, text);
  };
  // The search text is in code page 850, so the title must be in it too for the umlaut to match.
  if (title.find("Daten übertragen"_cp850) == std::string_view::npos) {
    caption("(Hilfe mit F1)", 130);
    row = 2;
    caption("Anzahl der Ausdrucke:", 130);
  } else {
    // The question stands in the form, not only in a title bar that a window manager may shorten or leave out.
    caption(title, 250)->setObjectName(QStringLiteral("question"));
  }
  // Places are fixed: 0 to 6 for the captions, 7 to 9 for the dates. A skipped caption leaves a
  // null pointer, so the loops over the fields must test for it.
  std::array<EntryField*, kCaptionRows + kDateRows> fields{};
  const auto addRow = [&](std::size_t place, std::string_view text, std::string_view preset, int fieldWidth) {
    ++row;
    caption(std::string(text) + " :", 100);
    auto* field = new EntryField(&window, {scaled(120), rowY()}, {scaled(fieldWidth), scaled(24)});
    field->setObjectName(QStringLiteral("field%1").arg(place + 1));
    field->setTabStop(true);
    highlightOnFocus(*field);
    field->setData(preset);
    fields[place] = field;
  };
  // A caption without an entry in `values` starts with an empty field.
  for (std::size_t k = 0; k < std::min(captions.size(), kCaptionRows); ++k)
    if (!captions[k].empty()) addRow(k, captions[k], k < values.size() ? valueText(values[k]) : std::string(), 20);
  if (dates != nullptr) {
    addRow(7, "Datum", dates->date, 65);
    addRow(8, "Zahl-Datum", dates->payment, 65);
    addRow(9, "Skonto-Datum", dates->discount, 65);
  }
  auto* ok = new PushButton(&window, {(width - scaled(72)) / 2, scaled(12)}, {scaled(72), scaled(24)}, "OK");
  ok->setObjectName(QStringLiteral("ok"));
  bool confirmed = false;
  ok->setAction([&] {
    confirmed = true;
    for (std::size_t k = 0; k < kCaptionRows; ++k) {
      if (fields[k] == nullptr) continue;
      // The array grows only as far as needed: with one entry present, place 3 makes it four long.
      // Entries of skipped captions are not overwritten.
      if (values.size() <= k) values.resize(k + 1);
      values[k] = rt::Value(fields[k]->editBuffer());
    }
    if (dates != nullptr) {
      dates->date = fields[7]->editBuffer();
      dates->payment = fields[8]->editBuffer();
      dates->discount = fields[9]->editBuffer();
    }
    window.postClose();
  });
  for (EntryField* field : fields)
    if (field != nullptr) {
      enterPart(*field);
      break;
    }
  EntryField* lastField = nullptr;
  for (EntryField* field : fields)
    if (field != nullptr) lastField = field;

  // Once changed, the first date counts as changed for every later move out of it.
  bool firstDateChanged = false;
  if (dates != nullptr) {
    // Qt sends textEdited for the user's edits but not for text set by the program, so the preset
    // does not count as a change.
    QObject::connect(fields[7], &QLineEdit::textEdited, [&] { firstDateChanged = true; });
    setFocusLossHandler(*fields[7], [&](QWidget& field) {
      DeHiliteSle(field);
      std::optional<rt::Date> first = rt::parseDate(fields[7]->editBuffer(), rt::today());
      // An unreadable or empty first date leaves the other two as they are.
      if (!firstDateChanged || !first || first->empty()) return;
      // Payment falls 14 days after the first date and discount 8: 1 March gives 15 March and 9
      // March.
      fields[8]->setData((*first + 14).text());
      fields[9]->setData((*first + 8).text());
    });
  }

  window.setEventHandler([&](const Event& event) {
    if (event.code != Event::kKeyboard) return;
    int key = event.key;
    if (key == kEsc) {
      // In a form without fields lastField is null; the test of the target keeps a null target
      // from matching it.
      window.postClose();
    } else if (key == kEnter && event.target != nullptr && event.target == lastField) {
      // Enter in the last field answers the form, as OK does.
      window.postActivation(ok);
      window.dropKey();
    } else if (key == fKey(10)) {
      window.postActivation(ok);
    } else if (key == fKey(1)) {
      Modaldialog(rt::memvars().text(var::cDatver) + "f1_ModA.dbf", "Bedienungshinweise", &window, scaled(600),
                  scaled(480));
    }
  });
  window.run();
  // Stays false unless the OK action ran, so the caller can tell an answer from a closed form.
  return confirmed;
}

}  // namespace dialogs
