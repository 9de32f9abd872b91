/*
 * Shows a semicolon-separated text in a modal dialog and returns one string as the answer. That
 * string starts as what the line splitter left of the text; the key handler may overwrite it while
 * the dialog runs, so a click on OK or a plain close returns the rest. Vertical positions count
 * upwards from the bottom edge.
 */
#include "rt/gui/message_window.h"

#include <QWidget>
#include <vector>

#include "rt/core/value.h"
#include "rt/gui/dialog.h"
#include "rt/gui/keys.h"
#include "rt/gui/label.h"
#include "rt/gui/push_button.h"

namespace rt::gui {

namespace {

constexpr int kNeutral = 7;

// The lines up to the first empty piece; `rest` keeps what follows them.
std::vector<std::string> splitLines(std::string_view text, std::string& rest) {
  std::vector<std::string> lines;
  rest = text;
  for (;;) {
    std::size_t semicolon = rest.find(';');
    std::string line = rest.substr(0, semicolon);
    // The break comes before the rest moves on, so the semicolon that ended the empty piece stays
    // in it: "a;b;;c" gives the lines a and b and leaves ";c".
    if (line.empty()) break;
    lines.push_back(line);
    rest = semicolon == std::string::npos ? std::string() : rest.substr(semicolon + 1);
  }
  return lines;
}

}  // namespace

std::string messageWindow(std::string_view text, std::string_view title, QWidget* owner, Size size,
                          const PresParams& presentation) {
  Size reference = owner != nullptr ? Size{owner->width(), owner->height()} : desktopSize();
  Pos pos{cut((reference.width - size.width) / 2.0), cut((reference.height - size.height + 20) / 2.0)};
  Dialog window(owner, pos, size, presentation);
  window.setObjectName(QStringLiteral("messageWindow"));
  window.setTitle(title);
  window.setTaskListEntry(true);
  window.setMinimizeButton(false);
  window.setMaximizeButton(false);
  setBackground(window, Colour::index(kNeutral));

  std::string answer;
  std::vector<std::string> lines = splitLines(text, answer);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Numbers start at 1, so in a window 300 high the first line sits at 225 - 30 = 195.
    int number = static_cast<int>(i) + 1;
    auto* line = new Label(&window, {20, cut(0.75 * size.height) - 30 * number}, {size.width - 40, 30}, lines[i],
                           Qt::AlignCenter);
    line->setObjectName(QStringLiteral("line%1").arg(number));
  }
  auto* ok = new PushButton(&window, {(window.width() - 72) / 2, 12}, {72, 24}, "OK");
  ok->setObjectName(QStringLiteral("ok"));
  ok->setAction([&window] { window.postClose(); });
  ok->setFocus();

  // OK's action only closes the window, so the handler has to set the answer for these keys
  // itself.
  window.setEventHandler([&](const Event& event) {
    if (event.isKey(kEsc)) answer = "ESC";
    if (event.isKey(kEnter) || event.isKey(fKey(10))) answer = "!";
    if (event.isKey(kEsc) || event.isKey(kEnter) || event.isKey(fKey(10))) {
      window.postActivation(ok);
      window.dropKey();
    }
  });
  window.run();
  return trimRight(answer);
}

}  // namespace rt::gui
