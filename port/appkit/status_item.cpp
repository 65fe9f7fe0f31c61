#include "port/appkit/status_item.h"

#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QSystemTrayIcon>

namespace port::appkit {

StatusItem::StatusItem() : menu_(std::make_unique<QMenu>()) {
  // Validate each time the menu opens, as the platform does (once, however often it is shown).
  QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(), [this] { Update(); });
}

StatusItem::~StatusItem() = default;

bool StatusItem::IsTrayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void StatusItem::SetImage(const QPixmap& image) {
  image_ = image;
  if (tray_) tray_->setIcon(QIcon(image));
  menu_->setIcon(QIcon(image));
}

void StatusItem::SetToolTip(const QString& text) {
  toolTip_ = text;
  if (tray_) tray_->setToolTip(text);
  menu_->setToolTip(text);
}

QAction* StatusItem::AddItem(const QString& title, std::int64_t tag, std::function<void()> action) {
  QAction* item = menu_->addAction(title);
  item->setData(QVariant::fromValue<qlonglong>(tag));
  if (action) QObject::connect(item, &QAction::triggered, item, [action = std::move(action)] { action(); });
  return item;
}

QAction* StatusItem::ItemWithTag(std::int64_t tag) const {
  for (QAction* item : menu_->actions())
    if (item->data().toLongLong() == tag) return item;
  return nullptr;
}

void StatusItem::Update() {
  for (QAction* item : menu_->actions()) item->setEnabled(!validator_ || validator_(item));
}

void StatusItem::Show(QMainWindow* window, bool forceWindowMenu) {
  Update();
  if (!forceWindowMenu && IsTrayAvailable()) {
    tray_ = std::make_unique<QSystemTrayIcon>(QIcon(image_));
    tray_->setToolTip(toolTip_);
    tray_->setContextMenu(menu_.get());
    tray_->show();
    return;
  }
  if (!window) return;
  // In a bar the entry is its picture alone, as in a tray: a title beside it would be drawn into
  // the picture's narrow place while the menu is open.
  menu_->setTitle(QString());
  window->menuBar()->addMenu(menu_.get());
}

}  // namespace port::appkit
