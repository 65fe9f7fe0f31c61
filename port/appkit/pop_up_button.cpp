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
  QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
    if (delegate_) delegate_->MenuWillOpen(menu);
  });
  QObject::connect(menu, &QMenu::aboutToHide, menu, [this, menu] {
    if (delegate_) delegate_->MenuDidClose(menu);
  });
  QObject::connect(menu, &QMenu::triggered, menu, [this](QAction* item) {
    selected_ = item;
    SelectionChanged();
    if (onItemPicked) onItemPicked(item);
  });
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
