/*
 * Opens the window on the shared console, titles it with the program file's base name and
 * firmTitle(), and hands ownership to the caller, who must keep it for as long as the window is to
 * stay.
 */
#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

#include "rt/console/console.h"
#include "rt/gui/console_window.h"
#include "rt/gui/text.h"
#include "shell/firm.h"
#include "shell/startup.h"

namespace shell {

std::unique_ptr<QWidget> ConsoleSetup() {
  auto window =
      std::make_unique<rt::gui::ConsoleWindow>(rt::console::console(), rt::gui::ConsoleWindow::OnClose::EndProgram);
  window->setWindowTitle(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                         rt::gui::toQt(" - " + firmTitle()));
  window->show();
  return window;
}

}  // namespace shell
