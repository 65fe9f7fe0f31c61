#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

#include "port/appkit.h"
#include "port/dispatch.h"
#include "port/runloop.h"

namespace port::appkit {
namespace {

void PostToQt(dispatch::Block block) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(app, std::move(block), Qt::QueuedConnection);
}

void PumpQt(int ms) {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
}

}  // namespace

bool HasQtApplication() { return QCoreApplication::instance() != nullptr; }

bool InstallQtMainQueue() {
  if (!HasQtApplication()) return false;
  dispatch::SetMainQueuePoster(PostToQt);
  SetMainLoopPump(PumpQt);
  return true;
}

}  // namespace port::appkit
