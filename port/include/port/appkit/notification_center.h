#pragma once
// Named notifications with a sender and a dictionary of details, delivered to observers at once on
// the posting thread, as Qt signals.
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace port::appkit {

class NotificationCenter final : public QObject {
  Q_OBJECT

 public:
  static NotificationCenter& Default();
  void Post(const QString& name, QObject* sender, const QVariantMap& userInfo = {});

 signals:
  void Posted(const QString& name, QObject* sender, const QVariantMap& userInfo);
};

}  // namespace port::appkit
