/*
 * Builds the application's menu around one owned shell::TetherApplication, and counts which
 * shortcut functions the process-wide CShortcutManager calls. The menu's accessors and setters
 * pass straight through to that application and its task, while the key table belongs to the
 * shared registry, so resetting keys outlives a single menu. The counts are shared too: starting
 * clears them and registers the callback, and stopping only unregisters it, so they stay readable
 * afterwards.
 */
#include "application_menu.h"

#include <QAction>
#include <cstring>
#include <mutex>

#include "port/appkit/menu_key_equivalent.h"
#include "shell/tether_application.h"
#include "tether/menu_tables.h"
#include "tether/shortcut_key_text.h"
#include "tether/shortcut_manager.h"

namespace {

class RunMenu : public ApplicationMenu {
 public:
  QMenuBar* bar() override { return application_.menuBar(); }
  QMenu* viewMenu() override {
    auto* view = static_cast<shell::QtMenu*>(application_.menu().Submenu(menu_tag::kView));
    return view ? view->menu() : nullptr;
  }
  QAction* cameraStatusItem() override { return item(menu_tag::kView, menu_tag::kViewCameraStatus); }
  QAction* item(int topTag, int tag) override {
    shell::QtMenuItem* found = application_.menu().Item(topTag, tag);
    return found ? found->action() : nullptr;
  }
  TetherTask* task() override { return &application_.task(); }
  void setShell(TetherShellServices* shell) override { application_.task().setShell(shell); }
  void setCamera(MenuCameraSource* camera) override { application_.task().setCameraSource(camera); }
  void updateMenuState() override { application_.task().updateMenuState(); }

  std::vector<ShortcutRow> useDefaultKeys() override {
    ShortcutInfo* table = CShortcutManager::GetInstance()->Table();
    // Overwrites the shared table in place, so this has to come before the menu refresh and the
    // rows built from it.
    for (int i = 0; i < kShortcutFunctionCount; ++i) std::memcpy(table[i].key, table[i].defaultKey, sizeof table[i].key);
    application_.task().updateMenuShortcutKey();
    std::vector<ShortcutRow> rows;
    for (const MenuShortcutRow& row : MenuShortcutRows()) {
      const ShortcutInfo& entry = table[row.function];
      // With no link an entry runs its own function; if function 5 linked to 3, its row would keep
      // function 5 but have runs 3.
      const int runs = entry.linkFunction != kNoLinkedShortcutFunction ? entry.linkFunction : row.function;
      // strnlen bounds the read, since a key text may fill its array with no terminator.
      const MenuKeyEquivalent key = KeyEquivalentFromShortcutText(std::string(entry.key, strnlen(entry.key, sizeof entry.key)));
      const port::appkit::MenuKeyEquivalent equivalent{QString::fromStdString(key.key), key.modifierMask};
      rows.push_back({row.topTag, row.itemTag, row.function, runs, equivalent.ToKeySequence()});
    }
    return rows;
  }

 private:
  shell::TetherApplication application_{nullptr};
};

std::mutex g_heardLock;
std::map<int, int> g_heard;

long Hear(ShortcutFunction function, void*) {
  std::lock_guard<std::mutex> g(g_heardLock);
  ++g_heard[function];
  return 0;  // heard, not taken: the panels of the window take it
}

}  // namespace

std::unique_ptr<ApplicationMenu> ApplicationMenu::Create() { return std::make_unique<RunMenu>(); }

void ApplicationMenu::startHearingShortcuts() {
  {
    // The lock ends before registration because Hear takes the same non-recursive mutex.
    std::lock_guard<std::mutex> g(g_heardLock);
    g_heard.clear();
  }
  CShortcutManager::GetInstance()->RegisterCallback(&Hear, nullptr);
}

void ApplicationMenu::stopHearingShortcuts() { CShortcutManager::GetInstance()->UnregisterCallback(&Hear, nullptr); }

std::map<int, int> ApplicationMenu::heardShortcuts() {
  std::lock_guard<std::mutex> g(g_heardLock);
  // The copy is made before the guard releases, so later calls don't change a caller's snapshot.
  return g_heard;
}

bool ApplicationMenu::shortcutBusy() { return CShortcutManager::GetInstance()->IsBusy(); }
