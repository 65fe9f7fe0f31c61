#pragma once
// A private bus daemon with a stand-in login manager on it: Inhibit hands out one end of a pipe and
// the stand-in watches the other to see when the inhibitor is let go; PrepareForSleep is sent on demand.
#include <sys/types.h>

#include <QDBusConnection>
#include <QString>
#include <QThread>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class FakeLogindObject;

class FakeLogind {
 public:
  FakeLogind();
  ~FakeLogind();
  bool ok() const { return !address_.empty(); }
  const std::string& address() const { return address_; }

  struct Inhibitor {
    std::string what, mode;
    int watchFd;  // read end: hangs up once every copy of the handed-out end is closed
  };
  // Inhibitors taken so far (released ones included), in order.
  std::vector<Inhibitor> inhibitors();
  static bool Released(const Inhibitor& inhibitor);
  void SendPrepareForSleep(bool start);

 private:
  pid_t daemon_ = -1;
  std::string address_;
  QString connectionName_;
  QThread thread_;
  FakeLogindObject* object_ = nullptr;
};
