#include "port/appkit/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "port/appkit/geometry.h"
#include "port/appkit/notification_center.h"

namespace port::appkit {
namespace {
double PrimaryHeight() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  return primary ? primary->geometry().height() : 0;
}

void PostChange() {
  NotificationCenter::Default().Post("NSApplicationDidChangeScreenParametersNotification", qApp);
}

void WatchScreen(QScreen* screen) {
  QObject::connect(screen, &QScreen::geometryChanged, qApp, [] { PostChange(); });
  QObject::connect(screen, &QScreen::availableGeometryChanged, qApp, [] { PostChange(); });
}
}  // namespace

std::int32_t StableHash(const QString& text) {
  std::uint32_t hash = 2166136261u;
  for (char byte : text.toUtf8()) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 16777619u;
  }
  return static_cast<std::int32_t>(hash & 0x7FFFFFFF);
}

Screen DescribeScreen(const QScreen* screen) {
  Screen described;
  if (!screen) return described;
  const double height = PrimaryHeight();
  described.frame = FlipFrame(QRectF(screen->geometry()), height);
  described.visibleFrame = FlipFrame(QRectF(screen->availableGeometry()), height);
  described.number = StableHash(screen->name());
  described.vendorNumber = StableHash(screen->manufacturer() + '\n' + screen->model() + '\n' + screen->serialNumber());
  described.backingScaleFactor = screen->devicePixelRatio();
  return described;
}

std::vector<Screen> Screens() {
  std::vector<Screen> screens;
  QScreen* primary = QGuiApplication::primaryScreen();
  if (primary) screens.push_back(DescribeScreen(primary));
  for (QScreen* screen : QGuiApplication::screens())
    if (screen != primary) screens.push_back(DescribeScreen(screen));
  return screens;
}

Screen ScreenOf(const QWidget* window) {
  return DescribeScreen(window && window->screen() ? window->screen() : QGuiApplication::primaryScreen());
}

void WatchScreenChanges() {
  static bool watching = false;
  if (watching || !qApp) return;
  watching = true;
  for (QScreen* screen : QGuiApplication::screens()) WatchScreen(screen);
  QObject::connect(qApp, &QGuiApplication::screenAdded, qApp, [](QScreen* screen) {
    WatchScreen(screen);
    PostChange();
  });
  QObject::connect(qApp, &QGuiApplication::screenRemoved, qApp, [](QScreen*) { PostChange(); });
}

}  // namespace port::appkit
