/*
 * Runs a private D-Bus daemon and answers on it in place of logind, so that sleep inhibitors and
 * sleep signals can be tested. The constructor starts the daemon, reads its address and registers
 * the service; each Inhibit call is recorded with the read end of a pipe whose write end goes to
 * the caller. Released watches that read end, and the destructor takes everything down, the daemon
 * last.
 */
#include "fake_logind.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QMetaObject>

extern char** environ;

class FakeLogindObject : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() != "Inhibit" || message.arguments().size() != 4) return false;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    {
      // Calls arrive on the object's thread while inhibitors() copies the list on the caller's.
      std::lock_guard<std::mutex> g(lock);
      taken.push_back({message.arguments()[0].toString().toStdString(), message.arguments()[3].toString().toStdString(),
                       fds[0]});
    }
    QDBusUnixFileDescriptor handed(fds[1]);  // keeps a copy of its own
    // Must be closed, or the pipe would keep a writer in this process and Released would never see
    // a hang-up.
    close(fds[1]);
    QDBusConnection(connection).send(message.createReply(QVariant::fromValue(handed)));
    return true;
  }
  std::mutex lock;
  std::vector<FakeLogind::Inhibitor> taken;
};

FakeLogind::FakeLogind() {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>("--session"), const_cast<char*>("--nofork"),
                  const_cast<char*>("--print-address=1"), nullptr};
  const int spawned = posix_spawnp(&daemon_, "dbus-daemon", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // Without this the read below would not see end of file if the daemon exits early.
  close(out[1]);
  if (spawned != 0) {
    daemon_ = -1;
    close(out[0]);
    return;
  }
  std::string line;
  char c;
  pollfd p{out[0], POLLIN, 0};
  while (poll(&p, 1, 5000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  if (line.empty()) return;

  static int count = 0;
  connectionName_ = QStringLiteral("fake-logind-%1").arg(++count);
  QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(line), connectionName_);
  if (!bus.isConnected() || !bus.registerService("org.freedesktop.login1")) return;
  // The stand-in answers on a thread of its own, so a blocking call from the main thread reaches it.
  object_ = new FakeLogindObject;
  object_->moveToThread(&thread_);
  thread_.start();
  if (!bus.registerVirtualObject("/org/freedesktop/login1", object_)) return;
  // Set last, so it stays empty when an earlier step failed.
  address_ = line;
}

FakeLogind::~FakeLogind() {
  if (!connectionName_.isEmpty()) QDBusConnection::disconnectFromBus(connectionName_);
  if (object_) {
    for (const Inhibitor& i : object_->taken) close(i.watchFd);
    // Deleted on its own thread, which needs the event loop running, so this comes before quit().
    QMetaObject::invokeMethod(object_, [o = object_] { delete o; }, Qt::BlockingQueuedConnection);
  }
  thread_.quit();
  thread_.wait();
  if (daemon_ > 0) {
    kill(daemon_, SIGTERM);
    waitpid(daemon_, nullptr, 0);
  }
}

std::vector<FakeLogind::Inhibitor> FakeLogind::inhibitors() {
  if (!object_) return {};
  std::lock_guard<std::mutex> g(object_->lock);
  return object_->taken;
}

// The hang-up is reported once the last copy of the write end is closed; the zero timeout makes
// this a look, not a wait.
bool FakeLogind::Released(const Inhibitor& inhibitor) {
  pollfd p{inhibitor.watchFd, POLLIN, 0};
  return poll(&p, 1, 0) == 1 && (p.revents & POLLHUP);
}

void FakeLogind::SendPrepareForSleep(bool start) {
  QDBusMessage signal =
      QDBusMessage::createSignal("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep");
  signal << start;
  QDBusConnection(connectionName_).send(signal);
}
