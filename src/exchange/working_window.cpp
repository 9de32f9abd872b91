/*
 * Shows the progress of a long run in a small window of fixed size, without buttons to minimize or
 * maximize it. The constructor only places and prepares it; the first call of show() makes it
 * visible, and later calls replace the text.
 */
#include "exchange/working_window.h"

#include <QWidget>

#include "rt/gui/geometry.h"
#include "rt/gui/label.h"
#include "rt/gui/loop_faults.h"

namespace exchange {

namespace {

// Room for "Bitte warten ... 9.999.999 von 9.999.999".
constexpr rt::gui::Size kSize = {360, 60};

rt::gui::Pos centred(QWidget* owner) {
  if (owner == nullptr) {
    const rt::gui::Size desktop = rt::gui::desktopSize();
    return {(desktop.width - kSize.width) / 2, (desktop.height - kSize.height) / 2};
  }
  const QWidget& window = *owner->window();
  const rt::gui::Pos corner = rt::gui::desktopPosition(window);
  // For an owner 800 wide at x = 100 this gives 100 + (800 - 360) / 2 = 320.
  return {corner.x + (window.width() - kSize.width) / 2, corner.y + (window.height() - kSize.height) / 2};
}

}  // namespace

WorkingWindow::WorkingWindow(std::string_view title, QWidget* owner) : window_(owner, centred(owner), kSize) {
  window_.setObjectName(QStringLiteral("workingWindow"));
  window_.setTitle(title);
  window_.setMinimizeButton(false);
  window_.setMaximizeButton(false);
  window_.setFixedBorder(true);
  line_ = new rt::gui::Label(&window_, {12, (kSize.height - 20) / 2}, {kSize.width - 24, 20}, "", Qt::AlignCenter);
  line_->setObjectName(QStringLiteral("working"));
}

void WorkingWindow::show(const std::string& line) {
  line_->setCaption(line);
  // Not run modal: the run goes on beneath it. It appears with its first line.
  if (!window_.isVisible()) window_.show();
  // The run goes on right after this call, so the new text has to be painted here and not left to
  // a later event loop.
  rt::gui::drawPending();
}

}  // namespace exchange
