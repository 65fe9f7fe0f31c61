#include "port/appkit/pop_up_button.h"

#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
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
  // Marked as the menu opens too: a delegate may have refilled it, or items added to it directly.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { MarkSelected(); });
  MenuAttached(menu);
  // A submenu's pick reaches this menu's signal too (the submenu is its child widget).
  QObject::connect(menu, &QMenu::triggered, menu, [this](QAction* item) {
    QAction* top = TopItemHolding(item);
    if (!top) return;
    selected_ = top;
    NoteSelection();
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
    NoteSelection();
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
  NoteSelection();
}

int PopUpItems::IndexOfSelectedItem() const {
  return selected_ ? static_cast<int>(menu_->actions().indexOf(selected_.data())) : -1;
}

QAction* PopUpItems::SelectedItem() const { return selected_.data(); }

QString PopUpItems::TitleOfSelectedItem() const { return selected_ ? selected_->text() : QString(); }

void PopUpItems::SelectItemAtIndex(int index) {
  selected_ = ItemAtIndex(index);
  NoteSelection();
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
  NoteSelection();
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

void PopUpItems::NoteSelection() {
  MarkSelected();
  SelectionChanged();
}

void PopUpItems::MarkSelected() {
  // The selected item carries the check mark and the others nothing, not even an empty box
  // (separators and items holding a submenu stay as they are).
  for (QAction* item : menu_->actions()) {
    if (item->isSeparator() || item->menu()) continue;
    const bool selected = item == selected_.data();
    item->setCheckable(selected);
    item->setChecked(selected);
  }
}

PopUpButton::PopUpButton(QWidget* parent) : Button(parent) {
  QObject::connect(this, &QPushButton::clicked, this, [this] { Open(); });
  MenuAttached(Menu());
  SelectionChanged();
}

// The menu outlives the button's part of the object (its items go last): it stops reporting here.
PopUpButton::~PopUpButton() { Menu()->removeEventFilter(this); }

void PopUpButton::Open() {
  if (NumberOfItems() == 0) return;
  Menu()->popup(mapToGlobal(QPoint(0, height())));
  openedBelow_ = true;
  PlaceMenu();
}

void PopUpButton::MenuAttached(QMenu* menu) { menu->installEventFilter(this); }

bool PopUpButton::eventFilter(QObject* watched, QEvent* event) {
  // A menu this button opened and then refilled grows where it stands: kept whole on the screen.
  // A menu opened elsewhere (at a point of its owner's choosing) is left where it was put.
  if (watched == Menu()) {
    if (event->type() == QEvent::Hide) openedBelow_ = false;
    if (event->type() == QEvent::Resize && openedBelow_) PlaceMenu();
  }
  return Button::eventFilter(watched, event);
}

void PopUpButton::PlaceMenu() {
  QMenu* menu = Menu();
  QScreen* shown = screen();
  if (!menu->isVisible() || !shown) return;
  const QRect screenArea = shown->availableGeometry();
  const QSize size = menu->size();
  const QPoint below = mapToGlobal(QPoint(0, height()));
  const int above = mapToGlobal(QPoint(0, 0)).y() - size.height();
  // Below the button where it fits, else above it, else as low as the screen lets it reach.
  int y = below.y();
  if (y + size.height() > screenArea.bottom() + 1)
    y = above >= screenArea.top() ? above : std::max(screenArea.top(), screenArea.bottom() + 1 - size.height());
  const int x = std::clamp(below.x(), screenArea.left(), std::max(screenArea.left(), screenArea.right() + 1 - size.width()));
  if (menu->pos() != QPoint(x, y)) menu->move(x, y);
}

void PopUpButton::paintEvent(QPaintEvent* event) {
  if (isEnabled()) {
    Button::paintEvent(event);
    return;
  }
  // The style draws a disabled button as an enabled one but for its title's grey: one without
  // items looked ready to click. Flat, it reads as nothing to press on a dark cell or a light window.
  QPainter painter(this);
  const QColor grey = palette().color(QPalette::Disabled, QPalette::ButtonText);
  painter.setPen(QColor(grey.red(), grey.green(), grey.blue(), 140));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const QRect textArea = rect().adjusted(6, 0, -6, 0);
  painter.setPen(grey);
  painter.drawText(textArea, Qt::AlignCenter, fontMetrics().elidedText(text(), Qt::ElideRight, textArea.width()));
}

void PopUpButton::SelectionChanged() { setText(TitleOfSelectedItem()); }

}  // namespace port::appkit
