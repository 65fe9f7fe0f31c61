#pragma once
// The login manager's names on the system bus.
#include <QString>

namespace port::power {
inline const QString kLogindService = QStringLiteral("org.freedesktop.login1");
inline const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
inline const QString kLogindManager = QStringLiteral("org.freedesktop.login1.Manager");
}  // namespace port::power
