#include "port/appkit/pop_up_button.h"

#include <utility>

namespace port::appkit {

PopUpItems::PopUpItems() { Attach(new QMenu); }

PopUpItems::~PopUpItems() = default;

void PopUpItems::Attach(QMenu* menu) {
  if (QMenu* old = menu_.release()) {
    // The menu may be inside its own signal (a pick that rebuilds the pop-up): it goes once the
    // loop has turned, and says nothing more to this pop-up meanwhile.
    QObject::disconnect(old, nullptr, old, nullptr);
    old->hide();
    old->deleteLater();
  }
  menu_.reset(menu);
  selected_ = nullptr;
  ConnectDelegate(menu);
  // A submenu's pick reaches this menu's signal too (the submenu is its child widget).
  QObject::connect(menu, &QMenu::triggered, menu, [this](QAction* item) {
    QAction* top = TopItemHolding(item);
    if (!top) return;
    selected_ = top;
    SelectionChanged();
    if (onItemPicked) onItemPicked(item);
  });
}

void PopUpItems::ConnectDelegate(QMenu* menu) {
  QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
    if (delegate_) delegate_->MenuWillOpen(menu);
  });
  QObject::connect(menu, &QMenu::aboutToHide, menu, [this, menu] {
    if (delegate_) delegate_->MenuDidClose(menu);
  });
}

QMenu* PopUpItems::AttachSubmenu(QAction* item) {
  if (!item) return nullptr;
  if (QMenu* held = item->menu()) return held;
  auto* owner = qobject_cast<QMenu*>(item->parent());
  // Parented to the menu the item sits in, so that its picks climb to the pop-up's menu.
  QMenu* holder = owner ? owner : menu_.get();
  auto* submenu = new QMenu(item->text(), holder);
  ConnectDelegate(submenu);
  item->setMenu(submenu);
  return submenu;
}

QAction* PopUpItems::AddItemToMenu(QMenu* menu, const QString& title, std::int64_t tag) {
  QAction* item = menu->addAction(title);
  item->setData(QVariant::fromValue<qlonglong>(tag));
  return item;
}

QMenu* PopUpItems::SupermenuOf(const QMenu* menu) { return menu ? qobject_cast<QMenu*>(menu->parentWidget()) : nullptr; }

namespace {

QAction* FindTag(const QMenu* menu, std::int64_t tag, int depth) {
  if (!menu || depth > 8) return nullptr;
  for (QAction* item : menu->actions()) {
    if (item->data().toLongLong() == tag && !item->isSeparator()) return item;
    if (QAction* inner = FindTag(item->menu(), tag, depth + 1)) return inner;
  }
  return nullptr;
}

bool Holds(const QMenu* menu, const QAction* item, int depth) {
  // Submenus nest a few levels at most; the bound keeps a menu that holds itself from looping.
  if (!menu || depth > 8) return false;
  for (QAction* a : menu->actions())
    if (a == item || (a->menu() && Holds(a->menu(), item, depth + 1))) return true;
  return false;
}

}  // namespace

QAction* PopUpItems::ItemWithTagInMenus(std::int64_t tag) const { return FindTag(menu_.get(), tag, 0); }

QAction* PopUpItems::TopItemHolding(QAction* item) const {
  for (QAction* top : menu_->actions())
    if (top == item || (top->menu() && Holds(top->menu(), item, 0))) return top;
  return nullptr;
}

int PopUpItems::NumberOfItems() const { return static_cast<int>(menu_->actions().size()); }

QAction* PopUpItems::ItemAtIndex(int index) const {
  const auto items = menu_->actions();
  return index >= 0 && index < items.size() ? items[index] : nullptr;
}

QString PopUpItems::TitleOfItem(int index) const {
  QAction* item = ItemAtIndex(index);
  return item ? item->text() : QString();
}

std::int64_t PopUpItems::TagOfItem(int index) const {
  QAction* item = ItemAtIndex(index);
  return item ? item->data().toLongLong() : 0;
}

int PopUpItems::IndexOfItemWithTag(std::int64_t tag) const {
  const auto items = menu_->actions();
  for (int i = 0; i < items.size(); ++i)
    if (items[i]->data().toLongLong() == tag) return i;
  return -1;
}

int PopUpItems::IndexOfItemWithTitle(const QString& title) const {
  const auto items = menu_->actions();
  for (int i = 0; i < items.size(); ++i)
    if (items[i]->text() == title) return i;
  return -1;
}

QAction* PopUpItems::AddItem(const QString& title, std::int64_t tag) {
  QAction* item = menu_->addAction(title);
  item->setData(QVariant::fromValue<qlonglong>(tag));
  if (NumberOfItems() == 1 && !selected_) {
    selected_ = item;
    SelectionChanged();
  }
  return item;
}

void PopUpItems::RemoveAllItems() {
  // The items' submenus are the menu's child widgets, which clearing leaves: they go with their items,
  // once the loop has turned (one may be closing in its own signal).
  for (QMenu* submenu : menu_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
    QObject::disconnect(submenu, nullptr, submenu, nullptr);
    submenu->hide();
    submenu->deleteLater();
  }
  menu_->clear();
  selected_ = nullptr;
  SelectionChanged();
}

int PopUpItems::IndexOfSelectedItem() const {
  return selected_ ? static_cast<int>(menu_->actions().indexOf(selected_.data())) : -1;
}

QAction* PopUpItems::SelectedItem() const { return selected_.data(); }

QString PopUpItems::TitleOfSelectedItem() const { return selected_ ? selected_->text() : QString(); }

void PopUpItems::SelectItemAtIndex(int index) {
  selected_ = ItemAtIndex(index);
  SelectionChanged();
}

void PopUpItems::SelectItemWithTitle(const QString& title) { SelectItemAtIndex(IndexOfItemWithTitle(title)); }

bool PopUpItems::SelectItemWithTag(std::int64_t tag) {
  const int index = IndexOfItemWithTag(tag);
  if (index < 0) return false;
  SelectItemAtIndex(index);
  return true;
}

void PopUpItems::SetTitle(const QString& title) {
  const int index = IndexOfItemWithTitle(title);
  if (index >= 0) {
    SelectItemAtIndex(index);
    return;
  }
  selected_ = AddItem(title);
  SelectionChanged();
}

void PopUpItems::SetMenu(std::unique_ptr<QMenu> menu) {
  CancelTracking();
  delegate_ = nullptr;
  Attach(menu ? menu.release() : new QMenu);
  SelectItemAtIndex(NumberOfItems() > 0 ? 0 : -1);
}

void PopUpItems::CancelTracking() {
  if (menu_->isVisible()) menu_->close();
}

bool PopUpItems::IsMenuOpen() const { return menu_->isVisible(); }

PopUpButton::PopUpButton(QWidget* parent) : Button(parent) {
  QObject::connect(this, &QPushButton::clicked, this, [this] { Open(); });
  SelectionChanged();
}

void PopUpButton::Open() {
  if (NumberOfItems() == 0) return;
  Menu()->popup(mapToGlobal(QPoint(0, height())));
}

void PopUpButton::SelectionChanged() { setText(TitleOfSelectedItem()); }

}  // namespace port::appkit
