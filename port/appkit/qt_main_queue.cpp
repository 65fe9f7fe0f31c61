// The main queue over Qt: blocks wait in a queue of ours and a posted event (from the main thread)
// or the main loop's wake-up (from any other) asks the main thread to run them. The blocks never travel through Qt's own queue, so every hand-over between threads is
// under our lock (and visible to the thread sanitizer, which does not see inside Qt).
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <atomic>
#include <deque>
#include <mutex>

#include "port/appkit.h"
#include "port/dispatch.h"
#include "port/runloop.h"

namespace port::appkit {
namespace {

std::mutex g_pendingLock;
std::deque<dispatch::Block> g_pending;

void RunPending() {
  for (;;) {
    dispatch::Block block;
    {
      std::lock_guard<std::mutex> g(g_pendingLock);
      if (g_pending.empty()) return;
      block = std::move(g_pending.front());
      g_pending.pop_front();
    }
    block();
  }
}

// Lives on the main thread and runs the pending blocks when asked.
class MainQueueReceiver final : public QObject {
 public:
  static QEvent::Type RunType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  // Any event runs what is pending (an empty queue costs nothing); the event itself, made by the
  // posting thread, is left to Qt.
  bool event(QEvent* e) override {
    RunPending();
    return QObject::event(e);
  }
};

// One receiver for the life of this copy of the file (the main thread outlives every application
// object); the unload guard below deletes it.
std::atomic<QObject*> g_receiver{nullptr};

// Wake-ups from other threads are made under this lock, and closed under it when the application
// goes: the main thread's dispatcher is the application's child, deleted right after its end hook,
// and a wake-up begun before that hook must have finished by then.
std::mutex g_wakeLock;
bool g_wakeOpen = false;  // under g_wakeLock

void CloseWakeUps() {
  std::lock_guard<std::mutex> g(g_wakeLock);
  g_wakeOpen = false;
}

void PostToQt(dispatch::Block block) {
  {
    std::lock_guard<std::mutex> g(g_pendingLock);
    g_pending.push_back(std::move(block));
  }
  std::lock_guard<std::mutex> wake(g_wakeLock);
  if (!g_wakeOpen) return;
  QObject* receiver = g_receiver.load();
  if (!receiver) return;
  if (QThread::currentThread() == receiver->thread()) {
    QCoreApplication::postEvent(receiver, new QEvent(MainQueueReceiver::RunType()));
    return;
  }
  // From another thread only the main loop's wake-up is touched (a write to its wake-up
  // descriptor): Qt's posted-event list is guarded by a lock the thread sanitizer cannot see, and
  // the main loop runs what is pending each time it wakes.
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(receiver->thread()))
    dispatcher->wakeUp();
}

// A loadable module that carries its own copy of this file (the camera access bundle) may be
// unloaded while the application lives: its hook on the application's end and any run event still
// posted to its receiver point into code that is then gone, so both are taken back when this copy's
// statics are destroyed, and the receiver with them (its class is that copy's code, and nothing
// else holds it once the module's statics are gone).
QMetaObject::Connection g_appEnd;
QMetaObject::Connection g_loopEnd;
QMetaObject::Connection g_awake;
struct UnloadGuard {
  ~UnloadGuard() {
    QObject::disconnect(g_appEnd);
    QObject::disconnect(g_loopEnd);
    QObject::disconnect(g_awake);
    CloseWakeUps();
    QObject* receiver = g_receiver.exchange(nullptr);
    if (!receiver) return;
    if (QCoreApplication::instance()) QCoreApplication::removePostedEvents(receiver);
    delete receiver;
  }
};
UnloadGuard g_unloadGuard;

void PumpQt(int ms) {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
}

}  // namespace

bool HasQtApplication() { return QCoreApplication::instance() != nullptr; }

bool InstallQtMainQueue() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  if (!g_receiver.load()) {
    auto* receiver = new MainQueueReceiver;
    receiver->moveToThread(app->thread());
    QObject* none = nullptr;
    if (!g_receiver.compare_exchange_strong(none, receiver)) delete receiver;
  }
  // Blocks posted from other threads run when the main loop wakes.
  QObject::disconnect(g_awake);
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(app->thread()))
    g_awake = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, g_receiver.load(), [] { RunPending(); });
  {
    std::lock_guard<std::mutex> g(g_wakeLock);
    g_wakeOpen = true;
  }
  dispatch::SetMainQueuePoster(PostToQt);
  SetMainLoopPump(PumpQt);
  // Once the application's loop has ended nothing runs what is posted: waits for main answer at
  // once from then on (the loop ends before aboutToQuit is sent), and without the application too.
  QObject::disconnect(g_appEnd);
  QObject::disconnect(g_loopEnd);
  g_loopEnd = QObject::connect(app, &QCoreApplication::aboutToQuit, [] { dispatch::StopMainQueue(); });
  g_appEnd = QObject::connect(app, &QObject::destroyed, [] {
    dispatch::StopMainQueue();
    dispatch::SetMainQueuePoster(nullptr);
    SetMainLoopPump(nullptr);
    CloseWakeUps();
  });
  return true;
}

}  // namespace port::appkit
