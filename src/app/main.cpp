#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include "rt/core/core.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() +
                        QStringLiteral(" - Bestattungs-Institut Tiro Vorlandtke Quellbrunn"));
  window.show();
  try {
    return application.exec();
  } catch (const rt::ProgramEnd& end) {
    return end.exitCode;
  }
}
