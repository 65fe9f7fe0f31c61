#pragma once
// The status-bar item: a picture, a tool tip and a menu of tagged items, in the system tray. Where
// no tray exists the menu goes into the given main window's menu bar instead. Update() asks the
// validator about every item and enables it by the answer.
#include <QMenu>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QMainWindow;
class QSystemTrayIcon;

namespace port::appkit {

class StatusItem {
 public:
  using Validator = std::function<bool(QAction* item)>;

  StatusItem();
  ~StatusItem();
  StatusItem(const StatusItem&) = delete;
  StatusItem& operator=(const StatusItem&) = delete;

  static bool IsTrayAvailable();

  void SetImage(const QPixmap& image);
  void SetToolTip(const QString& text);
  QAction* AddItem(const QString& title, std::int64_t tag, std::function<void()> action);
  QAction* ItemWithTag(std::int64_t tag) const;
  QMenu* Menu() const { return menu_.get(); }
  void SetValidator(Validator validator) { validator_ = std::move(validator); }
  void Update();

  // Shows the item in the tray, or the menu in window's menu bar when there is no tray (or when
  // forced, as tests do).
  void Show(QMainWindow* window, bool forceWindowMenu = false);
  bool InTray() const { return tray_ != nullptr; }
  const QPixmap& Image() const { return image_; }

 private:
  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QSystemTrayIcon> tray_;
  QPixmap image_;
  QString toolTip_;
  Validator validator_;
};

}  // namespace port::appkit
