// Capdeck: the Qt application, its text table and main queue, then the delegate's launch.
#include <QApplication>

#include "port/appkit.h"
#include "port/dispatch.h"
#include "port/process.h"
#include "shell/tether_application.h"
#include "shell/tether_service_factory.h"
#include "ui/texts.h"

int main(int argc, char** argv) {
  port::process::IgnoreSigpipe();
  QApplication app(argc, argv);
  // The menus stay in the application when its last window closes; the delegate decides the end.
  QApplication::setQuitOnLastWindowClosed(false);
  ui::InstallTexts();
  port::appkit::InstallQtMainQueue();
  shell::TetherApplication tether(&shell::CreateTetherTaskService);
  if (!tether.Launch()) {
    // A failed start has already asked to terminate; let that land.
    QApplication::processEvents();
    return 1;
  }
  const int status = QApplication::exec();
  // The loop has ended: every wait for main is answered from here on, and the queues' threads are
  // joined before the delegate's teardown joins its own.
  port::dispatch::Shutdown();
  return status;
}
