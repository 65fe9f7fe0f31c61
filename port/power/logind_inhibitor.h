#pragma once
// One login-manager inhibitor: the descriptor the manager hands out, closed to release it.
#include <QDBusConnection>
#include <QString>

namespace port::power {

class LogindInhibitor {
 public:
  LogindInhibitor() = default;
  ~LogindInhibitor() { Release(); }
  LogindInhibitor(const LogindInhibitor&) = delete;
  LogindInhibitor& operator=(const LogindInhibitor&) = delete;

  // what: "idle", "sleep"…; mode: "block" or "delay". False (logged) when the manager refuses.
  bool Take(QDBusConnection& bus, const QString& what, const QString& why, const QString& mode);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace port::power
