#include "shell/qt_main_menu.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "tether/menu_tables.h"
#include "ui/texts.h"

namespace shell {

namespace {
// The title and the key, after a tab, named as the preferences name it (ShownShortcutText): the menu
// shows that text in place of the toolkit's own notation, so both name a key alike.
constexpr const char* kShownKeyProperty = "capdeckShownKey";

QString TitleOf(const QAction* action) { return action->text().section(QLatin1Char('\t'), 0, 0); }

void ShowTitle(QAction* action, const QString& title) {
  const QString key = action->property(kShownKeyProperty).toString();
  action->setText(key.isEmpty() ? title : title + QLatin1Char('\t') + key);
}
}  // namespace

void QtMenuItem::SetTitle(const std::string& title) { ShowTitle(action_, QString::fromStdString(title)); }
void QtMenuItem::SetEnabled(bool enabled) { action_->setEnabled(enabled); }
bool QtMenuItem::IsEnabled() const { return action_->isEnabled(); }
void QtMenuItem::SetHidden(bool hidden) { action_->setVisible(!hidden); }
bool QtMenuItem::IsHidden() const { return !action_->isVisible(); }

void QtMenuItem::SetKeyEquivalent(const MenuKeyEquivalent& key) {
  key_ = key;
  if (owner_) {
    owner_->SettleKeyEquivalents();
    return;
  }
  const port::appkit::MenuKeyEquivalent equivalent{QString::fromStdString(key.key), key.modifierMask};
  action_->setShortcut(equivalent.ToKeySequence());
}

void QtMenuItem::SetRepresentedControl(TetherControl* control) {
  control_ = control;
  controlGuard_ = dynamic_cast<QObject*>(control);
  guarded_ = controlGuard_ != nullptr;
}

TetherControl* QtMenuItem::RepresentedControl() const { return guarded_ && !controlGuard_ ? nullptr : control_; }

void QtMenu::SetTitle(const std::string& title) { menu_->setTitle(QString::fromStdString(title)); }

TetherMenuItem* QtMenu::ItemWithTag(int tag) {
  for (auto& item : items_)
    if (item->Tag() == tag) return item.get();
  return nullptr;
}

TetherMenuItem* QtMenu::ItemAt(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
  return items_[index].get();
}

QtMenuItem& QtMenu::Add(int tag, const char* titleKey) {
  QAction* action = menu_->addAction(ui::Text(titleKey));
  items_.push_back(std::make_unique<QtMenuItem>(tag, action, owner_));
  return *items_.back();
}

QtMenuItem& QtMenu::Share(int tag, QAction* action) {
  items_.push_back(std::make_unique<QtMenuItem>(tag, action, owner_));
  return *items_.back();
}

void QtMenu::AddSeparator() { menu_->addSeparator(); }

namespace {
// Items the state rules name that carry no title of their own in the tables.
struct ExtraItem {
  int topTag, tag;
  const char* titleKey;
};
constexpr ExtraItem kExtraItems[] = {
    {2, 9, "MENU_CAMERA_PRIORITYMODE"},
};
}  // namespace

QtMainMenu::QtMainMenu(QMenuBar* bar) : bar_(bar) {
  // Tables under one title (the focus steps under Camera, the zoom steps under View) share that
  // title's menu, after a separator, so the bar shows each title once; an item both tables list
  // (Switch Priority) is one entry of the menu that both tables address.
  struct Shared {
    QMenu* menu = nullptr;
    std::map<std::string, QAction*> actionsByKey;
  };
  std::map<std::string, Shared> menusByTitle;
  for (const MenuTitleTable& table : MenuTitleTables()) {
    Top& top = tops_[table.topTag];
    Shared& shared = menusByTitle[table.titleKey];
    if (shared.menu == nullptr)
      shared.menu = bar_->addMenu(ui::Text(table.titleKey));
    else
      shared.menu->addSeparator();
    QMenu* menu = shared.menu;
    top.submenu = std::make_unique<QtMenu>(menu, this);
    top.item = std::make_unique<QtMenuItem>(table.topTag, menu->menuAction());
    const auto add = [&](int tag, const char* key) {
      auto it = shared.actionsByKey.find(key);
      if (it != shared.actionsByKey.end())
        top.submenu->Share(tag, it->second);
      else
        shared.actionsByKey[key] = top.submenu->Add(tag, key).action();
    };
    for (const MenuTitleRow& row : table.items) add(row.tag, row.key);
    for (const ExtraItem& extra : kExtraItems)
      if (extra.topTag == table.topTag) add(extra.tag, extra.titleKey);
    order_.push_back(table.topTag);
  }
}

std::vector<int> QtMainMenu::TopItemTags() const { return order_; }

void QtMainMenu::SettleKeyEquivalents() {
  // Each action's key: that of the first of its items that has one (an action two tables share
  // shows one entry).
  std::vector<std::pair<QAction*, MenuKeyEquivalent>> actions;
  for (int topTag : order_) {
    const QtMenu* submenu = tops_.at(topTag).submenu.get();
    for (const auto& item : submenu->items_) {
      auto it = std::find_if(actions.begin(), actions.end(), [&](const auto& a) { return a.first == item->action(); });
      if (it == actions.end())
        actions.emplace_back(item->action(), item->KeyEquivalent());
      else if (it->second.key.empty())
        it->second = item->KeyEquivalent();
    }
  }
  std::set<QKeySequence> taken;
  for (const auto& [action, key] : actions) {
    const QKeySequence sequence =
        port::appkit::MenuKeyEquivalent{QString::fromStdString(key.key), key.modifierMask}.ToKeySequence();
    const bool first = !sequence.isEmpty() && taken.insert(sequence).second;
    action->setShortcut(first ? sequence : QKeySequence());
    const QString shown = key.key.empty() ? QString()
                                          : QString::fromStdString(ShownShortcutText(
                                                ShortcutTextFromKeyEquivalent(key.key, key.modifierMask)));
    const QString title = TitleOf(action);
    action->setProperty(kShownKeyProperty, shown);
    ShowTitle(action, title);
  }
}

TetherMenuItem* QtMainMenu::TopItem(int tag) {
  auto it = tops_.find(tag);
  return it == tops_.end() ? nullptr : it->second.item.get();
}

TetherMenu* QtMainMenu::Submenu(int topTag) {
  auto it = tops_.find(topTag);
  return it == tops_.end() ? nullptr : it->second.submenu.get();
}

QtMenuItem* QtMainMenu::Item(int topTag, int tag) {
  TetherMenu* submenu = Submenu(topTag);
  return submenu ? static_cast<QtMenuItem*>(submenu->ItemWithTag(tag)) : nullptr;
}

}  // namespace shell
