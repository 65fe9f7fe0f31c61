#pragma once
// The application's main menu built in code by tag over a QMenuBar, seen by the delegate through the
// toolkit-free menu interface. Items are QActions; an item's tag is its key.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "port/appkit/menu_key_equivalent.h"
#include "tether/tether_menu.h"

namespace shell {

class QtMainMenu;

class QtMenuItem : public TetherMenuItem {
 public:
  QtMenuItem(int tag, QAction* action, QtMainMenu* owner = nullptr) : tag_(tag), action_(action), owner_(owner) {}
  int Tag() const override { return tag_; }
  void SetTitle(const std::string& title) override;
  void SetEnabled(bool enabled) override;
  bool IsEnabled() const override;
  void SetHidden(bool hidden) override;
  bool IsHidden() const override;
  void SetKeyEquivalent(const MenuKeyEquivalent& key) override;
  MenuKeyEquivalent KeyEquivalent() const override { return key_; }
  // A control that is a QObject is watched: once it is gone the item represents none.
  void SetRepresentedControl(TetherControl* control) override;
  TetherControl* RepresentedControl() const override;
  QAction* action() const { return action_; }

 private:
  int tag_;
  QAction* action_;  // owned by its menu
  QtMainMenu* owner_;  // settles which item's action carries a key; null: the item alone
  MenuKeyEquivalent key_;
  TetherControl* control_ = nullptr;
  QPointer<QObject> controlGuard_;
  bool guarded_ = false;
};

class QtMenu : public TetherMenu {
 public:
  explicit QtMenu(QMenu* menu, QtMainMenu* owner = nullptr) : menu_(menu), owner_(owner) {}
  void SetTitle(const std::string& title) override;
  TetherMenuItem* ItemWithTag(int tag) override;
  TetherMenuItem* ItemAt(int index) override;
  QtMenuItem& Add(int tag, const char* titleKey);
  // An item of this menu's table that shows an action another table of the same menu made.
  QtMenuItem& Share(int tag, QAction* action);
  void AddSeparator();
  QMenu* menu() const { return menu_; }

 private:
  friend class QtMainMenu;
  QMenu* menu_;
  QtMainMenu* owner_;
  std::vector<std::unique_ptr<QtMenuItem>> items_;
};

class QtMainMenu : public TetherMainMenu {
 public:
  // Builds the five top items and their items from the menu tables, with the unlisted items the
  // menu rules name.
  explicit QtMainMenu(QMenuBar* bar);
  std::vector<int> TopItemTags() const override;
  TetherMenuItem* TopItem(int tag) override;
  TetherMenu* Submenu(int topTag) override;
  QMenuBar* bar() const { return bar_; }
  QtMenuItem* Item(int topTag, int tag);
  // Gives each key to one action only: items whose entries are linked share a key, and a key two
  // actions held would fire neither. The first item in menu order takes it; every item shows it.
  void SettleKeyEquivalents();

 private:
  struct Top {
    std::unique_ptr<QtMenuItem> item;
    std::unique_ptr<QtMenu> submenu;
  };
  QMenuBar* bar_;
  std::map<int, Top> tops_;
  std::vector<int> order_;
};

}  // namespace shell
