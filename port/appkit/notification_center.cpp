#include "port/appkit/notification_center.h"

namespace port::appkit {

NotificationCenter& NotificationCenter::Default() {
  static NotificationCenter* center = new NotificationCenter;  // lives as long as the process
  return *center;
}

void NotificationCenter::Post(const QString& name, QObject* sender, const QVariantMap& userInfo) {
  emit Posted(name, sender, userInfo);
}

}  // namespace port::appkit
