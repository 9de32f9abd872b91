#include <QString>
#include <QWidget>

#include "rt/console/console.h"
#include "rt/gui/console_window.h"
#include "rt/os/host.h"
#include "shell/startup.h"

namespace shell {

std::unique_ptr<QWidget> ConsoleSetup() {
  auto window = std::make_unique<rt::gui::ConsoleWindow>(rt::console::console(),
                                                          rt::gui::ConsoleWindow::OnClose::EndProgram);
  window->setWindowTitle(QString::fromStdString(rt::os::programFile().filename().string()) +
                         QStringLiteral(" - Bestattungs-Institut Tiro Vorlandtke Quellbrunn"));
  window->show();
  return window;
}

}  // namespace shell
