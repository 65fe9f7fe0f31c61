/*
 * Builds a menu bar, its main menu and the task behind it as one unit, and routes each triggered
 * shortcut item to the task's doMenuAction. The shortcut table and busy flag are reached through
 * CShortcutManager's instance instead, so they are not tied to one host.
 */
#include "menu_host.h"

#include <QAction>
#include <QMenuBar>
#include <cstring>

#include "shell/menu_enabled_hook.h"
#include "shell/qt_main_menu.h"
#include "tether/tether_task.h"

// Declaration order matters: menu points at bar and task at menu, so destruction in reverse order
// ends each user before what it points to.
struct MenuHost::Parts {
  QMenuBar bar;
  shell::QtMainMenu menu{&bar};
  TetherTask task;
};

MenuHost::MenuHost() : parts_(std::make_unique<Parts>()) {
  parts_->task.setMainMenu(&parts_->menu);
  // A row without a matching menu item is skipped; function is copied into the handler, which
  // outlives the loop's row.
  for (const MenuShortcutRow& row : MenuShortcutRows())
    if (shell::QtMenuItem* item = parts_->menu.Item(row.topTag, row.itemTag))
      QObject::connect(item->action(), &QAction::triggered, [this, item, function = row.function] {
        parts_->task.doMenuAction(item, function);
      });
  // Menu items follow the controls they are bound to, as the application installs it.
  shell::InstallMenuEnabledHook(parts_->task);
}

MenuHost::~MenuHost() {
  // Runs before parts_ is destroyed, so the task is still alive while the hook and its sources are
  // detached.
  shell::RemoveMenuEnabledHook();
  setSources(nullptr, nullptr);
}

QAction* MenuHost::action(int topTag, int tag) const {
  shell::QtMenuItem* item = parts_->menu.Item(topTag, tag);
  return item ? item->action() : nullptr;
}

QMenuBar* MenuHost::bar() const { return &parts_->bar; }
TetherTask* MenuHost::task() const { return &parts_->task; }

void MenuHost::setSources(MenuCameraSource* camera, TetherShellServices* shell) {
  parts_->task.setCameraSource(camera);
  parts_->task.setShell(shell);
}

void MenuHost::useDefaultKeys() {
  ShortcutInfo* table = CShortcutManager::GetInstance()->Table();
  // Copies the whole key field by its size, so defaultKey must be at least as large.
  for (int i = 0; i < kShortcutFunctionCount; ++i) std::memcpy(table[i].key, table[i].defaultKey, sizeof table[i].key);
  parts_->task.updateMenuShortcutKey();
}

void MenuHost::updateMenuState() { parts_->task.updateMenuState(); }
bool MenuHost::shortcutBusy() { return CShortcutManager::GetInstance()->IsBusy(); }
bool MenuHost::setShortcutBusy() { return CShortcutManager::GetInstance()->TrySetBusy(); }
void MenuHost::clearShortcutBusy() { CShortcutManager::GetInstance()->ClearBusy(); }
