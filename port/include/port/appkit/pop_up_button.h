#pragma once
// A pop-up button: a list of items with titles and 64-bit tags in a menu of its own, one item
// selected (index -1: none). Qt's combo box has no tags, no "title adds an item" and no open menu to
// refill, so the button is a push button over a QMenu. The cell form keeps the same items without a
// widget of its own (a table draws it). Main thread only.
#include <QMenu>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "port/appkit/button.h"

namespace port::appkit {

// Told when the pop-up's current menu opens and closes.
class MenuDelegate {
 public:
  virtual ~MenuDelegate() = default;
  virtual void MenuWillOpen(QMenu* menu) { (void)menu; }
  virtual void MenuDidClose(QMenu* menu) { (void)menu; }
};

class PopUpItems {
 public:
  PopUpItems();
  virtual ~PopUpItems();
  PopUpItems(const PopUpItems&) = delete;
  PopUpItems& operator=(const PopUpItems&) = delete;

  int NumberOfItems() const;
  QAction* ItemAtIndex(int index) const;
  QString TitleOfItem(int index) const;
  std::int64_t TagOfItem(int index) const;
  int IndexOfItemWithTag(std::int64_t tag) const;
  int IndexOfItemWithTitle(const QString& title) const;
  QAction* AddItem(const QString& title, std::int64_t tag = 0);
  void RemoveAllItems();

  int IndexOfSelectedItem() const;
  QAction* SelectedItem() const;
  QString TitleOfSelectedItem() const;
  void SelectItemAtIndex(int index);
  // Selects the first item with the title, or none.
  void SelectItemWithTitle(const QString& title);
  // Selects the item with the tag and answers true, or changes nothing.
  bool SelectItemWithTag(std::int64_t tag);
  // Selects the item with the title, adding one with that title when there is none.
  void SetTitle(const QString& title);

  // A submenu for an item of this pop-up's menu or of one of its submenus (an item holding one
  // already keeps it). Its picks are the pop-up's picks: the top item holding the picked one becomes
  // the selection, and onItemPicked gets the picked item. Its opening and closing go to the delegate.
  QMenu* AttachSubmenu(QAction* item);
  // Adds a tagged item to any menu (a submenu of the pop-up's, for instance).
  static QAction* AddItemToMenu(QMenu* menu, const QString& title, std::int64_t tag);
  // The menu that holds menu as a submenu, or null.
  static QMenu* SupermenuOf(const QMenu* menu);
  // The first item with the tag in the menu or its submenus, depth first; null when none.
  QAction* ItemWithTagInMenus(std::int64_t tag) const;

  QMenu* Menu() const { return menu_.get(); }
  // Installs a new menu (taken over; its first item selected); the old menu's delegate goes with it,
  // the old menu itself once the loop turns (it may be the menu whose pick is being handled).
  void SetMenu(std::unique_ptr<QMenu> menu);
  void SetMenuDelegate(MenuDelegate* delegate) { delegate_ = delegate; }
  MenuDelegate* GetMenuDelegate() const { return delegate_; }
  // Closes the menu when it is open.
  void CancelTracking();
  bool IsMenuOpen() const;

  // Called with the item the user picked, after it was selected.
  std::function<void(QAction*)> onItemPicked;

  // The selected item carries the menu's check mark.
  void MarkSelected();

 protected:
  virtual void SelectionChanged() {}
  // A new menu is in place (the first one, made while the items are constructed, is the derived
  // class's to take up in its own constructor).
  virtual void MenuAttached(QMenu* menu) { (void)menu; }

 private:
  void Attach(QMenu* menu);
  void NoteSelection();
  void ConnectDelegate(QMenu* menu);
  // The item of the pop-up's own menu that holds item (itself, or through submenus); null for none.
  QAction* TopItemHolding(QAction* item) const;

  std::unique_ptr<QMenu> menu_;
  QPointer<QAction> selected_;
  MenuDelegate* delegate_ = nullptr;
};

class PopUpButton : public Button, public PopUpItems {
 public:
  explicit PopUpButton(QWidget* parent = nullptr);
  ~PopUpButton() override;
  // Opens the menu below the button, as a click does; where the screen ends below, above it.
  void Open();

 protected:
  void SelectionChanged() override;
  void MenuAttached(QMenu* menu) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A disabled pop-up is drawn flat: an outline and its title in grey over what is behind it.
  void paintEvent(QPaintEvent* event) override;

 private:
  // The open menu whole on the button's screen.
  void PlaceMenu();

  bool openedBelow_ = false;  // the open menu is the one Open() put below the button
};

// The cell form: items and an enabled flag, drawn by the table that holds it.
class PopUpButtonCell : public PopUpItems {
 public:
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }

 private:
  bool enabled_ = true;
};

}  // namespace port::appkit
