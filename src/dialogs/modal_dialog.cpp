/*
 * Builds one modal window whose parts depend on its scaled width and on `lines`, runs it, and
 * returns the text it leaves behind. A window has either an entry field or an editor, and the pick
 * list exists only beside an entry field. The OK action and the event handler share `result` by
 * reference: it starts as the initial text and is replaced when the entry is accepted or
 * cancelled. In text mode the editor's buffer is the answer, whatever closed the window.
 */
#include "dialogs/modal_dialog.h"

#include <QPointer>
#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/ak_dialog.h"
#include "dialogs/highlight.h"
#include "dialogs/internal/case_pick_list.h"
#include "rt/core/collation.h"
#include "rt/expr/registry.h"
#include "rt/gui/focus_order.h"
#include "rt/gui/gui.h"
#include "rt/os/whole_file.h"

namespace dialogs {

using rt::gui::cut;
using rt::gui::Event;

namespace {

enum class Mode { Prompt, PickList, TextFile };

constexpr int kEntryFieldId = 111;
constexpr std::string_view kEditorFont = "10.Times New Roman";
constexpr std::string_view kNoHelp = "Keine Hilfe vorhanden.";
constexpr double kHeadingRow = 22;

// A text to be edited stands under its question and the caller's lines that
// say what its keys do; none over a text without such lines, as a help text.
std::vector<std::string> textHeading(std::string_view title, const rt::Value& lines) {
  std::vector<std::string> heading;
  if (lines.isArray())
    for (const rt::Value& line : lines.elements())
      if (line.isText() && !rt::trim(line.text()).empty()) heading.push_back(line.text());
  // The title joins only when at least one line was kept, so an array of blank lines gives no
  // heading at all.
  if (!heading.empty()) heading.insert(heading.begin(), std::string(title));
  return heading;
}

// Line by line on either printer, sixty lines a page, as one print.
void printText(std::string_view text) {
  constexpr int kLinesPerPage = 60;
  rt::expr::Routines& routines = rt::expr::routines();
  // The whole job is handed over as one routine. It holds `text` as a view and `routines` by
  // reference, so it has to run before this function returns.
  const rt::Value lines = rt::Value::routine([&routines, text](std::vector<rt::Value>&) {
    routines.call("Drucker_anW", {rt::Value(2)});
    int row = 1;
    // The `<=` lets an empty text print one empty line, and a text ending in a line feed a last
    // empty one. At the last line `end` is the text's size, so `start` becomes size + 1 and the
    // loop ends.
    for (std::size_t start = 0; start <= text.size();) {
      std::size_t end = std::min(text.find('\n', start), text.size());
      std::string_view line = text.substr(start, end - start);
      if (line.ends_with('\r')) line.remove_suffix(1);
      // Tested before printing, so a text of exactly sixty lines starts no second page.
      if (row > kLinesPerPage) {
        routines.call("NeueSeite");
        row = 1;
      }
      routines.call("Sage", {rt::Value(row++), rt::Value(1), rt::Value(std::string(line))});
      start = end + 1;
    }
    routines.call("Drucker_aus");
    return rt::Value();
  });
  routines.call("Drucken", {lines});
}

}  // namespace

std::string Modaldialog(std::string_view text, std::string_view title, QWidget* owner, int width, int height,
                        const rt::Value& lines, std::string_view font) {
  using namespace rt::gui;
  // Sizes are laid out for a desktop 800 wide. At 1024 the factor is 1.28, and the limit for the
  // text mode below becomes 576 instead of 450.
  const double nV = desktopSize().width / 800.0;
  const auto scaled = [nV](double value) { return cut(value * nV); };
  // The width decides first: in a wide window `lines` only supplies the heading. In a narrow one
  // an empty array still means the prompt mode, since it is not nil.
  Mode mode = width >= scaled(450) ? Mode::TextFile : lines.isNil() ? Mode::PickList : Mode::Prompt;
  const std::string fileName(text);
  if (mode == Mode::TextFile) {
    // A text box never outgrows the desktop: its text scrolls, its OK stays in sight.
    width = std::min(width, desktopSize().width);
    height = std::min(height, desktopSize().height - kTitleBarRoom);
  }

  Size ownerArea = owner != nullptr ? Size{owner->width(), owner->height()} : desktopSize();
  // Over an owner narrower than the window the offset would turn negative. With an owner 200 wide
  // and a window of 300 the reference is 400, which gives an offset of 50.
  int referenceWidth = ownerArea.width < width ? width + 100 : ownerArea.width;
  AKDialog window(owner, {cut((referenceWidth - width) / 2.0), cut((ownerArea.height - height + scaled(20)) / 2.0)},
                  {width, height});
  window.setObjectName(QStringLiteral("modalDialog"));
  std::string fullTitle(title);
  const bool helpText = rt::upper(text).find(".DBF") != std::string::npos;
  if (helpText) fullTitle += "  -  ALT-D zum Drucken dieses Textes  -  Esc-Taste zum Beenden";
  window.setTitle(fullTitle);
  window.setMinimizeButton(false);
  window.setMaximizeButton(false);
  window.setUpdatesLocked(true);

  // This stays the answer when the close button, or Esc outside the field, ends an entry window.
  std::string result(text);
  const int inner = width - scaled(20);
  ListBox* pickList = nullptr;
  EntryField* entry = nullptr;
  MultiLineField* editor = nullptr;
  if (mode != Mode::TextFile && !title.empty()) {
    // The question stands over its field, not only in a title bar that a
    // window manager may shorten or leave out.
    auto* question = new Label(&window, {scaled(12), scaled(76)}, {inner, scaled(24)}, title);
    question->setObjectName(QStringLiteral("question"));
  }
  if (mode == Mode::PickList) {
    pickList = new ListBox(&window, {scaled(12), scaled(108)}, {inner, height - scaled(144)});
    pickList->setObjectName(QStringLiteral("pickList"));
    pickList->setItems(casePickRows());
    pickList->markItem(1);
  }
  if (mode == Mode::Prompt && lines.isArray()) {
    int number = 0;
    for (const rt::Value& line : lines.elements()) {
      ++number;
      auto* label = new Label(&window, {scaled(12), cut(height - (50 + 25 * number) * nV)}, {inner, scaled(24)},
                              line.isText() ? line.text() : std::string());
      label->setObjectName(QStringLiteral("line%1").arg(number));
    }
  }
  if (mode == Mode::TextFile) {
    // A file that cannot be read is treated like an empty one.
    result = rt::os::readWholeFile(fileName).value_or(std::string());
    const std::vector<std::string> heading = textHeading(title, lines);
    // Under a heading the editor begins right below it.
    const int editorHeight =
        height - (heading.empty() ? scaled(70) : scaled(kHeadingRow * static_cast<double>(heading.size()) + 52));
    // Two rows at scale 1 and height 460 start at 432 and 410. The editor is then 460 - 96 = 364
    // high and ends at 404, just below them.
    for (std::size_t row = 0; row < heading.size(); ++row) {
      auto* label = new Label(&window, {scaled(30), height - scaled(kHeadingRow * static_cast<double>(row + 1) + 6)},
                              {width - scaled(60), scaled(kHeadingRow)}, heading[row]);
      label->setObjectName(row == 0 ? QStringLiteral("question") : QStringLiteral("line%1").arg(row));
    }
    editor = new MultiLineField(&window, {scaled(30), scaled(40)}, {width - scaled(60), editorHeight});
    editor->setObjectName(QStringLiteral("editor"));
    editor->setWordWrap(true);
    // Tab reaches the OK button; the letter's columns are laid out with blanks.
    editor->setTabLeaves(true);
    setBackground(*editor, Colour::index(Colour::kEntryFieldBackground));
    setFontName(*editor, font.empty() ? kEditorFont : font);
    // An empty window would look like a fault; what the firm types over the notice is its help text.
    const bool noHelp = helpText && result.find_first_not_of(" \t\r\n") == std::string::npos;
    editor->setData(noHelp ? std::string() : result);
    // As a placeholder the notice is not part of the buffer, so it is neither saved nor returned.
    if (noHelp) editor->setPlaceholderText(QString::fromLatin1(kNoHelp.data(), kNoHelp.size()));
  } else {
    entry = new EntryField(&window, {scaled(12), scaled(48)}, {inner, scaled(24)});
    entry->setObjectName(QStringLiteral("entry"));
    entry->setTabStop(true);
    setNameId(*entry, kEntryFieldId);
    highlightOnFocus(*entry);
    entry->setData(text);
  }
  window.setUpdatesLocked(false);

  auto* ok = new PushButton(&window, {(width - scaled(72)) / 2, scaled(12)}, {scaled(72), scaled(24)}, "OK");
  ok->setObjectName(QStringLiteral("ok"));
  ok->setAction([&] {
    // The field is read again here, so a click on OK answers with what it holds at that moment,
    // without leading blanks.
    if (entry != nullptr) result = rt::trimLeft(entry->editBuffer());
    window.postClose();
  });
  enterPart(editor != nullptr ? static_cast<QWidget&>(*editor) : *entry);

  // Gives an empty text when no row is marked, as in a list without rows.
  const auto markedNumber = [&] {
    std::vector<int> marked = pickList->markedItems();
    return marked.empty() ? std::string() : pickedCaseNumber(pickList->itemText(marked.front()));
  };
  window.setEventHandler([&](const Event& event) {
    QWidget* target = event.target;
    bool inList = pickList != nullptr && target == pickList;
    bool inEntry = entry != nullptr && target == entry;
    bool inEditor = editor != nullptr && target == editor;
    if (event.code == Event::kDoubleClick && inList) {
      entry->setData(markedNumber());
      result = rt::trimLeft(entry->editBuffer());
      // Ends through the OK button's action, as Enter does, and that action reads the number just
      // copied into the field.
      window.postActivation(ok);
    } else if (event.code == Event::kClick && inList) {
      entry->setData(markedNumber());
    } else if (event.code == Event::kUser && pickList != nullptr) {
      entry->setData(markedNumber());
    }
    if (event.code != Event::kKeyboard) return;
    int key = event.key;
    if (key == kEsc) {
      if (inEntry) {
        entry->setData(" ");
        // `postClose` does not run the OK action, so the answer has to be emptied here.
        result.clear();
      }
      window.postClose();
    } else if (key == kEnter && (inEntry || inList)) {
      result = rt::trimLeft(entry->editBuffer());
      window.postActivation(ok);
      window.dropKey();
    } else if (key == fKey(10)) {
      // Closing without the OK action keeps the leading blanks: "  12" stays "  12", where Enter
      // gives "12".
      if (inEntry || inList) result = entry->editBuffer();
      window.postClose();
    } else if ((key == kDown || key == kUp) && pickList != nullptr && (inEntry || inList)) {
      if (inEntry) pickList->setFocus();
      // The copy into the field is queued, so it reads the mark after the list has handled the
      // arrow key. Copying at once would take the row marked before.
      window.postUserEvent();
    } else if ((key == alt('W') || key == ctrl('W')) && inEditor) {
      result = editor->editBuffer();
      if (!rt::os::writeWholeFile(fileName, result))
        alert(&window, "Der Text konnte nicht in " + fileName + " gespeichert werden.", "Bedienungshinweise");
    } else if (key == alt('D') && inEditor) {
      result = editor->editBuffer();
      printText(result);
    } else if (key >= 32 && key <= 255 && inList) {
      // The field is emptied before the key is posted to it, so a "7" typed on the list gives "7"
      // and is not added to the number copied there.
      entry->setFocus();
      entry->setData("");
      window.postKey(entry, key);
    }
  });
  window.run();
  // This overrides whatever the handler stored, so unsaved edits are returned even after Esc.
  if (editor != nullptr) result = editor->editBuffer();
  return rt::trimRight(result);
}

// The answer is dropped, so edits not saved in the window are lost. `width` must reach the text
// mode's limit: with no lines, a narrower window would open the pick list.
void F1(std::string_view file, std::string_view title, QWidget* owner, int width, int height) {
  Modaldialog(file, title, owner, width, height);
}

}  // namespace dialogs
