/*
 * Holds off idle display sleep on request and delays system sleep until a handler has finished,
 * through two login-manager inhibitors on a private system bus connection. WatchSleep stores the
 * handlers, subscribes to the sleep signal and takes the delay. A sleep notice then reaches
 * Impl::Prepare, which passes onSleep a function that lets the delay go; the wake notice takes the
 * delay again. Without a bus, requests to hold off sleep are logged and nothing is held.
 */
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>

#include "logind_inhibitor.h"
#include "logind_names.h"
#include "platform/debuglog.h"
#include "port/power.h"
#include "sleep_watcher.h"

namespace port::power {
namespace {
// Numbers the connections, since Qt finds them by name and one service must not disconnect
// another's.
std::atomic<int> g_connectionCount{0};
const QString kSleepDelayReason = QStringLiteral("closing the camera before sleep");

// True when the bus is a local socket that is not there: then the connection is not even tried,
// which spares the process the bus library's own thread for nothing.
bool SocketMissing(const std::string& busAddress) {
  std::string address = busAddress;
  if (address.empty()) {
    const char* system = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    address = system != nullptr && *system != '\0' ? system : "unix:path=/run/dbus/system_bus_socket";
  }
  const std::string prefix = "unix:path=";
  // Another transport or a list of several addresses cannot be judged by one path, so the
  // connection is tried.
  if (address.rfind(prefix, 0) != 0 || address.find(';') != std::string::npos) return false;
  // "unix:path=/tmp/bus,guid=1" has its comma at 18 and a prefix of 10, which leaves the 8
  // characters "/tmp/bus". Without a comma the length is huge and substr stops at the end.
  const std::string path = address.substr(prefix.size(), address.find(',') - prefix.size());
  struct stat st;
  return ::stat(path.c_str(), &st) != 0;
}
}  // namespace

struct PowerService::Impl {
  QString name;
  QDBusConnection bus{QString()};
  bool hasBus = false;
  LogindInhibitor idle;
  // The delay inhibitor is released from the thread that closed the camera.
  mutable std::mutex sleepLock;
  LogindInhibitor sleep;
  std::unique_ptr<SleepWatcher> watcher;
  SleepHandler onSleep;
  WakeHandler onWake;
  // Each sleep notice's release works once, and not for a later notice.
  std::shared_ptr<std::atomic<bool>> pendingRelease;

  void TakeSleepDelay() {
    std::lock_guard<std::mutex> g(sleepLock);
    sleep.Take(bus, QStringLiteral("sleep"), kSleepDelayReason, QStringLiteral("delay"));
  }
  void ReleaseSleepDelay() {
    std::lock_guard<std::mutex> g(sleepLock);
    sleep.Release();
  }

  void Prepare(bool start) {
    if (start) {
      debugmsg("power: the system is going to sleep");
      auto once = std::make_shared<std::atomic<bool>>(false);
      pendingRelease = once;
      // Only the first call releases, and the flag is atomic because the call may come from
      // another thread. It captures this Impl, so it must run while the service exists.
      auto release = [this, once] {
        if (!once->exchange(true)) ReleaseSleepDelay();
      };
      // With no handler there is nothing to wait for, so the system's sleep is not held up.
      if (onSleep)
        onSleep(release);
      else
        release();
      return;
    }
    debugmsg("power: the system woke up");
    // Letting the system sleep closed the earlier descriptor, so a new delay is needed to cover
    // the next sleep.
    TakeSleepDelay();
    if (onWake) onWake();
  }
};

PowerService::PowerService(const std::string& busAddress) : impl_(std::make_unique<Impl>()) {
  impl_->name = QStringLiteral("capdeck-power-%1").arg(g_connectionCount.fetch_add(1));
  if (SocketMissing(busAddress)) {
    debugmsg("power: no system bus; display and sleep are left to the system");
    return;
  }
  impl_->bus = busAddress.empty() ? QDBusConnection::connectToBus(QDBusConnection::SystemBus, impl_->name)
                                  : QDBusConnection::connectToBus(QString::fromStdString(busAddress), impl_->name);
  impl_->hasBus = impl_->bus.isConnected();
  if (!impl_->hasBus) debugmsg("power: no system bus; display and sleep are left to the system");
}

PowerService::~PowerService() {
  impl_->idle.Release();
  impl_->ReleaseSleepDelay();
  // The watcher keeps a raw pointer to Impl, so it goes before the connection and Impl do.
  impl_->watcher.reset();
  if (impl_->hasBus) QDBusConnection::disconnectFromBus(impl_->name);
}

bool PowerService::HasBus() const { return impl_->hasBus; }

bool PowerService::PreventIdleDisplaySleep(const std::string& why) {
  if (!impl_->hasBus) {
    debugmsg("power: no bus, display sleep not held off (%s)", why.c_str());
    return false;
  }
  return impl_->idle.Take(impl_->bus, QStringLiteral("idle"), QString::fromStdString(why), QStringLiteral("block"));
}

// True also when no inhibitor was held.
bool PowerService::AllowIdleDisplaySleep() {
  impl_->idle.Release();
  return true;
}

bool PowerService::HoldsIdleInhibitor() const { return impl_->idle.Held(); }

void PowerService::WatchSleep(SleepHandler onSleep, WakeHandler onWake) {
  // Stored before the signal is connected, so that the first notice already finds them.
  impl_->onSleep = std::move(onSleep);
  impl_->onWake = std::move(onWake);
  if (!impl_->hasBus) {
    debugmsg("power: no bus, sleep notices not watched");
    return;
  }
  Impl* impl = impl_.get();
  impl_->watcher = std::make_unique<SleepWatcher>([impl](bool start) { impl->Prepare(start); });
  if (!impl_->bus.connect(kLogindService, kLogindPath, kLogindManager, QStringLiteral("PrepareForSleep"),
                          impl_->watcher.get(), SLOT(prepareForSleep(bool))))
    debugmsg("power: sleep notices not available");
  impl_->TakeSleepDelay();
}

bool PowerService::HoldsSleepDelay() const {
  std::lock_guard<std::mutex> g(impl_->sleepLock);
  return impl_->sleep.Held();
}

}  // namespace port::power
