/*
 * Asks the login manager over D-Bus for an inhibitor and holds it as a file descriptor, which
 * keeps the inhibitor in force while open. Take drops an earlier one first, so after a refusal
 * nothing is held.
 */
#include "logind_inhibitor.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>

#include "logind_names.h"
#include "platform/debuglog.h"

namespace port::power {

bool LogindInhibitor::Take(QDBusConnection& bus, const QString& what, const QString& why, const QString& mode) {
  Release();
  QDBusMessage call = QDBusMessage::createMethodCall(kLogindService, kLogindPath, kLogindManager, "Inhibit");
  call << what << QStringLiteral("Capdeck") << why << mode;
  // Blocks the calling thread for up to 5000 ms; a time-out comes back as an error message, not a
  // reply.
  const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    debugmsg("power: inhibitor %s refused: %s", what.toUtf8().constData(), reply.errorMessage().toUtf8().constData());
    return false;
  }
  const auto descriptor = reply.arguments().at(0).value<QDBusUnixFileDescriptor>();
  if (!descriptor.isValid()) {
    debugmsg("power: inhibitor %s came without a descriptor", what.toUtf8().constData());
    return false;
  }
  // The reply's descriptor closes with the message: keep a copy of our own.
  fd_ = fcntl(descriptor.fileDescriptor(), F_DUPFD_CLOEXEC, 0);
  return fd_ >= 0;
}

void LogindInhibitor::Release() {
  if (fd_ >= 0) close(fd_);
  // Makes a repeated Release, or the destructor after it, do nothing.
  fd_ = -1;
}

}  // namespace port::power
